// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the browser build in headless Chromium from a local static server
// and plays it as a child would: the title screen, the picker, then every
// activity in turn (a tap on its tile, turning the picker's pages, and its
// home button back), the first tile with the mouse, the rest with a finger.
// Each screenshot must be closest to the native headless player's picture
// of the same moment among all of them, and the game must show the scene
// the native one did. The sound must wait for the first touch and play
// after it. Then the page is reloaded to see the settings come back from
// the browser's storage, and once more with the server gone, from the
// service worker's copy. Prints the time from load to the first frame and
// exits non-zero on any failure.
//
// The game's own state dump (Module._tobbolo_state) is the readiness signal:
// its scene, its game time and its nodes say when a tap is answered, so a
// slow machine only makes the run longer.
//
//   node smoke.mjs PAGE-DIR REFERENCE-DIR OUT-DIR [CHROMIUM]
//
// REFERENCE-DIR holds the pictures and states of tests/web/reference.txt
// played by the native player; the taps below follow that script.
import { mkdtempSync, readFileSync, writeFileSync, rmSync, existsSync } from "node:fs";
import { join } from "node:path";
import { tmpdir } from "node:os";
import { launchHeadless, openTab } from "./cdp.mjs";
import { serveFolder } from "./serve.mjs";

const [pageDir, referenceDir, outDir, chromium = "chromium"] = process.argv.slice(2);
const WIDTH = 1024, HEIGHT = 768;
// Game times of reference.txt: the title's picture, the tap on play, the
// picker's picture; each activity's picture 3 s after its tile's tap; the
// next tile 2.8 s after the home button, 2 s after turning a page.
const TITLE_AT = 5, PLAY_AT = 5.5, PICKER_AT = 8;
const PICTURE_AFTER_TAP = 3, TILE_AFTER_HOME = 2.8, TILE_AFTER_PAGE = 2;
const ACTIVITIES = [];
for (let n = 1; existsSync(join(referenceDir, `activity-${n}.png`)); ++n) ACTIVITIES.push(n);
// The picker holds six tiles a page: the seventh and the thirteenth start
// pages of their own.
const PAGE_STARTS = ACTIVITIES.filter((n, i) => i > 0 && i % 6 === 0);
const REFERENCES = ["title.png", "picker.png", ...ACTIVITIES.map((n) => `activity-${n}.png`)];
// SDL keeps the page's audio context here; browsers hold it suspended until
// the first touch, click or key.
const AUDIO_STATE = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";

