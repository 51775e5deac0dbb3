// The layer's in-process tests on the web face, in Debian's Chromium, Firefox and
// WebKitGTK: build-web/tests/game_tests.js in its test page, with the browser's
// own input, clipboard and pixels offered to its driver (tests/driver_web.cpp)
// as window.kitDrive. Prints GoogleTest's lines and ends with the run's status.
// node tests/web/inprocess.mjs [--gtest_filter=...]   (KELMORA_BROWSERS: "chromium firefox webkit")
import { engines, launch } from "./browsers.mjs";
import { serve } from "./serve.mjs";

const root = process.env.KELMORA_WEB_BUILD || new URL("../../build-web", import.meta.url).pathname;
const args = process.argv.slice(2);
// The whole suite, with its modal windows, in one page: long enough for a busy machine.
const runLimitMs = 20 * 60 * 1000;

// What the driver asks of the browser.
function driverFor(page) {
  // Text onto or off the clipboard the way a player moves it: selected in a box
  // of the page and copied, or pasted into one, by the keyboard; the focus and the
  // selection of the box the test types into are put back afterwards.
  const throughScratch = async (text, keys) => {
    await page.evaluate((text) => {
      const keep = document.activeElement;
      window.kitKept = { el: keep, start: keep?.selectionStart, end: keep?.selectionEnd };
      const scratch = document.createElement("textarea");
      scratch.id = "kit-scratch";
      scratch.style.cssText = "position:fixed;left:0;top:0;width:10px;height:10px;opacity:0";
      document.body.appendChild(scratch);
      scratch.value = text;
      scratch.focus();
      scratch.select();
    }, text);
    await page.keyboard.down("Control");
    await page.keyboard.press(keys);
    await page.keyboard.up("Control");
    return page.evaluate(() => {
      const scratch = document.getElementById("kit-scratch");
      const value = scratch.value;
      scratch.remove();
      const { el, start, end } = window.kitKept;
      if (el) {
        el.focus({ preventScroll: true });
        if (start != null) el.setSelectionRange(start, end);
      }
      return value;
    });
  };
  return async (cmd) => {
    switch (cmd.op) {
      case "click":
        return page.mouse.click(cmd.x + 0.5, cmd.y + 0.5, { button: cmd.button });
      case "drag":
        await page.mouse.move(cmd.from[0] + 0.5, cmd.from[1] + 0.5);
        await page.mouse.down();
        await page.mouse.move(cmd.to[0] + 0.5, cmd.to[1] + 0.5, { steps: 4 });
        return page.mouse.up();
      case "key":
        for (const k of cmd.held) await page.keyboard.down(k);
        await page.keyboard.press(cmd.key);
        for (const k of cmd.held.reverse()) await page.keyboard.up(k);
        return "";
      case "type":
        return page.keyboard.type(cmd.text);
      case "shot":
        return page.screenshot({ encoding: "base64", clip: { x: cmd.x, y: cmd.y, width: cmd.width, height: cmd.height } });
      case "setClipboard":
        await throughScratch(cmd.text, "c");
        return "";
      case "clipboard":
        return throughScratch("", "v");
    }
    throw new Error("no such step: " + cmd.op);
  };
}

// The test page reaches its driver through the server's routes (game_tests_start.js).
const routes = {};
async function run(name, origin) {
  const browser = await launch(name);
  try {
    const page = await browser.newPage();
    // A laptop's screen, at one device pixel per CSS pixel: the largest boards reach below it.
    await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
    let done;
    const finished = new Promise((resolve) => (done = resolve));
    const drive = driverFor(page);
    Object.assign(routes, {
      out: (line) => console.log(`[${name}] ${line}`),
      err: (line) => console.error(`[${name}] ${line}`),
      drive: (cmd) => drive(JSON.parse(cmd)),
      done: (status) => done(Number(status)),
      failed: (message) => {
        console.error(`[${name}] page error: ${message}`);
        done(1);
      },
    });
    const query = args.map((a) => "arg=" + encodeURIComponent(a)).join("&");
    await page.goto(`${origin}/tests/game_tests.html?${query}`);
    let timer;
    const status = await Promise.race([finished,
      new Promise((resolve) => (timer = setTimeout(() => resolve("timed out"), runLimitMs)))]);
    clearTimeout(timer);
    return status;
  } finally {
    await browser.close();
  }
}

const server = await serve(root, { routes });
const origin = `http://127.0.0.1:${server.address().port}`;
let failed = false;
for (const name of engines) {
  const status = await run(name, origin);
  console.log(`[${name}] the in-process tests ended: ${status === 0 ? "passed" : "FAILED (" + status + ")"}`);
  failed ||= status !== 0;
}
server.closeAllConnections();
server.close();
process.exit(failed ? 1 : 0);
