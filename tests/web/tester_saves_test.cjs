// The page's address and where its saves go: a tester's address (?level,
// ?autoplay, ?seed) plays on saves in memory alone, so that no link can change
// a player's stored progress; every other page keeps them in IndexedDB.
const assert = require("assert"), fs = require("fs"), path = require("path"), vm = require("vm");
const web = path.join(__dirname, "..", "..", "app", "web");

const cases = [
  {search: "", stored: true, args: []},
  {search: "?bench=10&warmup=2", stored: true, args: []},
  {search: "?level=384", stored: false, args: ["--level", "384"]},
  {search: "?autoplay=3-5&seed=7", stored: false, args: ["--autoplay", "3-5", "--seed", "7"]},
  // A value the game refuses still keeps the stored saves out of it.
  {search: "?level=-1", stored: false, args: ["--level", "-1"]},
  // Stored saves that cannot be read are never written over with defaults.
  {search: "", stored: true, args: [], readFails: true},
  // A browser with no IndexedDB for the page plays on saves in memory.
  {search: "", stored: false, args: [], readFails: true, noStorage: true},
];

let failed = 0;
for (const c of cases) {
  const mounted = [];
  const page = {
    Module: {}, location: {search: c.search}, URLSearchParams, console: {log() {}, warn() {}, error() {}},
    IDBFS: {name: "IDBFS"}, addRunDependency() {}, removeRunDependency() {},
    FS: {mkdir() {}, mount(type) { mounted.push(type.name); },
         syncfs(_, done) { done(c.readFails ? new Error("storage refused") : null); }},
  };
  if (!c.noStorage) page.indexedDB = {};
  vm.createContext(page);
  for (const file of ["tester.js", "tabs.js", "saves.js"]) vm.runInContext(fs.readFileSync(path.join(web, file), "utf8"), page);
  for (const run of page.Module.preRun) run();
  try {
    assert.deepStrictEqual(Array.from(page.Module.orvTesterArgs), c.args);
    assert.strictEqual(mounted.includes("IDBFS"), c.stored);
    assert.strictEqual(!!page.Module.orvSavesUnreadable, !!c.readFails, "saves marked unreadable");
    // The player hears of storage that fails; a tester's run asked for none.
    assert.strictEqual(!!page.Module.orvSavesFailed, !!c.readFails, "the player told");
  } catch (e) {
    console.log(`tester_saves: '${c.search}': ${e.message}`);
    failed++;
  }
}
console.log(`${cases.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
