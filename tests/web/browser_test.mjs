// The web build in a real, headless Chromium, played by mouse: the shipped page
// starts cleanly and its home screen matches the desktop's picture; the test
// page (the same game with a window on its board) plays the first level to a
// win, the victory pays coins, a reload keeps them and Escape closes a dialog.
// No console error or page error is allowed anywhere.
//   node browser_test.mjs --page build/web --desktop build/default/app/orvtiles [--out DIR]
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { serve, urlOf } from "./static_server.mjs";

const WIDTH = 450, HEIGHT = 800;
// Mean difference per channel (of 255), and the share of pixels off by more than a quarter:
// the two text rasterizers and the turning light differ a little.
const MAX_MEAN = 6.0, MAX_OFF_SHARE = 0.03;
const STEP_MS = 30_000;  // any one wait; the whole level takes far less
// What a first visit may download before its first frame, as a server sends it (precompressed).
const FIRST_FRAME_BYTES = 1.5e6;
const MAX_TAPS = 400;

const CHROMIUM_ARGS = ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];

const HOME = "Canvas/OrvAct/Home";
const DIALOGS = "Canvas/OrvAct/DlgMgr";

function options() {
  const args = process.argv.slice(2), out = { chromium: "/usr/bin/chromium" };
  for (let i = 0; i + 1 < args.length; i += 2) out[args[i].replace(/^--/, "")] = args[i + 1];
  if (!out.page || !out.desktop) {
    console.error("usage: browser_test.mjs --page WEB_BUILD --desktop ORVTILES [--out DIR] [--chromium PATH]");
    process.exit(2);
  }
  out.out ??= path.join(out.page, "browser-test");
  return out;
}


// Everything the pages say that counts as a fault.
class Faults {
  list = [];
  watch(page) {
    page.on("console", (m) => { if (m.type() === "error") this.list.push(`console error: ${m.text()}`); });
    page.on("pageerror", (e) => this.list.push(`page error: ${e.message}`));
    page.on("crash", () => this.list.push("the page crashed"));
  }
}

class Step extends Error {}
const fail = (message) => { throw new Step(message); };
// A wait with no time limit of its own (a page that hangs) fails as a step does, in time.
function within(promise, what, ms = STEP_MS * 3) {
  let timer;
  const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Step(`${what}: not done`)), ms); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

async function waitFor(page, what, fn, arg) {
  try {
    return await (await page.waitForFunction(fn, arg, { timeout: STEP_MS, polling: 50 })).jsonValue();
  } catch (e) {
    if (e instanceof Step) throw e;
    fail(`${what}: not within ${STEP_MS / 1000} s`);
  }
}

const board = (page) => page.evaluate(() => Module.orvTest.board());
async function clickNode(page, nodePath, what) {
  const at = await waitFor(page, `${what} (${nodePath}) on screen`, (p) => Module.orvTest.node(p), nodePath);
  await page.mouse.click(at.x, at.y);
}
const dialogOpen = (page, name, what) =>
  waitFor(page, what, (n) => Module.orvTest.board().dialogs.includes(n), name);
const dialogClosed = (page, name, what) =>
  waitFor(page, what, (n) => !Module.orvTest.board().dialogs.includes(n), name);

// The coins in the save as the browser keeps it (IndexedDB, the save folder's copy); null before any save.
const savedCoins = () => new Promise((resolve) => {
  const open = indexedDB.open("/data");
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result, done = (v) => { db.close(); resolve(v); };
    try {
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/prefs.json");
      get.onsuccess = () => done(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)).int.KeyCoin ?? 0 : null);
      get.onerror = () => done(null);
    } catch {
      done(null);  // no save copied yet
    }
  };
});

// Until the save in the browser's storage holds `coins`.
async function waitForSaved(page, coins) {
  let saved = null;
  for (const end = Date.now() + STEP_MS; saved !== coins && Date.now() < end; await page.waitForTimeout(50))
    saved = await page.evaluate(savedCoins);
  if (saved !== coins) fail(`the save in the browser's storage holds ${saved} coins, not ${coins}`);
}

// Opens the page and waits for the game's first frame.
async function open(page, url) {
  await page.goto(url);
  await waitFor(page, "the game's first frame", () => document.getElementById("cover").style.display === "none");
}

