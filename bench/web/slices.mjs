// How long one slice of "Winnable boards" work takes on the page, where a
// frame's slice must stay under 2 ms: headless Chromium opens the test page
// (build/web/test) and times, in the wasm, fair deals of plateau levels and a
// refresh of each, worked a slice of SIZE positions at a time (every 53rd
// level from 300). Prints the longest slice, the 99th percentile and the
// mean for each size. A bench, not a test: the figures are this machine's.
// Usage: node bench/web/slices.mjs [WEB_BUILD] [DEALS] [SIZE...]   (scripts/setup.sh web; a web build)
import { createRequire } from "node:module";
import path from "node:path";
import { serve, urlOf } from "../../tests/web/static_server.mjs";

const require = createRequire(new URL("../../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");
const root = path.resolve(process.argv[2] || "build/web", "test");
const deals = Number(process.argv[3] || 32);
const sizes = process.argv.length > 4 ? process.argv.slice(4).map(Number) : [1000, 2000, 3000, 4000, 6000];

const server = await serve(root);

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true,
                                        args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"] });
try {
  const page = await browser.newPage({ viewport: { width: 412, height: 915 } });
  await page.goto(urlOf(server));
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.orvTest, null, { timeout: 60_000 });
  const version = await browser.version();
  console.log(`Chromium ${version}, ${deals} plateau deals and their refreshes per size`);
  for (const size of sizes) {
    const r = await page.evaluate(([d, s]) => Module.orvTest.slices(300, d, s), [deals, size]);
    console.log(`  ${String(size).padStart(6)} positions a slice: longest ${r.maxMs.toFixed(2)} ms, ` +
                `p99 ${r.p99Ms.toFixed(2)} ms, mean ${r.meanMs.toFixed(2)} ms over ${r.steps} slices; setting a search up ${r.setupMs.toFixed(2)} ms`);
  }
} finally {
  await browser.close();
  server.close();
}
