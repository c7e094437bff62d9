// SPDX-License-Identifier: GPL-3.0-or-later
// How long the browser page takes from load to its first frame on a first
// visit, and where the time goes: each run a fresh headless Chromium with
// an empty profile (nothing cached, no service worker yet) loads the page
// from a local static server. Prints each run and the medians.
//
//   node bench/web_first_frame.mjs PAGE-DIR [RUNS] [CHROMIUM]
//
// Columns, in ms from the page's load: the assets package downloaded, the
// wasm downloaded (it compiles as it streams in), the program's start
// (main: the package unpacked, the settings read), and the first frame. Run it under `taskset` to pin the server and the browser to
// the cores of the machine being modelled.
import { mkdtempSync, rmSync } from "node:fs";
import { join } from "node:path";
import { tmpdir } from "node:os";
import { launchHeadless, openTab } from "../tests/web/cdp.mjs";
import { serveFolder } from "../tests/web/serve.mjs";

const [pageDir, runs = "7", chromium = "chromium"] = process.argv.slice(2);
const server = await serveFolder(pageDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const columns = ["assets", "wasm", "main", "first frame"];
const figures = Object.fromEntries(columns.map((name) => [name, []]));
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

console.log(["run", ...columns].join("\t"));
for (let run = 1; run <= Number(runs); ++run) {
  const profile = mkdtempSync(join(tmpdir(), "tobbolo-web-bench-"));
  const browser = launchHeadless(chromium, 1024, 768, profile);
  try {
    const { sessionId, page } = await openTab(browser);
    // The game logs how long after its start it drew the first frame.
    let sinceStart;
    browser.on((message) => {
      if (message.sessionId !== sessionId || message.method !== "Runtime.consoleAPICalled") return;
      const found = /window: first frame (\d+) ms after start/.exec(message.params.args[0]?.value ?? "");
      if (found) sinceStart = Number(found[1]);
    });
    await page("Runtime.enable");
    const evaluate = async (expression) =>
      (await page("Runtime.evaluate", { expression, returnByValue: true })).result.value;
    await page("Page.navigate", { url });
    let firstFrame;
    for (const end = Date.now() + 30000; firstFrame === undefined && Date.now() < end; await sleep(20))
      firstFrame = await evaluate("window.tobboloFirstFrame");
    if (firstFrame === undefined || sinceStart === undefined) throw new Error(`run ${run}: no first frame in 30 s`);
    const downloaded = await evaluate(`Object.fromEntries(performance.getEntriesByType("resource")
      .map((entry) => [entry.name.split("/").pop(), entry.responseEnd]))`);
    const row = { assets: downloaded["index.data"], wasm: downloaded["index.wasm"],
      main: firstFrame - sinceStart, "first frame": firstFrame };
    for (const name of columns) figures[name].push(row[name]);
    console.log([run, ...columns.map((name) => Math.round(row[name]))].join("\t"));
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}
server.close();
console.log(["median", ...columns.map((name) => Math.round(median(figures[name])))].join("\t"));
