// WebKit for the browser tests: Debian's WebKitGTK MiniBrowser driven through
// WebKitWebDriver (W3C WebDriver, over HTTP), in a virtual X server of its own,
// offered with the few page calls of puppeteer's that the tests use.
//
// The pointer is the X server's own (XTest, through xdotool), not WebDriver's:
// WebKitGTK's automation releases a right press as the left button, after which
// the browser holds the right button down for good and every later press comes
// as a chord. Real X presses reach the page as a player's do. Keys and typing go
// through WebDriver, which has no such fault.
//
// What this automation cannot do at all, each test that needs it says with its
// reason: other device pixel ratios and touch input. It reads no console of the
// page's either: the site's tests serve their pages with a watcher instead.
import { spawn, execFile } from "node:child_process";
import { createServer } from "node:net";
import { writeFile } from "node:fs/promises";
import { promisify } from "node:util";
import { crop, decode, encode } from "./png.mjs";

const miniBrowser = process.env.KELMORA_MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const elementKey = "element-6066-11e4-a52e-4f735466cecf";
const run = promisify(execFile);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// WebDriver's names of the keys the tests press by name.
const keys = {
  Control: "\uE009", Shift: "\uE008", Alt: "\uE00A", Enter: "\uE007", Escape: "\uE00C", Tab: "\uE004",
  Backspace: "\uE003", Delete: "\uE017", Insert: "\uE016", Home: "\uE011", End: "\uE010", PageUp: "\uE00E",
  PageDown: "\uE00F", ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015",
  F10: "\uE03A", Space: " ",
};
const keyValue = (k) => keys[k] ?? k;
const xButtons = { left: 1, middle: 2, right: 3 };

function freePort() {
  return new Promise((resolve) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// A process that must end with the browser; its output is kept for a failure's message.
function start(command, args, env) {
  const child = spawn(command, args, { env, stdio: ["ignore", "pipe", "pipe"] });
  child.output = "";
  for (const s of [child.stdout, child.stderr]) s.on("data", (d) => (child.output = (child.output + d).slice(-4000)));
  return child;
}

async function startDisplay() {
  const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "pipe", "ignore"] });
  const display = await new Promise((resolve, reject) => {
    let text = "";
    xvfb.stdout.on("data", (d) => {
      text += d;
      if (text.includes("\n")) resolve(":" + text.trim());
    });
    xvfb.on("exit", () => reject(new Error("Xvfb did not start")));
  });
  return { xvfb, display };
}

class WebDriver {
  constructor(base) {
    this.base = base;
  }
  async call(method, path, body) {
    const r = await fetch(this.base + path, {
      method, headers: { "content-type": "application/json; charset=utf-8" }, body: body && JSON.stringify(body),
    });
    const answer = await r.json();
    if (answer.value?.error) throw new Error(`WebDriver ${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }
}

const toWire = (a) => (a instanceof Element ? { [elementKey]: a.id } : a);

class Element {
  constructor(page, id) {
    this.page = page;
    this.id = id;
  }
  evaluate(fn, ...args) {
    return this.page.evaluate(fn, this, ...args);
  }
  async click(options = {}) {
    const r = await this.page.read((e) => {
      e.scrollIntoView({ block: "nearest", inline: "nearest" });
      const b = e.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    }, this);
    return this.page.mouse.click(r.x, r.y, options);
  }
}

class Page {
  constructor(browser, session) {
    this.browser = browser;
    this.session = session;
    this.offset = null;
    this.mouse = {
      move: (x, y, { steps = 1 } = {}) => this.moveTo(x, y, steps),
      down: ({ button = "left" } = {}) => this.button("mousedown", button),
      up: ({ button = "left" } = {}) => this.button("mouseup", button),
      click: async (x, y, { button = "left", clickCount = 1 } = {}) => {
        await this.moveTo(x, y);
        for (let i = 0; i < clickCount; i++) {
          await this.button("mousedown", button);
          await this.button("mouseup", button);
        }
      },
    };
    this.keyboard = {
      down: (k) => this.keys([{ type: "keyDown", value: keyValue(k) }]),
      up: (k) => this.keys([{ type: "keyUp", value: keyValue(k) }]),
      press: (k) => this.keys([{ type: "keyDown", value: keyValue(k) }, { type: "keyUp", value: keyValue(k) }]),
      type: (text) => this.keys([...text].flatMap((c) => [{ type: "keyDown", value: c }, { type: "keyUp", value: c }])),
    };
  }
  call(method, path, body) {
    return this.browser.driver.call(method, `/session/${this.session}${path}`, body);
  }

  // The viewport's size in CSS pixels: the window is sized so that its page has it.
  async setViewport({ width, height, deviceScaleFactor = 1, hasTouch = false }) {
    if (deviceScaleFactor !== 1 || hasTouch) throw new Error("WebKitGTK's automation sets no device pixel ratio and no touch screen");
    let rect = await this.call("POST", "/window/rect", { x: 0, y: 0, width, height });
    for (let i = 0; ; i++) {
      const [w, h] = await this.read(() => [innerWidth, innerHeight]);
      if (w === width && h === height) break;
      // The MiniBrowser's window has a least width (447 CSS pixels here).
      if (i === 3) throw new Error(`the MiniBrowser's viewport stays ${w} x ${h}, not ${width} x ${height}`);
      rect = await this.call("POST", "/window/rect", { x: 0, y: 0, width: rect.width + width - w, height: rect.height + height - h });
    }
    this.offset = null;
  }
  goto(url) {
    return this.call("POST", "/url", { url });
  }
  reload() {
    return this.call("POST", "/refresh", {});
  }
  title() {
    return this.call("GET", "/title");
  }
  async close() {
    this.closed = true;
    await this.call("DELETE", "");
  }