// The two pictures' difference, measured by the browser's own image decoder; and the mean difference inside
// each of `boxes` (device pixels).
async function difference(page, a, b, boxes = []) {
  return page.evaluate(async ([a, b, boxes]) => {
    const pixels = async (png) => {
      const img = new Image();
      img.src = "data:image/png;base64," + png;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g;
    };
    const p = await pixels(a), q = await pixels(b), w = p.canvas.width, h = p.canvas.height;
    if (w !== q.canvas.width || h !== q.canvas.height) return { size: `${w}x${h} against ${q.canvas.width}x${q.canvas.height}` };
    const measure = ({ x, y, w, h }) => {
      const u = p.getImageData(x, y, w, h).data, v = q.getImageData(x, y, w, h).data;
      let sum = 0, off = 0;
      for (let i = 0; i < u.length; i += 4) {
        const r = Math.abs(u[i] - v[i]), g = Math.abs(u[i + 1] - v[i + 1]), bl = Math.abs(u[i + 2] - v[i + 2]);
        sum += r + g + bl;
        if (0.299 * r + 0.587 * g + 0.114 * bl > 64) ++off;
      }
      return { mean: sum / (3 * w * h), off: off / (w * h) };
    };
    return { ...measure({ x: 0, y: 0, w, h }), boxes: boxes.map((box) => measure(box).mean) };
  }, [a.toString("base64"), b.toString("base64"), boxes]);
}

function desktopHome(desktop, scratch) {
  const png = path.join(scratch, "desktop.png");
  const run = spawnSync(desktop, ["--headless", "--frames", "60", "--size", `${WIDTH}x${HEIGHT}`, "--screenshot", png,
                                  "--data-dir", path.join(scratch, "desktop-data")], { timeout: 120_000 });
  if (run.status !== 0) fail(`the desktop game could not draw its home screen: ${run.stderr}`);
  return readFile(png);
}

// The home screen after the consent dialog's agree button, as the desktop draws it at `scale` times the page's size.
function desktopAgreed(desktop, scratch, scale) {
  const script = path.join(scratch, "agree.txt"), png = path.join(scratch, `desktop-agreed-${scale}.png`);
  writeFileSync(script, `wait 1\ntap ${DIALOGS}/PrivacyDlg/Content/BtnYes\nwait 1\n`);
  const run = spawnSync(desktop, ["--headless", "--script", script, "--size", `${WIDTH * scale}x${HEIGHT * scale}`,
                                  "--screenshot", png, "--data-dir", path.join(scratch, `desktop-agreed-${scale}`)],
                        { timeout: 120_000 });
  if (run.status !== 0) fail(`the desktop game could not draw its home screen: ${run.stderr}`);
  return readFile(png);
}

// Small outlined captions ("Daily", "Wheel", "Market": 16 px at one device pixel a CSS pixel) against the
// desktop's, each at the page's device pixel ratio: shrunk from large glyphs and drawn between pixels,
// Daily and Market came to 26 and 32 at a ratio of 1 (grey and muddy).
const CAPTIONS = ["Rewards/BtnSignIn/Caption", "Rewards/BtnWheel/Caption", "BtnMarket/Caption"], MAX_CAPTION_MEAN = 8;

