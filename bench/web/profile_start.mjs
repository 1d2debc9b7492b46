// Where the web page's start goes: headless Chromium samples the page from the
// navigation to the game's first drawn frame, and the functions are printed by
// their own time and by the time spent in them and below (the wasm's functions
// by name when the build kept them: link with --profiling-funcs).
// Usage: node bench/web/profile_start.mjs [WEB_BUILD] [TOP]   (scripts/setup.sh web)
import { createRequire } from "node:module";
import path from "node:path";
import { serve, urlOf } from "../../tests/web/static_server.mjs";

const require = createRequire(new URL("../../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");
const root = path.resolve(process.argv[2] || "build/web");
const top = Number(process.argv[3] || 25);

const server = await serve(root);

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
                                        args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"] });
const page = await browser.newPage({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 });
const cdp = await page.context().newCDPSession(page);
await cdp.send("Profiler.enable");
await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
await cdp.send("Profiler.start");
const first = new Promise((resolve) => page.on("console", (m) => {
  if (process.env.ORV_VERBOSE) console.error(m.text());
  const found = /first frame shown (\d+) ms/.exec(m.text());
  if (found) resolve(Number(found[1]));
}));
await page.goto(urlOf(server));
const shownMs = await first;
const { profile } = await cdp.send("Profiler.stop");
await browser.close();
server.close();

// Sample times: each sample lasts until the next one.
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const selfMs = new Map();
for (let i = 0; i < profile.samples.length; ++i) {
  const next = i + 1 < profile.timeDeltas.length ? profile.timeDeltas[i + 1] : 0;
  selfMs.set(profile.samples[i], (selfMs.get(profile.samples[i]) || 0) + next / 1000);
}
// C++ names without their template arguments and parameters, for reading.
const shorten = (name) => {
  let out = "", depth = 0;
  for (const c of name) {
    if (c === "<" || c === "(") depth++ === 0 && (out += c === "<" ? "<>" : "()");
    else if (c === ">" || c === ")") depth = Math.max(0, depth - 1);
    else if (depth === 0) out += c;
  }
  return out.replaceAll("json_abi_v3_11_2::", "").replaceAll("std::__2::", "std::");
};
const nameOf = (n) => {
  const f = n.callFrame;
  const where = f.url ? path.basename(f.url.split("?")[0]) : "";
  return `${shorten(f.functionName || "(anonymous)")}${where ? " [" + where + "]" : ""}`;
};
const own = new Map(), below = new Map();
let total = 0;
for (const [id, ms] of selfMs) {
  total += ms;
  const n = byId.get(id);
  own.set(nameOf(n), (own.get(nameOf(n)) || 0) + ms);
  // Once per name on the stack, so recursion counts once.
  const seen = new Set();
  for (let at = id; at !== undefined; at = parent.get(at)) {
    const name = nameOf(byId.get(at));
    if (seen.has(name)) continue;
    seen.add(name);
    below.set(name, (below.get(name) || 0) + ms);
  }
}
const print = (title, table) => {
  console.log(title);
  for (const [name, ms] of [...table].sort((a, b) => b[1] - a[1]).slice(0, top))
    console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${(100 * ms / total).toFixed(1).padStart(5)} %  ${name}`);
};
console.log(`first frame shown ${shownMs} ms after the page opened; ${total.toFixed(0)} ms sampled on the page's thread`);
print("own time:", own);
print("in it and below:", below);