const server = await serveFolder(pageDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;

const profile = mkdtempSync(join(tmpdir(), "tobbolo-web-smoke-"));
const browser = launchHeadless(chromium, WIDTH, HEIGHT, profile);
const failures = [];
let passed = 0;
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (ok) ++passed; else failures.push(what);
  return ok;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const started = Date.now();

// The first node of the tree that `match` accepts, depth first.
const findNode = (node, match) => {
  if (!node) return undefined;
  if (match(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, match);
    if (found) return found;
  }
  return undefined;
};
const byFile = (file) => (node) => node.file === file && node.visible;
const centre = (node) => [node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2];

try {
  const { sessionId, page } = await openTab(browser);
  const log = [];
  browser.on((message) => {
    if (message.sessionId === sessionId && message.method === "Runtime.consoleAPICalled")
      log.push(message.params.args.map((a) => a.value ?? a.description).join(" "));
  });
  await page("Runtime.enable");
  await page("Page.enable");
  await page("Emulation.setDeviceMetricsOverride", { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
  await page("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  const evaluate = async (expression) =>
    (await page("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true })).result.value;
  // Design coordinates have y up, the page's y down.
  const toPage = ([x, y]) => ({ x: x * WIDTH / 1024, y: HEIGHT - y * HEIGHT / 768 });
  const touch = async (point) => {
    const p = toPage(point);
    await page("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [p] });
    await sleep(80);
    await page("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  const click = async (point) => {
    const p = toPage(point);
    for (const type of ["mousePressed", "mouseReleased"]) {
      await page("Input.dispatchMouseEvent", { type, ...p, button: "left", clickCount: 1 });
      await sleep(80);
    }
  };

  // The game's state dump, as the script runner's `dump` writes it.
  const state = async () => {
    const text = await evaluate("typeof Module === 'object' && Module._tobbolo_state ? UTF8ToString(Module._tobbolo_state()) : ''");
    return text ? JSON.parse(text) : undefined;
  };
  // The first state `ready` accepts, polled for at most `seconds` of wall time.
  const waitState = async (ready, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
      const now = await state();
      if (now && ready(now)) return now;
    }
    return undefined;
  };
  const untilGame = (time) => waitState((s) => s.time >= time, 60);
  const onScene = (name) => (s) => s.scene === name;
  // Taps until the game leaves `scene` (a child taps again when nothing
  // happens); the game time of the tap that was answered.
  const tapOut = async (tap, scene, point) => {
    for (let attempt = 0; attempt < 3; ++attempt) {
      const at = (await state()).time;
      await tap(point);
      if (await waitState((s) => s.scene !== scene, 8)) return at;
      console.log(`${scene}: the tap at ${point.map(Math.round)} was not answered; tapping again`);
    }
    return undefined;
  };

  const screenshot = async (name) => {
    const { data } = await page("Page.captureScreenshot", { format: "png" });
    writeFileSync(join(outDir, name), Buffer.from(data, "base64"));
    return data;
  };
  // The pictures as 64 x 48 grids, decoded by the page itself: the native
  // ones once, kept in the page.
  const GRID = `const load = (src) => new Promise((ok, fail) => { const i = new Image(); i.onload = () => ok(i); i.onerror = fail; i.src = src; });
    const grid = async (src) => { const c = new OffscreenCanvas(64, 48); const g = c.getContext("2d");
      g.drawImage(await load(src), 0, 0, 64, 48); return g.getImageData(0, 0, 64, 48).data; };`;
  const loadReferences = async () => {
    await evaluate("window.smokeGrids = {}");
    for (const name of REFERENCES) {
      await evaluate(`(async () => { ${GRID}
        window.smokeGrids[${JSON.stringify(name)}] = await grid("data:image/png;base64,${readFileSync(join(referenceDir, name)).toString("base64")}"); })()`);
    }
  };
  // Mean difference (0..255) of a screenshot to each native picture, and the
  // spread of the screenshot's values (a blank canvas has none).
  const compare = (shot) => evaluate(`(async () => { ${GRID}
    const a = await grid("data:image/png;base64,${shot}");
    let sum = 0, squares = 0, n = 0;
    for (let i = 0; i < a.length; i += 4) for (let k = 0; k < 3; ++k) { sum += a[i + k]; squares += a[i + k] * a[i + k]; ++n; }
    const diffs = {};
    for (const [name, b] of Object.entries(window.smokeGrids)) {
      let diff = 0;
      for (let i = 0; i < a.length; i += 4) for (let k = 0; k < 3; ++k) diff += Math.abs(a[i + k] - b[i + k]);
      diffs[name] = diff / n;
    }
    return { diffs, spread: Math.sqrt(squares / n - (sum / n) * (sum / n)) };
  })()`);
  const looksLike = async (expected) => {
    const { diffs, spread } = await compare(await screenshot(expected));
    const ranked = Object.keys(diffs).sort((a, b) => diffs[a] - diffs[b]);
    const shown = ranked.slice(0, 3).map((name) => `${name} ${diffs[name].toFixed(1)}`).join(", ");
    const what = expected.replace(".png", "");
    check(spread > 20, `${what}: not a blank canvas (spread ${spread.toFixed(1)})`);
    check(ranked[0] === expected, `${what}: closest to its native picture (${shown})`);
  };

  await page("Page.navigate", { url });
  const waitFirstFrame = async () => {
    for (const end = Date.now() + 30000; Date.now() < end; await sleep(100)) {
      const value = await evaluate("window.tobboloFirstFrame");
      if (value !== undefined) return value;
    }
    return undefined;
  };
  const firstFrame = await waitFirstFrame();
  check(firstFrame !== undefined, `first frame ${firstFrame === undefined ? "never drawn" : `${Math.round(firstFrame)} ms after load`}`);
  if (firstFrame !== undefined) {
    console.log(`first-frame-ms ${Math.round(firstFrame)}`);
    await loadReferences();

    // The title, then the picker after a finger on the play button.
    await untilGame(TITLE_AT);
    await looksLike("title.png");
    const audioBefore = await evaluate(AUDIO_STATE);
    await untilGame(PLAY_AT);
    const played = await tapOut(touch, "MainScreen", [557, 201]);
    check(played !== undefined, "the play button leads on");
    const picker = await waitState(onScene("LevelScreen"), 30);
    check(picker !== undefined, "the picker comes up");
    await untilGame(played + PICKER_AT - PLAY_AT);
    await looksLike("picker.png");
    check(audioBefore === "suspended", `audio waits for the first touch (${audioBefore})`);
    const audio = await evaluate(AUDIO_STATE);
    const sounded = (await state()).audio.effects.filter((effect) => effect.start >= played).map((effect) => effect.file);
    check(audio === "running" && sounded.length > 0,
      `audio plays after the first touch (${audio}; ${sounded.join(", ") || "no effect started"})`);

    // Every activity, from its tile and back by its home button.
    let readyAt = played + PICKER_AT - PLAY_AT + 0.5;
    for (const n of ACTIVITIES) {
      const reference = JSON.parse(readFileSync(join(referenceDir, `activity-${n}.json`), "utf8"));
      const expected = reference.scene;
      const tileFile = reference.activities.find((activity) => activity.number === n).tile;
      const what = `activity ${n} (${expected})`;
      // The picker answers once its background's entrance is over.
      const pickerReady = (s) => s.scene === "LevelScreen" && s.time >= readyAt &&
        findNode(s.nodes, byFile("LS_Bg.png"))?.actions === 0;
      let now = await waitState(pickerReady, 60);
      if (!check(now !== undefined, `${what}: the picker is ready for it`)) break;
      if (PAGE_STARTS.includes(n)) {
        const turned = now.time;
        await touch(centre(findNode(now.nodes, byFile("Setting_Next.png"))));
        readyAt = turned + TILE_AFTER_PAGE;
        now = await waitState((s) => pickerReady(s) && findNode(s.nodes, byFile(tileFile))?.scaleX > 0.9, 60);
        if (!check(now !== undefined, `${what}: the next page shows its tile`)) break;
      }
      const tile = findNode(now.nodes, byFile(tileFile));
      const tapped = await tapOut(n === 1 ? click : touch, "LevelScreen", centre(tile));
      if (!check(tapped !== undefined && await waitState(onScene(expected), 30) !== undefined, `${what}: its tile opens it`)) break;
      await untilGame(tapped + PICTURE_AFTER_TAP);
      await looksLike(`activity-${n}.png`);
      // A difficulty to choose first: the easy one.
      let open = await state();
      const easy = findNode(open.nodes, byFile("Difficulty_Box_S.png"));
      if (easy) {
        await touch(centre(easy));
        open = await waitState((s) => findNode(s.nodes, (node) => node.class === "DifficultyBox")?.visible === false, 30);
        if (!check(open !== undefined, `${what}: the difficulty box takes a choice`)) break;
      }
      open = await waitState((s) => findNode(s.nodes, byFile("level.png")), 30);
      const home = await tapOut(touch, expected, centre(findNode(open.nodes, byFile("level.png"))));
      if (!check(home !== undefined && await waitState(onScene("LevelScreen"), 30) !== undefined,
        `${what}: the home button leads back to the picker`)) break;
      readyAt = home + TILE_AFTER_HOME;
    }
    console.log(`activities played in ${((Date.now() - started) / 1000).toFixed(0)} s`);

    // Settings: a key written into the stored file is read by the game
    // again after a reload.
    await evaluate(`(() => { const p = "/settings/settings.json"; const s = JSON.parse(FS.readFile(p, { encoding: "utf8" }));
      s.webSmokeProbe = 7; FS.writeFile(p, JSON.stringify(s)); Module.persistFolder(); })()`);
    await sleep(1000);
    await page("Page.reload", {});
    await sleep(500);
    const again = await waitFirstFrame();
    if (again !== undefined) console.log(`first-frame-ms-cached ${Math.round(again)}`);
    const probe = again && (await state())?.settings.webSmokeProbe;
    check(probe === 7, `settings survive a reload (${probe})`);

    // Offline: once the service worker holds the files, the page starts
    // with the server gone.
    const kept = await evaluate(`navigator.serviceWorker.ready.then(() => caches.keys()).then(async (names) =>
      names.length === 1 && (await (await caches.open(names[0])).keys()).length)`);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page("Page.reload", {});
    await sleep(500);
    const offline = await waitFirstFrame();
    check(kept > 0 && offline !== undefined,
      `plays offline from the service worker's ${kept} files (${offline === undefined ? "no frame" : `first frame ${Math.round(offline)} ms`})`);
  }
  writeFileSync(join(outDir, "console.log"), log.join("\n") + "\n");
} finally {
  await browser.close();
  if (server.listening) server.close();
  // The browser's helper processes may still be finishing their writes.
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
console.log(`${passed} passed, ${failures.length} failed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
process.exit(failures.length ? 1 : 0);