const steps = [
  ["the shipped page starts, without the test's hooks, and its home screen matches the desktop's", async (t) => {
    await open(t.page, urlOf(t.shipped));
    // A first visit (in English): what came before the first frame is the first screen's alone,
    // of the files fetched one by one the chosen theme's picture and the Latin glyphs.
    const early = ["/index.html", ...await t.page.evaluate(() => performance.getEntriesByType("resource")
      .filter((e) => e.responseEnd <= Module.orvFirstFrameAt).map((e) => new URL(e.name).pathname))];
    const late = early.filter((p) => p.startsWith("/assets/"));
    const firstScreen = [/^\/assets\/atlases\/bg\d+\.png$/, /^\/assets\/fonts\/ui\.glyphs-(small-)?latin-\d+\.png$/];
    if (late.filter((p) => /atlases/.test(p)).length > 1 || late.some((p) => !firstScreen.some((r) => r.test(p))))
      fail(`the first frame waited for ${late.join(", ")}: only the chosen theme's picture and the Latin glyphs come before it`);
    const sent = early.reduce((sum, p) => {
      const file = path.join(t.o.page, p);
      return sum + statSync(existsSync(`${file}.br`) ? `${file}.br` : file).size;
    }, 0);
    console.log(`browser test: ${(sent / 1e6).toFixed(3)} MB sent before the first frame: ${early.join(" ")}`);
    if (sent > FIRST_FRAME_BYTES) fail(`${sent} bytes before the first frame, more than ${FIRST_FRAME_BYTES}`);
    await t.page.waitForTimeout(1000);  // as long as the desktop's 60 frames
    if (await t.page.evaluate(() => "orvTest" in Module)) fail("the shipped page exposes the board to the page");
    const shot = await t.page.screenshot();
    const d = await difference(t.page, shot, await desktopHome(t.o.desktop, t.scratch));
    if (d.size) fail(`the page's picture is ${d.size}, the desktop's`);
    console.log(`browser test: home screen differs from the desktop's by ${d.mean.toFixed(2)} on average, ` +
                `${(100 * d.off).toFixed(2)} % of pixels far off`);
    if (d.mean > MAX_MEAN || d.off > MAX_OFF_SHARE) {
      writeFileSync(path.join(t.o.out, "page.png"), shot);
      fail(`the home screen is too far from the desktop's (both pictures in ${t.o.out})`);
    }
  }],
  ["small outlined captions are as crisp as the desktop's at 1, 2 and 3 device pixels a CSS pixel", async (t) => {
    const browser = await t.chromium.launch({ executablePath: t.o.chromium, headless: true, args: CHROMIUM_ARGS });
    try {
      for (const scale of [1, 2, 3]) {
        const context = await browser.newContext({ viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: scale });
        const page = await context.newPage();
        t.faults.watch(page);
        await open(page, urlOf(t.tested));
        await dialogOpen(page, "PrivacyDlg", "the consent dialog");
        await clickNode(page, `${DIALOGS}/PrivacyDlg/Content/BtnYes`, "the consent dialog's agree button");
        await dialogClosed(page, "PrivacyDlg", "the consent dialog closing");
        // The small sizes' glyph pages come after the first frame; until then small text is shrunk.
        await waitFor(page, "the small sizes' glyph pages", () =>
          (Module.orvLateFiles ?? []).every((f) => !/glyphs-small/.test(f) || !Module.orvLate.isPending(f)));
        await page.waitForTimeout(1000);  // as long as the desktop waits after its tap
        const boxes = [];
        for (const caption of CAPTIONS) {
          const at = await waitFor(page, `the caption ${caption}`, (p) => Module.orvTest.node(p), `${HOME}/${caption}`);
          boxes.push({ x: Math.round((at.x - 32) * scale), y: Math.round((at.y - 11) * scale), w: 64 * scale, h: 22 * scale });
        }
        const shot = await page.screenshot();
        const d = await difference(page, shot, await desktopAgreed(t.o.desktop, t.scratch, scale), boxes);
        if (d.size) fail(`the page's picture is ${d.size}, the desktop's`);
        const means = d.boxes;
        console.log(`browser test: captions at ${scale} device pixels a CSS pixel differ from the desktop's by ` +
                    means.map((m) => m.toFixed(1)).join(", "));
        if (means.some((m) => m > MAX_CAPTION_MEAN)) {
          writeFileSync(path.join(t.o.out, `captions-${scale}.png`), shot);
          fail(`the captions at ${scale} device pixels a CSS pixel are too far from the desktop's ` +
               `(the page's picture in ${t.o.out})`);
        }
        await context.close();
      }
    } finally {
      await browser.close();
    }
  }],
  ["the test page opens on the home screen, its tiles held back on the way", async (t) => {
    // As on a slow link: the tiles come only once the player has tapped play.
    const held = new Promise((resolve) => { t.releaseTiles = resolve; });
    await t.page.route("**/assets/atlases/tiles.png", async (route) => { await held; await route.continue(); });
    await open(t.page, urlOf(t.tested));
    t.coins = (await waitFor(t.page, "the board's report", () => Module.orvTest.board())).coins;
  }],
  ["the consent dialog covers the first launch, and its agree button closes it", async (t) => {
    await dialogOpen(t.page, "PrivacyDlg", "the consent dialog");
    await clickNode(t.page, `${DIALOGS}/PrivacyDlg/Content/BtnYes`, "the consent dialog's agree button");
    await dialogClosed(t.page, "PrivacyDlg", "the consent dialog closing");
  }],
  ["play waits for the tiles with the loading look, then opens the first level with its tutorial", async (t) => {
    await clickNode(t.page, `${HOME}/BtnPlay`, "the home screen's play button");
    await waitFor(t.page, "the loading look while the tiles are on their way",
                  () => document.getElementById("cover").style.display !== "none");
    await t.page.waitForTimeout(500);
    const waiting = await board(t.page);
    if (waiting.free.length || waiting.dialogs.includes("GameGuideDlg")) fail("the board showed before its tiles came");
    t.releaseTiles();
    await waitFor(t.page, "the loading look gone with the tiles", () => document.getElementById("cover").style.display === "none");
    await t.page.unroute("**/assets/atlases/tiles.png");
    await dialogOpen(t.page, "GameGuideDlg", "the tutorial over the first level");
    await clickNode(t.page, `${DIALOGS}/GameGuideDlg/Content/BtnOk`, "the tutorial's button");
    await dialogClosed(t.page, "GameGuideDlg", "the tutorial closing");
  }],
  ["the first level is played to a win by clicks at free tiles' middles, as the play bot picks them", async (t) => {
    for (let taps = 0; ; ++taps) {
      const b = await waitFor(t.page, `the board taking tap ${taps + 1}`, () => {
        const b = Module.orvTest.board();
        return b.playable || b.state === "won" || b.state === "lost" ? b : null;
      });
      if (b.state === "won") return console.log(`browser test: won in ${taps} taps`);
      if (b.state === "lost") fail(`the tray filled after ${taps} taps`);
      if (taps >= MAX_TAPS) fail(`no win after ${MAX_TAPS} taps`);
      const tile = b.free.find((f) => f.order === b.pick);
      if (!tile) fail(`the bot's pick ${b.pick} is not among the ${b.free.length} free tiles`);
      if (!(tile.left <= tile.x && tile.x <= tile.right && tile.top <= tile.y && tile.y <= tile.bottom))
        fail(`tile ${tile.order} is tapped at ${tile.x}, ${tile.y}, outside its box`);
      await t.page.mouse.click(tile.x, tile.y);
      await waitFor(t.page, `tile ${tile.order} leaving the board after its click`,
                    (order) => !Module.orvTest.board().free.some((f) => f.order === order), tile.order);
    }
  }],
  ["the victory pays coins, and the save in the browser's storage holds them", async (t) => {
    await dialogOpen(t.page, "GameVictoryDlg", "the victory dialog");
    const coins = (await board(t.page)).coins;
    if (!(coins > t.coins)) fail(`the coins went from ${t.coins} to ${coins}`);
    console.log(`browser test: the victory paid ${coins - t.coins} coins`);
    t.coins = coins;
    await waitForSaved(t.page, coins);
  }],
  ["a reload keeps the coins", async (t) => {
    await t.page.reload();
    await waitFor(t.page, "the game's first frame after the reload",
                  () => document.getElementById("cover").style.display === "none");
    const coins = (await waitFor(t.page, "the board's report", () => Module.orvTest.board())).coins;
    if (coins !== t.coins) fail(`${t.coins} coins before the reload, ${coins} after`);
  }],
  ["Escape closes the daily sign-in the second launch opens by itself", async (t) => {
    await dialogOpen(t.page, "SignInDlg", "the daily sign-in after the reload");
    await t.page.keyboard.press("Escape");
    await dialogClosed(t.page, "SignInDlg", "the daily sign-in closing on Escape");
  }],
  ["the cursor is a hand over buttons alone, and the mouse wheel scrolls the level list", async (t) => {
    // The launch's own dialogs (the wheel after the sign-in) go first: the dim behind a dialog takes clicks.
    for (let i = 0; i < 5 && (await board(t.page)).dialogs.length; ++i) {
      await t.page.keyboard.press("Escape");
      await t.page.waitForTimeout(400);
    }
    await waitFor(t.page, "the home screen with no dialog", () => Module.orvTest.board().dialogs.length === 0);
    const play = await waitFor(t.page, "the play button on screen", (p) => Module.orvTest.node(p), `${HOME}/BtnPlay`);
    await t.page.mouse.move(play.x, play.y);
    await waitFor(t.page, "a hand over the play button", () => Module.canvas.style.cursor === "pointer");
    await t.page.mouse.move(WIDTH / 2, HEIGHT * 0.45);  // the title, on the bare background
    await waitFor(t.page, "the arrow off the buttons", () => Module.canvas.style.cursor === "");
    await clickNode(t.page, `${HOME}/BtnLvl`, "the home screen's level button");
    await dialogOpen(t.page, "LevelDlg", "the level list");
    const rows = `${DIALOGS}/LevelDlg/Content/Grid/Rows`;
    await t.page.waitForTimeout(800);  // the dialog's entry
    const before = await t.page.evaluate((p) => Module.orvTest.node(p), rows);
    const grid = await t.page.evaluate((p) => Module.orvTest.node(p), `${DIALOGS}/LevelDlg/Content/Grid`);
    await t.page.mouse.move(grid.x, grid.y);
    await t.page.mouse.wheel(0, 300);
    const after = await waitFor(t.page, "the level list scrolled by the wheel",
                                ([p, y]) => { const at = Module.orvTest.node(p); return at.y < y - 100 ? at : null; },
                                [rows, before.y]);
    console.log(`browser test: the wheel moved the level list by ${(before.y - after.y).toFixed(0)} px`);
    await t.page.keyboard.press("Escape");
    await dialogClosed(t.page, "LevelDlg", "the level list closing");
  }],
  ["a desktop window's sides show the chosen theme's picture, not black", async (t) => {
    const page = await t.context.newPage();
    await page.setViewportSize({ width: 1366, height: 768 });
    await open(page, urlOf(t.shipped));
    await waitFor(page, "the theme's picture behind the page", () => document.getElementById("backdrop").width > 1);
    const shot = await page.screenshot({ clip: { x: 0, y: 0, width: 200, height: 768 } });
    // The window's left side as shown, and the theme's picture as the page has it, darkened as its style darkens it.
    const [mean, picture] = await page.evaluate(async (png) => {
      const average = (source) => {
        const c = document.createElement("canvas");
        c.width = source.width;
        c.height = source.height;
        const g = c.getContext("2d");
        g.drawImage(source, 0, 0);
        const p = g.getImageData(0, 0, c.width, c.height).data, sum = [0, 0, 0];
        for (let i = 0; i < p.length; i += 4) for (let k = 0; k < 3; ++k) sum[k] += p[i + k];
        return sum.map((v) => v / (p.length / 4));
      };
      const img = new Image();
      img.src = "data:image/png;base64," + png;
      await img.decode();
      return [average(img), average(document.getElementById("backdrop")).map((v) => 0.85 * v)];
    }, shot.toString("base64"));
    if (Math.max(...mean) < 40) fail(`the window's left side is black: ${mean.map((v) => v.toFixed(0))}`);
    if (mean.some((v, k) => Math.abs(v - picture[k]) > 40))
      fail(`the window's side (${mean.map((v) => v.toFixed(0))}) is not the theme's picture (${picture.map((v) => v.toFixed(0))})`);
    await page.close();
  }],
  ["a second tab says the game is open in another tab, and starts no game", async (t) => {
    t.second = await t.context.newPage();
    t.faults.watch(t.second);
    await t.second.goto(urlOf(t.tested));
    await waitFor(t.second, "the other-tab notice", () => !document.getElementById("tabs").hidden);
    await t.second.waitForTimeout(500);
    if (await t.second.evaluate(() => Module.calledRun)) fail("the second tab started a game of its own");
  }],
  ["play here moves the game: the first tab stops and says so, the second reads the newest saves", async (t) => {
    await t.second.click("#tabs-play");
    await waitFor(t.page, "the notice in the tab taken over", () => !document.getElementById("tabs").hidden);
    await waitFor(t.second, "the game's first frame in the second tab",
                  () => document.getElementById("cover").style.display === "none");
    const coins = (await waitFor(t.second, "the second tab's report", () => Module.orvTest.board())).coins;
    if (coins !== t.coins) fail(`the first tab saved ${t.coins} coins, the second reads ${coins}`);
  }],
  ["no save from the tab taken over reaches the browser's storage", async (t) => {
    await t.page.evaluate(() => {
      FS.writeFile("/data/prefs.json", JSON.stringify({ int: { KeyCoin: 0 } }));
      Module.orvPersist();
    });
    await t.page.waitForTimeout(500);
    const saved = await t.page.evaluate(savedCoins);
    if (saved !== t.coins) fail(`the stale tab's save reached the storage: ${saved} coins, not ${t.coins}`);
  }],
  ["the second tab's claim is saved, and play here in the first tab reloads it with that save", async (t) => {
    await dialogOpen(t.second, "SignInDlg", "the daily sign-in in the second tab");
    await clickNode(t.second, `${DIALOGS}/SignInDlg/Content/Buttons/BtnReward`, "the sign-in's claim button");
    const claimed = await waitFor(t.second, "coins for the sign-in", (before) => {
      const c = Module.orvTest.board().coins;
      return c > before ? c : null;
    }, t.coins);
    await waitForSaved(t.second, claimed);
    await t.page.click("#tabs-play");
    await waitFor(t.second, "the notice in the second tab", () => !document.getElementById("tabs").hidden);
    await waitFor(t.page, "the game's first frame in the first tab again",
                  () => typeof Module !== "undefined" && Module.calledRun &&
                        document.getElementById("cover").style.display === "none");
    const coins = (await waitFor(t.page, "the first tab's report", () => Module.orvTest.board())).coins;
    if (coins !== claimed) fail(`the second tab saved ${claimed} coins, the first reads ${coins}`);
    t.coins = coins;
    await t.second.close();
  }],
  ["a tab that does not answer is taken over anyway, and then saves nothing", async (t) => {
    // This tab's asking goes nowhere: the first tab never hears it and keeps the lock until it is stolen.
    const page = await t.context.newPage();
    t.faults.watch(page);
    await page.addInitScript(() => { BroadcastChannel.prototype.postMessage = () => {}; });
    await page.goto(urlOf(t.tested));
    await waitFor(page, "the other-tab notice", () => !document.getElementById("tabs").hidden);
    await page.click("#tabs-play");
    await waitFor(t.page, "the notice in the tab whose lock was taken", () => !document.getElementById("tabs").hidden);
    await waitFor(page, "the game's first frame in the tab that took it",
                  () => document.getElementById("cover").style.display === "none");
    if (await t.page.evaluate(() => Module.orvTab.mayWrite())) fail("the tab whose lock was taken may still save");
    await page.close();
  }],
  ["storage the browser refuses is told to the player once, in the game's language, and the page's lang is it", async (t) => {
    // Another origin than the test page's, whose tab holds the saves there.
    const page = await t.context.newPage();
    t.faults.watch(page);
    await page.addInitScript(() => {
      Object.defineProperty(navigator, "language", { get: () => "de-DE" });
      IDBFactory.prototype.open = () => { throw new DOMException("refused", "SecurityError"); };
    });
    await open(page, urlOf(t.shipped));
    const german = JSON.parse(await readFile(new URL("../../assets/lang/German.json", import.meta.url))).terms;
    await waitFor(page, "the toast that no saves are kept", (text) => {
      const toast = document.getElementById("orv-toast");
      return toast && toast.classList.contains("orv-shown") && toast.textContent === text;
    }, german.ToastNoSaves);
    const lang = await page.evaluate(() => document.documentElement.lang);
    if (lang !== "de") fail(`the page's lang is "${lang}" while the game speaks German`);
    await page.close();
  }],
  ["without Web Locks, a lease in localStorage keeps one tab playing and hands the game over", async (t) => {
    const noLocks = () => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined });
    const first = await t.context.newPage(), second = await t.context.newPage();
    for (const page of [first, second]) {
      t.faults.watch(page);
      await page.addInitScript(noLocks);
    }
    await open(first, urlOf(t.shipped));
    await second.goto(urlOf(t.shipped));
    await waitFor(second, "the other-tab notice, by the lease", () => !document.getElementById("tabs").hidden);
    if (await second.evaluate(() => Module.calledRun)) fail("the second tab started a game of its own");
    await second.click("#tabs-play");
    await waitFor(first, "the notice in the tab taken over, by the lease", () => !document.getElementById("tabs").hidden);
    await waitFor(second, "the game's first frame in the second tab, by the lease",
                  () => document.getElementById("cover").style.display === "none");
    if (await first.evaluate(() => Module.orvTab.mayWrite())) fail("the tab taken over may still save");
    await first.close();
    await second.close();
  }],
  ["the page is installable, plays offline after a first visit, and goes full screen on a desktop", async (t) => {
    const page = await t.context.newPage();
    t.faults.watch(page);
    await open(page, urlOf(t.shipped));
    await waitFor(page, "the service worker holding the page's files", async () => {
      const worker = await navigator.serviceWorker.getRegistration();
      return !!(worker && worker.active && worker.active.state === "activated");
    });
    const cdp = await t.context.newCDPSession(page);
    const { installabilityErrors: errors } = await cdp.send("Page.getInstallabilityErrors");
    if (errors.length) fail(`not installable: ${errors.map((e) => e.errorId).join(", ")}`);
    const icons = await page.evaluate(() => [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")]
      .map((l) => l.getAttribute("href")));
    if (icons.length < 2) fail(`the page names ${icons.length} icons`);
    await t.context.setOffline(true);
    try {
      await page.reload();
      await waitFor(page, "the game's first frame, offline", () => document.getElementById("cover").style.display === "none");
      // The files fetched after the first frame were kept too: the board and the themes play offline.
      await waitFor(page, "every late file, offline", () => Module.orvLateFiles.every((f) => !Module.orvLate.isPending(f)));
    } finally {
      await t.context.setOffline(false);
    }
    await page.click("#full");
    await waitFor(page, "full screen", () => !!document.fullscreenElement);
    await page.close();
  }],
  ["a phone on its side is asked to turn; a desktop window is not", async (t) => {
    const page = await t.context.newPage();
    await page.setViewportSize({ width: 844, height: 390 });
    await page.goto(urlOf(t.shipped));
    const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
    if (await turnShown()) fail("a desktop window in landscape is asked to turn");
    const cdp = await t.context.newCDPSession(page);
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    await cdp.send("Emulation.setEmitTouchEventsForMouse", { enabled: true, configuration: "mobile" });
    if (!(await turnShown())) fail("a phone in landscape is not asked to turn");
    if (await page.evaluate(() => getComputedStyle(document.getElementById("full")).display !== "none"))
      fail("a phone is offered a full-screen button");
    await page.close();
  }],
];

