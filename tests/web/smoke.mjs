// Loads the browser build in headless Chromium from a local static server,
// taps through the title screen, the picker and into activity 1 (a finger,
// then a mouse), and checks each screenshot against the native headless
// player's picture of the same moment; then reloads the page and checks the
// settings came back from the browser's storage, and once more with the
// server gone, from the service worker's copy. Prints the time from load
// to the first frame and exits non-zero on any failure.
//
//   node smoke.mjs PAGE-DIR REFERENCE-DIR OUT-DIR [CHROMIUM]
//
// REFERENCE-DIR holds title.png, picker.png and activity.png from
// tests/web/reference.txt played by the native player.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, writeFileSync, rmSync, existsSync } from "node:fs";
import { join, extname, normalize } from "node:path";
import { tmpdir } from "node:os";
import { launchChromium } from "./cdp.mjs";

const [pageDir, referenceDir, outDir, chromium = "chromium"] = process.argv.slice(2);
const WIDTH = 1024, HEIGHT = 768;
// Design coordinates (y up) of the taps, as in reference.txt.
const PLAY = [557, 201], TILE_1 = [268, 572];
// SDL keeps the page's audio context here; browsers hold it suspended until
// the first touch, click or key.
const AUDIO_STATE = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".png": "image/png" };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
  const file = join(pageDir, path.endsWith("/") ? path + "index.html" : path);
  if (!existsSync(file)) { response.writeHead(404).end(); return; }
  response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
  response.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/index.html`;

const profile = mkdtempSync(join(tmpdir(), "tobbolo-web-smoke-"));
const browser = launchChromium(chromium, ["--headless=new", "--no-sandbox", "--no-first-run",
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader", `--window-size=${WIDTH},${HEIGHT}`,
  `--user-data-dir=${profile}`]);
const failures = [];
let passed = 0;
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (ok) ++passed; else failures.push(what);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

try {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const page = (method, params) => browser.send(method, params, sessionId);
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
  const screenshot = async (name) => {
    const { data } = await page("Page.captureScreenshot", { format: "png" });
    writeFileSync(join(outDir, name), Buffer.from(data, "base64"));
    return data;
  };
  // Mean difference (0..255) of two pictures on a 64 x 48 grid, and the
  // spread of the first one's values (a blank canvas has none); decoded by
  // the page itself.
  const compare = (shot, reference) => evaluate(`(async () => {
    const load = (src) => new Promise((ok, fail) => { const i = new Image(); i.onload = () => ok(i); i.onerror = fail; i.src = src; });
    const grid = (image) => { const c = new OffscreenCanvas(64, 48); const g = c.getContext("2d");
      g.drawImage(image, 0, 0, 64, 48); return g.getImageData(0, 0, 64, 48).data; };
    const a = grid(await load("data:image/png;base64,${shot}"));
    const b = grid(await load("data:image/png;base64,${readFileSync(join(referenceDir, reference)).toString("base64")}"));
    let diff = 0, sum = 0, squares = 0, n = 0;
    for (let i = 0; i < a.length; i += 4) for (let k = 0; k < 3; ++k) {
      diff += Math.abs(a[i + k] - b[i + k]); sum += a[i + k]; squares += a[i + k] * a[i + k]; ++n; }
    return { diff: diff / n, spread: Math.sqrt(squares / n - (sum / n) * (sum / n)) };
  })()`);
  const closest = async (shot, expected) => {
    const scores = {};
    for (const name of ["title.png", "picker.png", "activity.png"]) scores[name] = await compare(shot, name);
    const best = Object.keys(scores).sort((a, b) => scores[a].diff - scores[b].diff)[0];
    const shown = Object.entries(scores).map(([k, v]) => `${k} ${v.diff.toFixed(1)}`).join(", ");
    check(scores[expected].spread > 20, `${expected.replace(".png", "")}: not a blank canvas (spread ${scores[expected].spread.toFixed(1)})`);
    check(best === expected, `${expected.replace(".png", "")}: closest to the native picture (${shown})`);
  };
  const waitFor = async (expression, seconds) => {
    for (let i = 0; i < seconds * 10; ++i) {
      const value = await evaluate(expression);
      if (value !== undefined && value !== null && value !== false) return value;
      await sleep(100);
    }
    return undefined;
  };

  await page("Page.navigate", { url });
  const firstFrame = await waitFor("window.tobboloFirstFrame", 30);
  check(firstFrame !== undefined, `first frame ${firstFrame === undefined ? "never drawn" : `${Math.round(firstFrame)} ms after load`}`);
  if (firstFrame !== undefined) {
    console.log(`first-frame-ms ${Math.round(firstFrame)}`);
    // The title is up after the splash. The game's clock starts with the
    // first frame but may fall behind the wall clock on a slow machine, so
    // each picture is taken a little later than the native one.
    const gameTime = async () => (await evaluate("performance.now()") - firstFrame) / 1000;
    const until = async (t) => { const now = await gameTime(); if (now < t) await sleep((t - now) * 1000); };
    await until(6);
    await closest(await screenshot("title.png"), "title.png");
    const audioBefore = await evaluate(AUDIO_STATE);
    await touch(PLAY);
    await until(10.5);
    // The play button answers once its entrance is over; on a slow first
    // visit the game's clock may still be short of that, and the finger
    // taps again, as a child would.
    for (let retry = 0; retry < 3; ++retry) {
      const shot = await screenshot("picker.png");
      if ((await compare(shot, "picker.png")).diff < (await compare(shot, "title.png")).diff) break;
      console.log("title still shown: tapping play again");
      await touch(PLAY);
      await sleep(3000);
    }
    await closest(await screenshot("picker.png"), "picker.png");
    await click(TILE_1);
    await until(15);
    await closest(await screenshot("activity.png"), "activity.png");
    check(audioBefore === "suspended", `audio waits for the first touch (${audioBefore})`);
    const audio = await evaluate(AUDIO_STATE);
    check(audio === "running", `audio plays after the first touch (${audio})`);

    // Settings: a key written into the stored file comes back after a reload.
    await evaluate(`(() => { const p = "/settings/settings.json"; const s = JSON.parse(FS.readFile(p, { encoding: "utf8" }));
      s.webSmokeProbe = 7; FS.writeFile(p, JSON.stringify(s)); Module.persistFolder(); })()`);
    await sleep(1000);
    await page("Page.reload", {});
    await sleep(500);
    const again = await waitFor("window.tobboloFirstFrame", 30);
    if (again !== undefined) console.log(`first-frame-ms-cached ${Math.round(again)}`);
    const probe = again && await evaluate(`JSON.parse(FS.readFile("/settings/settings.json", { encoding: "utf8" })).webSmokeProbe`);
    check(probe === 7, `settings survive a reload (${probe})`);

    // Offline: once the service worker holds the files, the page starts
    // with the server gone.
    const kept = await evaluate(`navigator.serviceWorker.ready.then(() => caches.keys()).then(async (names) =>
      names.length === 1 && (await (await caches.open(names[0])).keys()).length)`);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page("Page.reload", {});
    await sleep(500);
    const offline = await waitFor("window.tobboloFirstFrame", 30);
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
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