  // Functions run in the page as puppeteer runs them: with their arguments, a
  // promise's value awaited.
  evaluate(fn, ...args) {
    const script = typeof fn === "function" ? `return (${fn}).apply(null, arguments);` : `return (${fn});`;
    return this.call("POST", "/execute/sync", { script, args: args.map(toWire) });
  }
  // A function that only reads the page (or does what doing twice leaves as
  // once), asked again when WebKit's driver loses its answer on the way back
  // from the page, as it now and then does.
  async read(fn, ...args) {
    for (let i = 0; ; i++) {
      try {
        return await this.evaluate(fn, ...args);
      } catch (e) {
        if (!/Could not parse script result/.test(e.message) || i === 4) throw e;
      }
    }
  }
  async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.read(fn, ...args);
      if (value) return value;
      if (Date.now() > until) throw new Error(`waiting for ${String(fn).slice(0, 200)} failed: ${timeout} ms passed`);
      await sleep(polling);
    }
  }
  async waitForSelector(selector, options) {
    await this.waitForFunction((s) => document.querySelector(s) !== null, options, selector);
    return this.$(selector);
  }
  async $$(selector) {
    const found = await this.call("POST", "/elements", { using: "css selector", value: selector });
    return found.map((e) => new Element(this, e[elementKey]));
  }
  async $(selector) {
    return (await this.$$(selector))[0] ?? null;
  }
  async click(selector, options) {
    const e = await this.$(selector);
    if (!e) throw new Error(`no element ${selector}`);
    return e.click(options);
  }

  // The viewport as it shows, or a part of the page: a PNG, written to a file or
  // as base64. WebKit's screenshots end at the viewport, so a part reaching below
  // it is taken in strips, the page scrolled to each, and put together.
  async screenshot({ path, clip, encoding } = {}) {
    // WebKit's screenshot is of what was last painted: it is taken once a frame
    // has been painted since the page last changed (a window moved or shown again).
    const shot = async () => {
      await this.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(resolve));
        setTimeout(resolve, 1000);
      }));
      return decode(Buffer.from(await this.call("GET", "/screenshot"), "base64"));
    };
    let png;
    if (!clip) {
      png = encode(await shot());
    } else {
      const width = Math.round(clip.width), height = Math.round(clip.height);
      const picture = { width, height, pixels: Buffer.alloc(width * height * 4) };
      const [startX, startY, viewportHeight] = await this.read(() => [scrollX, scrollY, innerHeight]);
      const top = startY + Math.round(clip.y);  // the part's top on the page
      let done = 0;
      while (done < height) {
        const want = top + done;  // the page's row to stand at the strip's top
        const at = await this.evaluate((x, y) => (scrollTo(x, y), scrollY), startX, want);
        const rows = Math.min(height - done, viewportHeight - (want - at));
        if (rows <= 0) break;  // the page scrolls no further
        crop(await shot(), { x: clip.x, y: want - at, width, height: rows }).pixels.copy(picture.pixels, done * width * 4);
        done += rows;
      }
      picture.height = done;
      picture.pixels = picture.pixels.subarray(0, done * width * 4);
      await this.evaluate((x, y) => scrollTo(x, y), startX, startY);
      png = encode(picture);
    }
    if (path) await writeFile(path, png);
    return encoding === "base64" ? png.toString("base64") : png;
  }

  keys(actions) {
    return this.call("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }

  // Where the page's (0, 0) stands on the X screen: found from where a real
  // move of the pointer lands.
  async screenOffset() {
    if (this.offset) return this.offset;
    const rect = await this.call("GET", "/window/rect");
    await this.evaluate(() => {
      window.kitPointerAt = null;
      addEventListener("pointermove", (e) => (window.kitPointerAt = [e.screenX - e.clientX, e.screenY - e.clientY]),
        { capture: true, once: true });
    });
    const x = rect.x + (rect.width >> 1), y = rect.y + (rect.height >> 1);
    await this.browser.xdo("mousemove", "--sync", String(x), String(y));
    await this.browser.xdo("mousemove", "--sync", String(x + 1), String(y + 1));
    const [dx, dy] = await this.waitForFunction(() => window.kitPointerAt, { timeout: 10000 });
    this.offset = { dx, dy };
    return this.offset;
  }
  async moveTo(x, y, steps = 1) {
    const { dx, dy } = await this.screenOffset();
    const from = this.at ?? { x, y };
    for (let i = 1; i <= steps; i++) {
      const px = from.x + ((x - from.x) * i) / steps, py = from.y + ((y - from.y) * i) / steps;
      await this.browser.xdo("mousemove", "--sync", String(Math.floor(px) + dx), String(Math.floor(py) + dy));
    }
    this.at = { x, y };
  }
  // A button pressed or released by the X server, waited for until the page has
  // had its pointer event (a press, a release, or a chord's move).
  async button(what, name) {
    await this.screenOffset();
    const before = await this.read(() => {
      if (window.kitButtonEvents === undefined) {
        window.kitButtonEvents = 0;
        const count = (e) => (e.type !== "pointermove" || e.button >= 0) && window.kitButtonEvents++;
        for (const t of ["pointerdown", "pointerup", "pointermove"]) addEventListener(t, count, true);
      }
      return window.kitButtonEvents;
    });
    await this.browser.xdo(what, String(xButtons[name]));
    await this.waitForFunction((n) => window.kitButtonEvents > n, { timeout: 10000 }, before);
  }
}

export async function launchWebKit() {
  const { xvfb, display } = await startDisplay();
  // Painted by the processor alone: with the virtual X server's software GPU as
  // well, text painted at different times can differ by a level of grey, and
  // two screenshots of the same page would not be equal.
  const env = { ...process.env, DISPLAY: display, WEBKIT_SKIA_ENABLE_CPU_RENDERING: "1" };
  delete env.WAYLAND_DISPLAY;
  // A window manager, so that the browser's window takes the keyboard focus as on a desktop.
  const wm = start("openbox", [], env);
  const port = await freePort();
  const webDriver = start("WebKitWebDriver", [`--port=${port}`], env);
  const driver = new WebDriver(`http://127.0.0.1:${port}`);
  for (let i = 0; ; i++) {
    try {
      if ((await driver.call("GET", "/status")).ready) break;
    } catch (e) {
      if (i > 100) throw new Error(`WebKitWebDriver did not start: ${webDriver.output}`);
    }
    await sleep(100);
  }
  return {
    name: "webkit",
    driver,
    xdo: (...args) => run("xdotool", args, { env }),
    // One page at a time: WebKitWebDriver holds one session, so a new page ends
    // the one before it, should a failed test have left it open.
    async newPage() {
      if (this.page && !this.page.closed) await this.page.close().catch(() => {});
      const { sessionId } = await driver.call("POST", "/session", {
        capabilities: { alwaysMatch: { browserName: "MiniBrowser",
          "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] } } },
      });
      const page = new Page(this, sessionId);
      this.page = page;
      await page.setViewport({ width: 800, height: 600 });
      return page;
    },
    async close() {
      for (const child of [webDriver, wm, xvfb]) child.kill();
    },
  };
}
