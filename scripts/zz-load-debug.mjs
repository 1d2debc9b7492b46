// The first frame as a player on a slow link sees it: each visit a fresh
// browser context (nothing cached), the link throttled by the browser itself
// (Chromium's network emulation: KBPS kilobits a second down and up, LATENCY
// ms each way), the page served as a web server sends it (precompressed).
// Prints one JSON line a visit: {"firstFrameMs":..., "bytes":...}, the bytes
// the browser received (as sent, compressed) before the first frame.
//   node scripts/bench-web-load.mjs URL RUNS KBPS LATENCY CHROMIUM [SCALE]  (from scripts/bench-web.sh)
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const require = createRequire(path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "tests", "web", "package.json"));
const { chromium } = require("playwright-core");
const [url, runs, kbps, latency, executablePath, scale = "1"] = process.argv.slice(2);

const browser = await chromium.launch({
  executablePath, headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
try {
  for (let run = 0; run < Number(runs); ++run) {
    const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: Number(scale) });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    const bytes = Number(kbps) * 1000 / 8;
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: Number(latency), downloadThroughput: bytes, uploadThroughput: bytes });
    let received = 0;
    const urls = {}; cdp.on("Network.requestWillBeSent", (e) => { urls[e.requestId] = e.request.url; }); cdp.on("Network.loadingFinished", (e) => { received += e.encodedDataLength; console.log("  got", urls[e.requestId], e.encodedDataLength, Math.round(performance.now())); });
    const shown = new Promise((resolve) => page.on("console", (m) => {
      const found = /first frame shown (\d+) ms/.exec(m.text());
      if (found) console.log("shown", performance.now()); if (found) resolve(Number(found[1]));
    }));
    await page.goto(url, { waitUntil: "commit" });
    const firstFrameMs = await Promise.race([shown, new Promise((r) => setTimeout(() => r(null), 120_000))]);
    console.log(JSON.stringify({ firstFrameMs, bytes: received }));
    await context.close();
  }
} finally {
  await browser.close();
}