async function main() {
  const o = options();
  const root = path.resolve(o.page);
  for (const f of ["index.html", "test/index.html"])
    if (!existsSync(path.join(root, f))) return console.error(`browser test: no ${f} in ${root}`), 1;
  let chromium;
  try {
    ({ chromium } = await import("playwright-core"));
  } catch {
    return console.error("browser test: no playwright-core beside the test (scripts/setup.sh web)"), 1;
  }
  mkdirSync(o.out, { recursive: true });
  const scratch = mkdtempSync(path.join(tmpdir(), `orvweb${process.pid}-`));
  const shipped = await serve(root), tested = await serve(path.join(root, "test"));
  const context = await chromium.launchPersistentContext(path.join(scratch, "profile"), {
    executablePath: o.chromium, headless: true, viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: 1,
    args: CHROMIUM_ARGS,
  });
  const faults = new Faults();
  const page = context.pages()[0] ?? await context.newPage();
  faults.watch(page);
  const t = { o: { ...o, page: root }, page, context, faults, shipped, tested, scratch, chromium };
  let code = 0;
  for (const [name, run] of steps) {
    const began = Date.now();
    try {
      await within(run(t), `the step as a whole, in ${STEP_MS * 3 / 1000} s`);
      if (faults.list.length) fail(faults.list.join("\n  "));
      console.log(`browser test: ok: ${name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
    } catch (e) {
      const shot = path.join(o.out, "failure.png");
      await page.screenshot({ path: shot }).catch(() => {});
      console.error(`browser test: FAILED: ${name}\n  ${e instanceof Step ? e.message : e.stack}\n  (the page: ${shot})`);
      code = 1;
      break;
    }
  }
  await within(context.close(), "closing the browser").catch((e) => console.error(`browser test: ${e.message}`));
  shipped.close();
  tested.close();
  rmSync(scratch, { recursive: true, force: true });
  return code;
}

// A browser that would not close must not hold the test open.
process.exit(await main());
