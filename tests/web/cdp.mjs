// SPDX-License-Identifier: GPL-3.0-or-later
// A small Chrome DevTools Protocol client over --remote-debugging-pipe:
// the browser reads commands on its descriptor 3 and answers on 4, each
// message JSON ended by a NUL byte. No package beyond node itself.
import { spawn } from "node:child_process";

export function launchChromium(binary, args) {
  const child = spawn(binary, [...args, "--remote-debugging-pipe"], {
    stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
  });
  let stderr = "";
  child.stderr.on("data", (chunk) => { stderr += chunk; });
  const toBrowser = child.stdio[3];
  const fromBrowser = child.stdio[4];
  let nextId = 1;
  const waiting = new Map();
  const listeners = [];
  let pending = "";
  fromBrowser.on("data", (chunk) => {
    pending += chunk.toString("utf8");
    let end;
    while ((end = pending.indexOf("\0")) >= 0) {
      const message = JSON.parse(pending.slice(0, end));
      pending = pending.slice(end + 1);
      if (message.id && waiting.has(message.id)) {
        const { resolve, reject } = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(`${message.error.message} (${JSON.stringify(message.error.data)})`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of listeners) listener(message);
      }
    }
  });
  const exited = new Promise((resolve) => child.on("exit", resolve));
  exited.then(() => {
    for (const { reject } of waiting.values()) reject(new Error(`chromium ended:\n${stderr.slice(-2000)}`));
  });
  return {
    send(method, params = {}, sessionId = undefined) {
      const id = nextId++;
      toBrowser.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + "\0");
      return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
    },
    on(listener) { listeners.push(listener); },
    // Asks the browser to end (it then writes out its profile), and kills
    // it if it has not within a few seconds.
    async close() {
      this.send("Browser.close").catch(() => {});
      const timer = setTimeout(() => child.kill("SIGKILL"), 5000);
      await exited;
      clearTimeout(timer);
    },
  };
}

// Headless Chromium as the browser tests and the first-frame benchmark run
// it: SwiftShader's WebGL, a window of the given size, a profile of its own.
export function launchHeadless(binary, width, height, profile) {
  return launchChromium(binary, ["--headless=new", "--no-sandbox", "--no-first-run",
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", `--window-size=${width},${height}`,
    `--user-data-dir=${profile}`]);
}

// A new tab on about:blank and a function sending its commands.
export async function openTab(browser) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  return { sessionId, page: (method, params) => browser.send(method, params, sessionId) };
}
