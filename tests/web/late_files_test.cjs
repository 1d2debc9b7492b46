// The page's late files on a fake network and clock: a picture that came but
// cannot be decoded is here, broken, and never fetched again; a file that did
// not come, or could not be written, is asked for again; and the loading look
// lasts only while the game keeps waiting.
const assert = require("assert"), fs = require("fs"), path = require("path"), vm = require("vm");
const source = fs.readFileSync(path.join(__dirname, "..", "..", "app", "web", "late.js"), "utf8");
const TILES = "/assets/atlases/tiles.png";

// One page: `answer(n)` says how the n-th fetch goes ("ok", "offline", "broken": a picture that cannot be
// decoded), `writeFails(n)` whether the n-th write into the file system throws.
function page({answer = () => "ok", writeFails = () => false} = {}) {
  const p = {fetches: 0, writes: 0, warnings: [], cover: [], now: 0, timers: []};
  p.sandbox = {
    console: {warn: (m) => p.warnings.push(m), log() {}, error() {}},
    setTimeout: (fn, ms) => p.timers.push({at: p.now + ms, fn}),  // ids from 1: 0 is no timer
    clearTimeout: (id) => { if (p.timers[id - 1]) p.timers[id - 1].fn = null; },
    fetch: () => {
      const how = answer(++p.fetches);
      if (how === "offline") return Promise.reject(new Error("offline"));
      return Promise.resolve({ok: true, arrayBuffer: () => Promise.resolve(new ArrayBuffer(how === "broken" ? 3 : 8))});
    },
    FS: {mkdirTree() {}, writeFile() { if (writeFails(++p.writes)) throw new Error("no room"); }},
    Module: {
      orvLateFiles: [TILES],
      orvDecodeImage: (bytes) => bytes.length === 3 ? Promise.reject(new Error("not a picture")) : Promise.resolve(),
      onLateWait: (on) => p.cover.push(on),
      _orv_file_arrived() {},
    },
  };
  vm.createContext(p.sandbox);
  vm.runInContext(source, p.sandbox);
  p.late = p.sandbox.Module.orvLate;
  // Moves the fake clock on, letting every promise settle on the way.
  p.wait = async (ms) => {
    const settle = () => new Promise((r) => setImmediate(r));
    await settle();
    for (const end = p.now + ms; p.now < end;) {
      p.now = Math.min(end, p.now + 50);
      for (const t of p.timers) if (t.fn && t.at <= p.now) { const fn = t.fn; t.fn = null; fn(); }
      await settle();
    }
  };
  return p;
}

const cases = [
  ["a picture that cannot be decoded is here, said once, and never fetched again", async () => {
    const p = page({answer: () => "broken"});
    p.late.start();
    await p.wait(10000);
    assert.strictEqual(p.late.isPending(TILES), false);
    assert.strictEqual(p.fetches, 1);
    assert.strictEqual(p.warnings.length, 1);
  }],
  // Offline twice, then online; written on the second try.
  ...[["a file that did not come", {answer: (n) => n < 3 ? "offline" : "ok"}, 3],
      ["a file that came but could not be written", {writeFails: (n) => n === 1}, 2]].map(([what, how, fetches]) =>
    [`${what} is asked for again until it comes`, async () => {
      const p = page(how);
      p.late.start();
      await p.wait(1000);
      assert.strictEqual(p.late.isPending(TILES), true);
      await p.wait(3000 * fetches);
      assert.strictEqual(p.late.isPending(TILES), false);
      assert.strictEqual(p.fetches, fetches);
    }]),
  ["the loading look lasts while the game asks, and goes when it stops asking", async () => {
    const p = page({answer: () => "offline"});
    for (let i = 0; i < 20; ++i) {  // the board looking for its tiles, every 0.1 s
      p.late.want(TILES, true);
      await p.wait(100);
    }
    assert.deepStrictEqual(p.cover, [true]);
    await p.wait(1500);
    assert.deepStrictEqual(p.cover, [true, false]);
    assert.strictEqual(p.late.isPending(TILES), true);
  }],
];

(async () => {
  let failed = 0;
  for (const [name, run] of cases) {
    try {
      await run();
    } catch (e) {
      console.log(`late_files: ${name}: ${e.message}`);
      failed++;
    }
  }
  console.log(`${cases.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
