// The web site end to end, in the three engines: Debian's Chromium and Firefox
// through puppeteer-core, WebKitGTK through its WebDriver (webkit.mjs): the real
// program in the real page, real presses and keys.
// node --test tests/web/site.test.mjs   (KELMORA_SITE: the site's folder;
// KELMORA_BROWSERS: "chromium firefox webkit" by default)
import { after, before, describe, test as nodeTest } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { mkdir } from "node:fs/promises";
import { createRequire } from "node:module";
import { join } from "node:path";
import { engines, launch } from "./browsers.mjs";
import { decode } from "./png.mjs";
import { serve as serveFolder } from "./serve.mjs";
import { failedInstallRun, outOfOrderRun, twoBuilds, updateRun } from "./updates.mjs";

const site = process.env.KELMORA_SITE || new URL("../../build-web/site", import.meta.url).pathname;
const shots = process.env.KELMORA_SHOTS || new URL("../../build-web/shots", import.meta.url).pathname;
const serve = () => serveFolder(site);
// axe-core, at the version the lock file pins, served to the pages it checks from their own
// origin (their policy lets in scripts of the site's origin).
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
// Each case's own time limit, in its options: Node 18, Debian 12's, has no --test-timeout.
const limit = 180000;
const test = (name, options, fn) =>
  fn ? nodeTest(name, { timeout: limit, ...options }, fn) : nodeTest(name, { timeout: limit }, options);
let builds; // the two builds of the update tests, made once

// What WebKitGTK's automation cannot do here, for the tests that need it.
const webkitCannot = {
  ratio: "WebKitGTK's WebDriver sets no device pixel ratio (the X server's screen has one scale)",
  touch: "WebKitGTK's WebDriver has no touch input and Xvfb no touch screen",
};

for (const name of engines) {
  describe(name, () => {
    const webkit = name === "webkit";
    let server, origin, browser;
    before(async () => {
      // WebKit's automation does not read the page's console: the pages carry a watcher of their own.
      server = await serveFolder(site, { watch: webkit, extra: { "/kit-axe.js": axeSource } });
      origin = `http://127.0.0.1:${server.address().port}`;
      browser = await launch(name);
    });
    after(async () => {
      server?.closeAllConnections();
      server?.close();
      await browser?.close();
    });

    // A fresh page at the game, with what it reported and asked for.
    async function open(viewport = { width: 800, height: 600 }) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      const seen = { errors: [], requests: [] };
      if (!webkit) {
        page.on("console", (m) => m.type() === "error" && seen.errors.push(m.text()));
        page.on("pageerror", (e) => seen.errors.push(e.message));
        page.on("request", (r) => seen.requests.push(r.url()));
        // What the page's security policy blocks is an error of the page's.
        await page.evaluateOnNewDocument(() => document.addEventListener("securitypolicyviolation",
          (e) => console.error(`blocked by the security policy: ${e.violatedDirective} ${e.blockedURI}`)));
      }
      await page.goto(origin + "/index.html");
      await page.waitForFunction(() => document.querySelector(".kit-window:not([hidden])") && document.title);
      if (webkit) {
        // The page's own record: its watcher's errors and the files it fetched.
        Object.assign(seen, await page.evaluate(() => ({ errors: window.kitSeen,
          requests: performance.getEntriesByType("resource").map((e) => e.name) })));
      }
      return { page, seen };
    }
    const windows = (page) => page.evaluate(() => [...document.querySelectorAll(".kit-window:not([hidden])")].map((w) => {
      const r = w.getBoundingClientRect();
      const c = w.querySelector(".kit-client")?.getBoundingClientRect();
      return { title: w.querySelector(".kit-title").textContent, left: r.left, top: r.top, width: r.width,
        height: r.height, client: c && { left: c.left, top: c.top, width: c.width, height: c.height } };
    }));
    // Chooses an item of the menu bar by the captions on the way.
    async function choose(page, top, item) {
      const tops = await page.$$(".kit-window .kit-top");
      for (const t of tops) if ((await t.evaluate((e) => e.textContent)) === top) await t.click();
      const items = await page.$$(".kit-menu:not([hidden]) .kit-item");
      for (const i of items) if ((await i.evaluate((e) => e.querySelector(".kit-label-text").textContent)) === item) return i.click();
      assert.fail(`no item "${item}" under "${top}"`);
    }
    const label = (page, n) => page.evaluate((n) => document.querySelectorAll(".kit-window .kit-label")[n].textContent, n);
    // The board's kept copy, which the page shows: its size and its RGBA pixels.
    const board = (page) => page.evaluate(() => {
      const c = document.querySelector(".kit-window .kit-kept");
      const source = c.kitSource;
      if (c.hidden || !source) return null;
      const image = source.getContext("2d").getImageData(0, 0, source.width, source.height);
      return { width: image.width, height: image.height, top: parseInt(c.style.top), pixels: Array.from(image.data) };
    });
    const cell = (b, x, y, size = 20) => {
      const out = [];
      for (let j = 0; j < size; j++)
        for (let i = 0; i < size; i++) {
          const p = ((y * size + j) * b.width + x * size + i) * 4;
          out.push(b.pixels.slice(p, p + 3).join(","));
        }
      return out.join(" ");
    };
    async function pressCell(page, x, y, button = "left") {
      const c = (await windows(page))[0].client;
      await page.mouse.click(c.left + x * 20 + 10, c.top + 39 + y * 20 + 10, { button });
    }
    // Types into the settings dialog's first box, in place of what it holds.
    async function typeInFirstBox(page, text) {
      const edit = await page.$(".kit-window:not([hidden]) .kit-edit");
      await edit.click({ clickCount: 3 });
      await page.keyboard.down("Control");
      await page.keyboard.press("a");
      await page.keyboard.up("Control");
      await page.keyboard.type(text);
    }
    // Opens the cells of a 9 x 9 board one by one until one is a mine, drawn on red; the board then.
    async function playToBlast(page) {
      const blastAt = (b) => {
        for (let y = 0; y < 9; y++)
          for (let x = 0; x < 9; x++) {
            const p = ((y * 20 + 1) * b.width + x * 20 + 1) * 4;
            if (b.pixels[p] === 255 && b.pixels[p + 1] === 0 && b.pixels[p + 2] === 0) return true;
          }
        return false;
      };
      for (let i = 0; i < 81; i++) {
        await pressCell(page, i % 9, Math.floor(i / 9));
        await page.waitForFunction(() => KIT.queue.length === 0);
        const b = await board(page);
        if (blastAt(b)) return b;
      }
      assert.fail("no cell blasted");
    }
    // A picture of the page for the reader, taken where the test has just judged what it shows.
  async function picture(page, what) {
    await mkdir(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `${name}-${what}.png`) });
  }
  const openDialogs = (page) => page.evaluate(() => document.querySelectorAll(".kit-window:not([hidden])").length);

    test("loads with no console error, no request to another origin, and its style and scripts in itself", async () => {
      const { page, seen } = await open();
      assert.equal(await page.title(), "Kelmora Сапёр");
      assert.deepEqual(seen.errors, []);
      assert.deepEqual(seen.requests.filter((u) => new URL(u).origin !== origin), []);
      // The page carries its style and scripts, let in by their hashes alone
      // (WebKit's page also loads the server's watcher, which is not the site's).
      const sites = seen.requests.map((u) => new URL(u).pathname).filter((p) => p !== "/sw.js" && p !== "/kit-watch.js");
      assert.deepEqual(sites.filter((p) => /\.(js|css)$/.test(p)), []);
      const policy = await page.evaluate(() => document.querySelector("meta[http-equiv=Content-Security-Policy]").content);
      assert.doesNotMatch(policy, /unsafe-inline/);
      assert.equal(policy.match(/'sha256-[A-Za-z0-9+/]{43}='/g)?.length, 5, policy);  // four scripts, one style
      await page.close();
    });

    test("a host that sends the program's code under another type starts it all the same", async () => {
      // The page compiles the code as it streams in, which takes only
      // application/wasm; from elsewhere it is made from the code's bytes.
      const other = await serveFolder(site, { watch: webkit, sent: { ".wasm": "application/octet-stream" } });
      const page = await browser.newPage();
      const errors = [];
      if (!webkit) page.on("pageerror", (e) => errors.push(e.message));
      try {
        await page.goto(`http://127.0.0.1:${other.address().port}/index.html`);
        await page.waitForFunction(() => document.querySelector(".kit-window:not([hidden])") && document.title);
        assert.equal(await page.title(), "Kelmora Сапёр");
        assert.deepEqual(webkit ? await page.evaluate(() => window.kitSeen) : errors, []);
      } finally {
        await page.close();
        other.closeAllConnections();
        other.close();
      }
    });

    test("the start window stands centred in two viewports, nothing drawn under the panel", async () => {
      for (const viewport of [{ width: 800, height: 600 }, { width: 1200, height: 700 }]) {
        const { page } = await open(viewport);
        const [w] = await windows(page);
        assert.equal(w.client.width, 231);
        assert.equal(w.client.height, 292);
        assert.equal(w.left, Math.floor((viewport.width - w.width) / 2));
        assert.equal(w.top, Math.floor((viewport.height - w.height) / 2));
        assert.equal(await board(page), null, "no board before the first game");
        assert.equal(await label(page, 0), "000");
        await page.close();
      }
    });

    test("a new game: the board's size, centred, every closed cell alike", async () => {
      const { page } = await open({ width: 1000, height: 700 });
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      const [w] = await windows(page);
      assert.equal(w.client.width, 180);
      assert.equal(w.client.height, 219);
      assert.equal(w.left, Math.floor((1000 - w.width) / 2));
      const b = await board(page);
      assert.equal(b.width, 180);
      assert.equal(b.height, 180);
      assert.equal(b.top, 39);
      const first = cell(b, 0, 0);
      for (let y = 0; y < 9; y++) for (let x = 0; x < 9; x++) assert.equal(cell(b, x, y), first, `cell ${x + 1}, ${y + 1}`);
      assert.equal(await label(page, 0), "13");
      await page.close();
    });

    test("presses: a flag and the counter, a second flag press, an opening, nothing after a blast", async () => {
      const { page } = await open();
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      const closed = cell(await board(page), 0, 0);
      await pressCell(page, 0, 0, "right");
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "12");
      assert.notEqual(cell(await board(page), 0, 0), closed, "the flag is drawn");
      await pressCell(page, 0, 0, "right");
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "13");
      await pressCell(page, 0, 0, "middle");
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "12");
      await pressCell(page, 0, 0, "right");
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "13");
      // Open cells one by one until one is a mine: after the blast no press changes the board.
      const blasted = await playToBlast(page);
    await picture(page, "game");
      await pressCell(page, 8, 8, "right");
      await pressCell(page, 4, 4);
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.deepEqual((await board(page)).pixels, blasted.pixels, "a press after the blast changed the board");
      await page.close();
    });

    test("a double click arrives as the second press", async () => {
      const { page } = await open();
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      const c = (await windows(page))[0].client;
      // Two right presses as one double click: a flag set and taken again.
      await page.mouse.move(c.left + 170, c.top + 39 + 170);
      for (const clickCount of [1, 2]) {
        await page.mouse.down({ button: "right", clickCount });
        await page.mouse.up({ button: "right", clickCount });
      }
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.equal(await label(page, 0), "13", "the second press of the pair took the flag back");
      await page.mouse.click(c.left + 170, c.top + 39 + 170, { button: "right" });
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "12");
      await page.close();
    });

    // A press of a second button while another is held comes to the page as a
    // move with new buttons, not as a press of its own; the board takes it as a press.
    test("a chord: a right press while the middle button is held flags a second cell", async () => {
      const { page } = await open();
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      const c = (await windows(page))[0].client;
      const b = await board(page);
      const closed = [cell(b, 2, 2), cell(b, 6, 2)];
      await page.mouse.move(c.left + 2 * 20 + 10, c.top + 39 + 2 * 20 + 10);
      await page.mouse.down({ button: "middle" });
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "12");
      await page.mouse.move(c.left + 6 * 20 + 10, c.top + 39 + 2 * 20 + 10, { steps: 4 });
      await page.mouse.down({ button: "right" });
      await page.mouse.up({ button: "right" });
      await page.mouse.up({ button: "middle" });
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.equal(await label(page, 0), "11", "the chorded press did not flag its cell");
      const now = await board(page);
      assert.notEqual(cell(now, 2, 2), closed[0], "the first flag is drawn");
      assert.notEqual(cell(now, 6, 2), closed[1], "the second flag is drawn");
      await page.close();
    });

    test("every preset through the menus, with its radio mark", async () => {
      const { page } = await open({ width: 1200, height: 1000 });
      for (const [item, side] of [["Средняя", 20], ["Большая", 40], ["Маленькая", 9]]) {
        await choose(page, "Доска", item);
        await page.waitForFunction((w) => document.querySelector(".kit-client").style.width === w + "px", {}, side * 20);
        const checked = await page.evaluate(() => [...document.querySelectorAll(".kit-menu .kit-item")]
          .filter((i) => i.getAttribute("aria-checked") === "true").map((i) => i.querySelector(".kit-label-text").textContent));
        assert.ok(checked.includes(item), `${item} checked: ${checked}`);
        for (const other of ["Маленькая", "Средняя", "Большая"].filter((o) => o !== item)) assert.ok(!checked.includes(other));
      }
      await page.close();
    });

    test("the dialog: hexadecimal, a hostile text's exact error box, Enter and Escape", async () => {
      const { page } = await open({ width: 1000, height: 900 });
      const fill = async (text, key) => {
        await choose(page, "Доска", "Настроить");
        await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
        await typeInFirstBox(page, text);
        await page.keyboard.press(key);
      };
      await fill("$14", "Enter");
      await page.waitForFunction(() => document.querySelector(".kit-client").style.width === "400px");
      await fill("77", "Escape");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      assert.equal(await page.evaluate(() => document.querySelector(".kit-client").style.width), "400px");
      await fill("1e3", "Enter");
      await page.waitForSelector(".kit-box");
      assert.equal(await page.evaluate(() => document.querySelector(".kit-box-text").textContent),
        "'1e3' is not a valid integer value.");
      assert.equal(await page.evaluate(() => document.querySelector(".kit-box .kit-title").textContent), "Kelmora Сапёр");
      await picture(page, "error-box");
      // Ctrl+C copies the caption and the whole message, as on the desktop.
      await page.evaluate(() => window.addEventListener("copy", (e) => (window.copied = e.clipboardData.getData("text/plain"))));
      await page.keyboard.down("Control");
      await page.keyboard.press("c");
      await page.keyboard.up("Control");
      await page.waitForFunction(() => window.copied !== undefined, { timeout: 5000 });
      assert.equal(await page.evaluate(() => window.copied), "Kelmora Сапёр\n'1e3' is not a valid integer value.");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.querySelector(".kit-box"));
      await page.close();
    });

    test("the menu bar by the keyboard: F10 or Alt, the arrows, Enter and Escape", async () => {
      const { page } = await open({ width: 1000, height: 900 });
      const selected = () => page.evaluate(() => [...document.querySelectorAll(".kit-selected")]
        .map((e) => (e.querySelector(".kit-label-text") || e).textContent));
      const menuOpen = () => page.evaluate(() => !!document.querySelector(".kit-menu:not([hidden])"));
      for (const key of ["F10", "ArrowRight", "ArrowDown", "ArrowDown", "Enter"]) await page.keyboard.press(key);
      await page.waitForFunction(() => document.querySelector(".kit-client").style.width === "400px");
      assert.deepEqual(await selected(), [], "the bar is left once an item is chosen");
      // Alt alone; Left from the first title wraps to the last; Escape closes the menu, then leaves the bar.
      await page.keyboard.press("Alt");
      assert.deepEqual(await selected(), ["Игра"]);
      await page.keyboard.press("ArrowLeft");
      await page.keyboard.press("ArrowDown");
      assert.deepEqual(await selected(), ["Об игре"]);
      assert.ok(await menuOpen());
      await page.keyboard.press("Escape");
      assert.ok(!(await menuOpen()));
      assert.deepEqual(await selected(), ["Справка"]);
      await page.keyboard.press("Escape");
      assert.deepEqual(await selected(), []);
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.equal(await openDialogs(page), 1, "Enter after the bar was left opened something");
      // A menu opened by a press takes the keys too: Up selects its last item.
      const tops = await page.$$(".kit-window .kit-top");
      for (const t of tops) if ((await t.evaluate((e) => e.textContent)) === "Доска") await t.click();
      await page.keyboard.press("ArrowUp");
      assert.deepEqual(await selected(), ["Настроить"]);
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      await page.close();
    });

    test("the error box keeps the keyboard: Tab and a press beside it leave its button focused", async () => {
      const { page } = await open({ width: 1000, height: 900 });
      const okFocused = () => page.evaluate(() => document.activeElement === document.querySelector(".kit-box .kit-button"));
      for (const closing of ["Enter", "Escape"]) {
        await choose(page, "Доска", "Настроить");
        await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
        await (await page.$(".kit-window:not([hidden]) .kit-edit")).click();
        await page.keyboard.down("Control");
        await page.keyboard.press("a");
        await page.keyboard.up("Control");
        await page.keyboard.type("abc");
        await page.keyboard.press("Enter");
        await page.waitForSelector(".kit-box");
        assert.ok(await okFocused(), "the box opens with its button focused");
        await page.keyboard.press("Tab");
        assert.ok(await okFocused(), "Tab left the box's button");
        await page.mouse.click(5, 5);
        assert.ok(await okFocused(), "a press beside the box took the focus");
        await page.keyboard.press(closing);
        await page.waitForFunction(() => !document.querySelector(".kit-box"));
        await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      }
      await page.close();
    });

    test("the About box: Escape leaves it open, Enter closes it", async () => {
      const { page } = await open();
      await choose(page, "Справка", "Об игре");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      await page.keyboard.press("Escape");
      // The program has taken every event of the page once its queue is empty.
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.equal(await openDialogs(page), 2, "Escape closed the About box");
      await picture(page, "about");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      assert.equal(await openDialogs(page), 1);
      await page.close();
    });

    test("a viewport that changes keeps the windows in sight", async () => {
      // Sizes that WebKit's MiniBrowser can take too: its window is at least 447 pixels wide.
      const { page } = await open({ width: 480, height: 844 });
      // Centred in the viewport the page has, with its scroll bars if it has any.
      const viewport = () => page.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);
      const centred = (w, [vw, vh]) => w.left === Math.max(Math.floor((vw - w.width) / 2), 0) &&
        w.top === Math.max(Math.floor((vh - w.height) / 2), 0);
      const settled = (test) => page.waitForFunction(() => KIT.queue.length === 0).then(() => windows(page)).then(test);
      // A viewport's change reaches the page's resize handler a little after the
      // window's size changes: the main window is judged once it has had the time
      // to be centred in the new viewport, and fails the test if it never is.
      const centredIn = async (width, height) => {
        await page.waitForFunction((w) => innerWidth === w, {}, width);
        const end = Date.now() + 10000;
        while (!(await settled(async ([w]) => centred(w, await viewport()))))
          if (Date.now() > end)
            assert.fail(`the main window was not centred in ${width} x ${height}: ` +
              JSON.stringify([await viewport(), await windows(page)]));
      };
      // A phone turned: the main window, which the program centred, is centred again.
      await page.setViewport({ width: 844, height: 480 });
      await centredIn(844, 480);
      // The dialog, moved by the player towards the bottom right, then a small viewport;
      // pressed only once the main window stands centred in the new one.
      await page.setViewport({ width: 1000, height: 900 });
      await centredIn(1000, 900);
      await choose(page, "Доска", "Настроить");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      const [, d] = await windows(page);
      await page.mouse.move(d.left + 60, d.top + 8);
      await page.mouse.down();
      await page.mouse.move(d.left + 60 + 300, d.top + 8 + 250, { steps: 5 });
      await page.mouse.up();
      await page.waitForFunction(() => KIT.queue.length === 0);
      const moved = (await windows(page))[1];
      assert.equal(moved.left, d.left + 300, "the drag moved the dialog");
      await page.setViewport({ width: 480, height: 400 });
      await centredIn(480, 400);
      const [main, dialog] = await windows(page);
      const [vw, vh] = await viewport();
      assert.ok(centred(main, [vw, vh]), "the main window is centred again");
      assert.equal(dialog.left, Math.max(vw - dialog.width, 0), "the dialog came back the least way");
      assert.equal(dialog.top, Math.max(vh - dialog.height, 0));
      // The program learnt where it stands: closed and opened again, it comes back there.
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      await choose(page, "Доска", "Настроить");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      const again = (await windows(page))[1];
      assert.deepEqual([again.left, again.top], [dialog.left, dialog.top]);
      await page.keyboard.press("Escape");
      await page.close();
    });

    test("the timer keeps to the clock when a hidden tab comes back", async () => {
      const { page } = await open();
      await page.click(".kit-speed");
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[1].textContent === "1");
      // Two minutes pass with no timer run, as in a tab the browser put to sleep; then the tab shows again.
      await page.evaluate(() => {
        const real = performance.now.bind(performance);
        performance.now = () => real() + 120000;
        document.dispatchEvent(new Event("visibilitychange"));
      });
      await page.waitForFunction(() => KIT.queue.length === 0);
      const seconds = Number(await label(page, 1));
      assert.ok(seconds >= 121 && seconds <= 125, `${seconds} seconds shown`);
      await page.close();
    });

    test("installs as an app and plays offline: a reload with the server stopped", async () => {
      const own = await serve();
      const at = `http://127.0.0.1:${own.address().port}`;
      const page = await browser.newPage();
      try {
        await page.goto(at + "/index.html");
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
        const manifest = await page.evaluate(async () => {
          const link = document.querySelector("link[rel=manifest]");
          return (await fetch(link.href)).json();
        });
        assert.equal(manifest.start_url, "./");
        assert.ok(manifest.icons.some((i) => i.sizes === "512x512"));
        own.closeAllConnections();
        await new Promise((resolve) => own.close(resolve));
        await page.reload();
        await page.waitForFunction(() => document.querySelector(".kit-window:not([hidden])") && document.title);
        // The page's own read of the kept files finds its code, as a type the
        // browser compiles as it streams (the start takes it when it comes first).
        assert.equal(await page.evaluate(async () =>
          (await caches.match(kitStart.url, { ignoreVary: true }))?.headers.get("content-type")), "application/wasm");
        await page.click(".kit-speed");
        await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      } finally {
        own.closeAllConnections();
        own.close();
        await page.close();
      }
    });

    // A few runs here; bench/web_updates.mjs makes many.
    test("a new build over an installed one: no page mixes them, the next navigation shows it", async () => {
      builds ??= await twoBuilds();
      for (let run = 0; run < 3; run++) await updateRun(browser, builds, { webkit });
    });

    test("a new build's page and worker published before its files: the installed build plays, whole, until they are there", async () => {
      builds ??= await twoBuilds();
      await outOfOrderRun(browser, builds, { webkit });
    });

    test("a first visit that misses a file installs nothing and reports nothing; the next one installs", async () => {
      builds ??= await twoBuilds();
      assert.deepEqual(await failedInstallRun(browser, builds, { webkit }), []);
    });

    test("touch: a tap opens, a long press flags, a swipe presses nothing", { skip: webkit && webkitCannot.touch }, async () => {
      const { page } = await open({ width: 800, height: 600, hasTouch: true });
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      const c = (await windows(page))[0].client;
      // The screen point of a client pixel: a touch screen may show the windows scaled.
      const scale = await page.evaluate(() => KIT.scale);
      const at = (x, y) => [c.left + x * scale, c.top + y * scale];
      const closed = cell(await board(page), 4, 4);
      // Held until the flag is counted: the press is a right one once half a second has passed.
      await page.touchscreen.touchStart(...at(4 * 20 + 10, 39 + 4 * 20 + 10));
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "12", { timeout: 5000 });
      await page.touchscreen.touchEnd();
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.equal(await label(page, 0), "12", "the lift after a long press is no press of its own");
      // A tap on another cell: a left press, which opens it (or blasts it): the cell changes, no flag.
      const before = cell(await board(page), 0, 8);
      await page.touchscreen.tap(...at(10, 39 + 8 * 20 + 10));
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.notEqual(cell(await board(page), 0, 8), before, "the tap did not open the cell");
      assert.equal(await label(page, 0), "12");
      assert.notEqual(cell(await board(page), 4, 4), closed, "the flag is drawn");
      // A swipe that starts on a cell is no press: the board stays as it was.
      const swiped = await board(page);
      await page.touchscreen.touchStart(...at(2 * 20 + 10, 39 + 2 * 20 + 10));
      await page.touchscreen.touchMove(...at(2 * 20 + 10, 39 + 2 * 20 + 110));
      await page.touchscreen.touchEnd();
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.deepEqual((await board(page)).pixels, swiped.pixels, "the swipe pressed a cell");
      assert.equal(await label(page, 0), "12");
      await page.close();
    });

    // On a touch screen the windows are shown at the largest whole scale at which
    // the main window fits, each bitmap pixel a sharp square, text drawn larger,
    // presses mapped back to the bitmap's pixels; a mouse keeps the scale at 1.
    test("a touch screen shows the windows at the largest whole scale that fits", { skip: webkit && webkitCannot.touch }, async () => {
      const own = name === "firefox" ? await launch(name, { coarse: true }) : browser;
      const page = await own.newPage();
      try {
        const phone = (width, height) => page.setViewport({ width, height, hasTouch: true, isMobile: name === "chromium" });
        const kept = () => page.evaluate(() => {
          const k = document.querySelector(".kit-kept");
          const r = k.getBoundingClientRect();
          return { left: r.left, top: r.top, width: r.width, backing: k.width };
        });
        await phone(390, 844);
        await page.goto(origin + "/index.html");
        await page.waitForFunction(() => document.querySelector(".kit-window:not([hidden])") && document.title);
        await page.click(".kit-speed");
        await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
        const k = await kept();
        assert.equal(k.width, 360, "a 9 x 9 board on a 390 x 844 phone is shown at 2x");
        assert.equal(k.backing, 360, "its backing store has a pixel for each screen pixel");
        const [w] = await windows(page);
        assert.ok(w.left >= 0 && w.left + w.width <= 390 && Math.abs(w.left - (390 - w.width) / 2) <= 2, JSON.stringify(w));
        const text = await page.evaluate(() => {
          const l = document.querySelector(".kit-window .kit-label");
          return [l.getBoundingClientRect().height, l.kitBox.height, parseFloat(getComputedStyle(l).fontSize), l.kitFont];
        });
        // Against the height and the font the program gave it.
        assert.equal(text[0], 2 * text[1], "the counter is laid out at twice its size");
        assert.equal(text[2], 2 * parseFloat(text[3]), "the counter's text is drawn at twice its size");
        // Each bitmap pixel a 2 x 2 square of screen pixels.
        const b = await board(page);
        const shot = decode(Buffer.from(await page.screenshot({ encoding: "base64",
          clip: { x: k.left, y: k.top, width: 40, height: 40 } }), "base64"));
        for (let y = 0; y < 40; y++)
          for (let x = 0; x < 40; x++) {
            const p = (y * shot.width + x) * 4, q = (Math.floor(y / 2) * b.width + Math.floor(x / 2)) * 4;
            assert.equal(shot.pixels.subarray(p, p + 3).join(","), b.pixels.slice(q, q + 3).join(","), `screen pixel ${x}, ${y}`);
          }
        await picture(page, "phone-9-portrait");
        // A long press on cell 3, 2 where the scaled board shows it flags that cell.
        const before = await board(page);
        await page.touchscreen.touchStart(k.left + (2 * 20 + 10) * 2, k.top + (1 * 20 + 10) * 2);
        await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "12", { timeout: 5000 });
        await page.touchscreen.touchEnd();
        const flagged = await board(page);
        assert.notEqual(cell(flagged, 2, 1), cell(before, 2, 1), "the flag is on cell 3, 2");
        assert.equal(cell(flagged, 1, 1), cell(before, 1, 1));
        // Turned: the window no longer fits at 2x.
        await phone(844, 390);
        await page.waitForFunction(() => KIT.scale === 1);
        assert.equal((await kept()).width, 180);
        await picture(page, "phone-9-landscape");
        await choose(page, "Доска", "Большая");
        await page.waitForFunction(() => document.querySelector(".kit-kept").style.width === "800px");
        await picture(page, "phone-40-landscape");
        await phone(390, 844);
        await page.waitForFunction(() => KIT.queue.length === 0);
        assert.equal(await page.evaluate(() => KIT.scale), 1, "a 40 x 40 board fits no phone at 2x");
        await picture(page, "phone-40-portrait");
        // A mouse keeps the scale at 1 on the same screen.
        const fine = await browser.newPage();
        await fine.setViewport({ width: 390, height: 844 });
        await fine.goto(origin + "/index.html");
        await fine.waitForFunction(() => document.querySelector(".kit-window:not([hidden])") && document.title);
        assert.equal(await fine.evaluate(() => KIT.scale), 1);
        await fine.close();
      } finally {
        await page.close();
        if (own !== browser) await own.close();
      }
    });

    // At every ratio each screen pixel inside the board shows one of the bitmap
    // pixels it stands over, never a blend of them. The page's picture is taken
    // whole, so that its pixels are the screen's from the viewport's corner;
    // where the board's corner falls between two screen pixels, the browser
    // may put it on either.
    for (const ratio of [0.5, 0.67, 1, 1.5, 2, 3]) {
      test(`sharp cells at a device pixel ratio of ${ratio}`, { skip: webkit && ratio !== 1 && webkitCannot.ratio }, async () => {
        const { page } = await open({ width: 800, height: 600, deviceScaleFactor: ratio });
        await page.click(".kit-speed");
        await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
        const b = await board(page);
        const kept = await page.evaluate(() => {
          const k = document.querySelector(".kit-kept");
          const r = k.getBoundingClientRect();
          return { width: k.width, left: r.left * devicePixelRatio, top: r.top * devicePixelRatio };
        });
        assert.equal(kept.width, Math.round(b.width * ratio), "the backing store is in device pixels");
        const shot = decode(Buffer.from(await page.screenshot({ encoding: "base64" }), "base64"));
        assert.equal(shot.width, Math.round(800 * ratio));
        const source = (x, y) => b.pixels.slice((y * b.width + x) * 4, (y * b.width + x) * 4 + 3).join(",");
        // The bitmap pixels (of the first 40 x 40) that screen pixel `at` spans
        // along one axis, the board's corner at screen pixel `corner`; none
        // where it crosses the edge.
        const spans = (at, corner) => {
          const from = (at - corner) / ratio, to = (at + 1 - corner) / ratio;
          if (from < -1e-6 || to > 40) return [];
          const out = [];
          for (let i = Math.max(Math.floor(from + 1e-6), 0); i < to - 1e-6; i++) out.push(i);
          return out;
        };
        const judge = (cx, cy) => {
          let judged = 0;
          for (let y = Math.floor(cy); y < cy + 40 * ratio; y++)
            for (let x = Math.floor(cx); x < cx + 40 * ratio; x++) {
              const xs = spans(x, cx), ys = spans(y, cy);
              if (!xs.length || !ys.length) continue;
              const p = (y * shot.width + x) * 4;
              const seen = [...shot.pixels.subarray(p, p + 3)].join(",");
              const allowed = xs.flatMap((sx) => ys.map((sy) => source(sx, sy)));
              if (!allowed.includes(seen)) return `screen pixel ${x}, ${y} is ${seen}, not one of ${allowed}`;
              judged++;
            }
          return judged >= (40 * ratio - 2) ** 2 ? null : `only ${judged} screen pixels judged`;
        };
        const corners = (at) => [...new Set([at, Math.floor(at), Math.ceil(at)])];
        const faults = corners(kept.left).flatMap((cx) => corners(kept.top).map((cy) => judge(cx, cy)));
        assert.ok(faults.includes(null), faults.join("; "));
        await page.close();
      });
    }

    // Phones' browsers, WebKit's on iOS above all, zoom at a double tap, select
    // text and flash at a long press unless the page says otherwise. (The callout
    // of iOS, -webkit-touch-callout, exists in no engine tested here.)
    test("a touch over the windows neither zooms nor selects nor flashes", async () => {
      const { page } = await open();
      await choose(page, "Доска", "Настроить");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      const style = await page.evaluate(() => {
        const of = (selector) => {
          const s = getComputedStyle(document.querySelector(selector));
          return { touch: s.touchAction, select: s.webkitUserSelect || s.userSelect, flash: s.webkitTapHighlightColor };
        };
        return { window: of(".kit-window"), button: of(".kit-window:not([hidden]) .kit-button"),
          board: of(".kit-client"), edit: of(".kit-window:not([hidden]) .kit-edit") };
      });
      // What a touch may do is the same for all that a window holds: the browser takes the window's.
      assert.equal(style.window.touch, "manipulation");
      assert.equal(style.board.touch, "manipulation", "a swipe over the board scrolls, two fingers zoom");
      assert.equal(style.window.select, "none");
      assert.equal(style.edit.select, "text", "a typed value can still be selected");
      // Firefox has no tap flash to turn off.
      if (name !== "firefox") assert.equal(style.button.flash, "rgba(0, 0, 0, 0)");
      await page.keyboard.press("Escape");
      await page.close();
    });

    test("nothing behind an open dialog takes a press", async () => {
      const { page } = await open({ width: 1000, height: 900 });
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      const before = await board(page);
      await choose(page, "Доска", "Настроить");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      // A cell of the last row, below the dialog, which stands centred over the main window.
      const c = (await windows(page))[0].client;
      const [dialog] = (await windows(page)).slice(1);
      assert.equal(dialog.title, "Настроить доску");
      assert.equal(dialog.left, Math.floor((1000 - dialog.width) / 2));
      await picture(page, "dialog");
      const y = c.top + 39 + 8 * 20 + 10;
      assert.ok(y > dialog.top + dialog.height, "the cell is not clear of the dialog");
      await page.mouse.click(c.left + 4 * 20 + 10, y);
      await page.mouse.click(c.left + 5 * 20 + 10, y, { button: "right" });
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      assert.deepEqual((await board(page)).pixels, before.pixels, "a press reached the board");
      assert.equal(await label(page, 0), "13");
      await page.close();
    });

    // The player's own display: text sizes from the browser's preferences, forced
    // colours and more contrast emulated.
    const fontsCannot = webkit && "WebKitGTK's WebDriver sets no font size preference";
    async function withFonts(fonts, steps) {
      const own = await launch(name, { fonts });
      try {
        const page = await own.newPage();
        await page.setViewport({ width: 1000, height: 800 });
        await page.goto(origin + "/index.html");
        await page.waitForFunction(() => document.querySelector(".kit-window:not([hidden])") && document.title);
        await steps(page);
      } finally {
        await own.close();
      }
    }
    // A right press in the middle of each cell of the top row as the screen shows it flags that
    // cell and nothing else takes it: the elements under those points are the board's.
    async function flagTopRow(page) {
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      const c = (await windows(page))[0].client;
      const side = c.width / 9;
      const panel = (c.height - c.width);
      for (let x = 0; x < 9; x++) {
        const at = [c.left + (x + 0.5) * side, c.top + panel + side / 2];
        const hit = await page.evaluate(([px, py]) => document.elementFromPoint(px, py).className, at);
        assert.match(hit, /kit-kept|kit-client/, `cell ${x + 1} of the top row is covered by ${hit}`);
        await page.mouse.click(...at, { button: "right" });
        await page.waitForFunction((n) => document.querySelectorAll(".kit-label")[0].textContent === String(n), {}, 12 - x);
      }
    }

    test("a default font size of 32 shows the windows at twice their size, and the board plays", { skip: fontsCannot }, async () => {
      await withFonts({ standard: 32, minimum: 0 }, async (page) => {
        const [w] = await windows(page);
        assert.equal(w.client.width, 2 * 231);
        assert.equal(w.client.height, 2 * 292);
        await flagTopRow(page);
        assert.equal((await windows(page))[0].client.width, 2 * 180);
      });
    });

    // The controls of the windows shown and of an open menu whose text does not fit
    // inside them: a text's own extent (a range over it, or what an edit box
    // scrolls) beyond its control's box, or onto another control of its window.
    const overflowing = (page) => page.evaluate(() => {
      const out = [];
      const rect = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
      const inside = (a, b) => a.left >= b.left - 1 && a.top >= b.top - 1 && a.right <= b.right + 1 && a.bottom <= b.bottom + 1;
      const meets = (a, b) => a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
      for (const w of document.querySelectorAll(".kit-window:not([hidden]), .kit-menu:not([hidden])")) {
        const controls = [...w.querySelectorAll(".kit-label, .kit-button, .kit-speed, .kit-edit, .kit-item:not(.kit-separator), .kit-top")]
          .filter((c) => c.offsetParent && c.textContent + (c.value || ""));
        for (const c of controls) {
          const box = rect(c.getBoundingClientRect());
          const name = c.className + " " + JSON.stringify(c.value || c.textContent);
          if (c.classList.contains("kit-edit")) {
            if (c.scrollHeight > c.clientHeight + 1 || c.scrollWidth > c.clientWidth + 1) out.push(name + " scrolls its text");
            continue;
          }
          const range = document.createRange();
          range.selectNodeContents(c.querySelector(".kit-label-text") || c);
          const text = rect(range.getBoundingClientRect());
          if (!inside(text, box)) out.push(name + " overflows its box");
          for (const other of controls) {
            if (other !== c && !other.contains(c) && !c.contains(other) && meets(text, rect(other.getBoundingClientRect())))
              out.push(name + " runs onto " + other.className);
          }
        }
      }
      return out;
    });

    test("a minimum font size of 24: every text fits its control in each window and menu, and every cell of the top row takes its press", { skip: fontsCannot }, async () => {
      await withFonts({ standard: 16, minimum: 24 }, async (page) => {
        assert.deepEqual(await overflowing(page), [], "the main window");
        const tops = await page.$$(".kit-window .kit-top");
        await tops[1].click();
        await page.waitForSelector(".kit-menu:not([hidden])");
        assert.deepEqual(await overflowing(page), [], "the open menu");
        await page.keyboard.press("Escape");
        await page.keyboard.press("Escape");
        await flagTopRow(page);
        // Escape leaves the dialog, Enter the About box.
        for (const [top, item, leave] of [["Доска", "Настроить", "Escape"], ["Справка", "Об игре", "Enter"]]) {
          await choose(page, top, item);
          await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
          assert.deepEqual(await overflowing(page), [], item);
          await page.keyboard.press(leave);
          await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
        }
      });
    });

    // The contrast of two CSS colours, by their relative luminance.
    const contrast = (a, b) => {
      const l = (c) => {
        const [r, g, bl] = c.match(/\d+/g).slice(0, 3).map((v) => {
          const s = v / 255;
          return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
      };
      const [x, y] = [l(a), l(b)].sort((p, q) => q - p);
      return (x + 0.05) / (y + 0.05);
    };

    test("at the default settings a menu keeps its rows: 20 pixels an item, 1 a separator", async () => {
      const { page } = await open();
      const tops = await page.$$(".kit-window .kit-top");
      await tops[1].click();
      await page.waitForSelector(".kit-menu:not([hidden]) .kit-separator");
      const rows = await page.evaluate(() => [...document.querySelectorAll(".kit-menu:not([hidden]) .kit-item")].map(
        (e) => [e.classList.contains("kit-separator"), e.offsetHeight]));
      assert.deepEqual(rows, [[false, 20], [false, 20], [false, 20], [true, 1], [false, 20]]);
      await page.close();
    });

    // A media feature as the player's settings give it, through Chromium's own emulation.
    const emulate = async (page, feature, value) =>
      (await page.createCDPSession()).send("Emulation.setEmulatedMedia", { features: [{ name: feature, value }] });

    test("forced colours keep the edges, the separators, the open title, the chosen item and the active caption", { skip: name !== "chromium" && "forced colours are emulated in Chromium" }, async () => {
      const { page } = await open();
      await emulate(page, "forced-colors", "active");
      const style = (selector, ...names) => page.evaluate((s, n) => {
        const st = getComputedStyle(document.querySelector(s));
        return n.map((k) => st[k]);
      }, selector, names);
      assert.deepEqual(await style(".kit-panel", "outlineStyle", "outlineWidth"), ["solid", "1px"], "the panel's edge");
      const tops = await page.$$(".kit-window .kit-top");
      await tops[0].click();
      await page.waitForSelector(".kit-menu:not([hidden]) .kit-separator");
      const [opened, others] = await page.evaluate(() => [".kit-top.kit-open", ".kit-top:not(.kit-open)"].map(
        (s) => getComputedStyle(document.querySelector(s)).backgroundColor));
      assert.ok(contrast(opened, others) >= 3, `the open title ${opened} against the others ${others}`);
      assert.deepEqual(await style(".kit-menu:not([hidden]) .kit-separator", "borderTopStyle", "borderTopWidth"), ["solid", "1px"]);
      await page.keyboard.press("ArrowDown");
      const [chosen, other] = await page.evaluate(() => [".kit-menu:not([hidden]) .kit-item.kit-selected",
        ".kit-menu:not([hidden]) .kit-item:not(.kit-selected):not(.kit-separator)"].map(
        (s) => getComputedStyle(document.querySelector(s)).backgroundColor));
      assert.ok(contrast(chosen, other) >= 3, `the chosen item ${chosen} against the others ${other}`);
      await page.keyboard.press("Escape");
      await page.keyboard.press("Escape");
      await choose(page, "Доска", "Настроить");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      const [active, inactive] = await page.evaluate(() => [".kit-active > .kit-caption", ".kit-window:not(.kit-active) > .kit-caption"].map(
        (s) => getComputedStyle(document.querySelector(s)).backgroundColor));
      assert.ok(contrast(active, inactive) >= 3, `the active caption ${active} against the inactive ${inactive}`);
      await page.close();
    });

    test("more contrast: the buttons' edges at 3:1 against their faces", { skip: name !== "chromium" && "more contrast is emulated in Chromium" }, async () => {
      const { page } = await open();
      await emulate(page, "prefers-contrast", "more");
      const [edge, face] = await page.evaluate(() => {
        const st = getComputedStyle(document.querySelector(".kit-speed"));
        return [st.borderTopColor, st.backgroundColor];
      });
      assert.ok(contrast(edge, face) >= 3, `the button's edge ${edge} on ${face}`);
      await page.close();
    });

    // The keyboard and assistive technology, as the desktop's own controls give them.
    const focused = (page) => page.evaluate(() => {
      const f = document.activeElement;
      if (f === document.body) return "body";
      if (f.classList.contains("kit-window")) return "window " + f.querySelector(".kit-title").textContent;
      if (f.classList.contains("kit-edit")) return "box " + f.getAttribute("aria-label");
      return (f.querySelector(".kit-label-text") || f).textContent;
    });

    test("a press on Новая игра leaves the focus where it was, and Space and Enter do not press it", async () => {
      const { page } = await open();
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      assert.notEqual(await focused(page), "Новая игра");
      await pressCell(page, 0, 0, "right");
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "12");
      const before = await board(page);
      for (const key of ["Space", "Enter", "Space"]) await page.keyboard.press(key === "Space" ? " " : key);
      await page.waitForFunction(() => KIT.queue.length === 0);
      assert.equal(await label(page, 0), "12", "a key started a new game");
      assert.deepEqual((await board(page)).pixels, before.pixels);
      // Focused by assistive technology and activated there, it still starts a new game.
      await page.evaluate(() => document.querySelector(".kit-speed").click());
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "13");
      await page.close();
    });

    test("after the dialog, the error box and the About box close, the focus is back and F10 works at once", async () => {
      const { page } = await open({ width: 1000, height: 900 });
      const menuBarWorks = async (after) => {
        await page.keyboard.press("F10");
        assert.equal(await focused(page), "Игра", `F10 after ${after}`);
        await page.keyboard.press("Escape");
        assert.equal(await focused(page), "window Kelmora Сапёр", `the focus after the bar, after ${after}`);
      };
      const dialog = async () => {
        await choose(page, "Доска", "Настроить");
        await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
        assert.equal(await focused(page), "OK", "the dialog's first control has the focus");
      };
      await dialog();
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      await menuBarWorks("the dialog");
      await dialog();
      await typeInFirstBox(page, "x");
      await page.keyboard.press("Enter");
      await page.waitForSelector(".kit-box");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.querySelector(".kit-box"));
      await menuBarWorks("the error box");
      await choose(page, "Справка", "Об игре");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      await menuBarWorks("the About box");
      await page.close();
    });

    test("nothing behind a modal window is pressed or focused by any means, click() and focus() included", async () => {
      const { page } = await open({ width: 1000, height: 900 });
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      await pressCell(page, 0, 0, "right");
      await page.waitForFunction(() => document.querySelectorAll(".kit-label")[0].textContent === "12");
      for (const [opened, close] of [["dialog", "Escape"], ["box", "Enter"]]) {
        await choose(page, "Доска", "Настроить");
        await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
        if (opened === "box") {
          await typeInFirstBox(page, "x");
          await page.keyboard.press("Enter");
          await page.waitForSelector(".kit-box");
        }
        const inside = await focused(page);
        const reached = await page.evaluate(() => {
          const main = document.querySelector(".kit-window");
          document.querySelector(".kit-speed").click();
          const about = [...document.querySelectorAll(".kit-item")].find((i) => i.textContent.includes("Об игре"));
          about.click();
          document.querySelector(".kit-top").click();
          main.focus();
          document.querySelector(".kit-speed").focus();
          return { inert: main.inert, menuOpen: !!document.querySelector(".kit-menu:not([hidden])") };
        });
        assert.deepEqual(reached, { inert: true, menuOpen: false }, opened);
        assert.equal(await focused(page), inside, `the focus left the ${opened}`);
        await page.waitForFunction(() => KIT.queue.length === 0);
        assert.equal(await openDialogs(page), 2, `a window opened behind the ${opened}`);
        assert.equal(await label(page, 0), "12", `a new game behind the ${opened}`);
        await page.keyboard.press(close);
        await page.waitForFunction(() => !document.querySelector(".kit-box") &&
          document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      }
      assert.equal(await page.evaluate(() => document.querySelector(".kit-window").inert), false);
      await page.close();
    });

    const treeCannot = "only Chromium's automation gives the accessibility tree here; axe-core checks the others";
    test("the accessibility tree: windows, menus, edit boxes, the board and the counters", { skip: name !== "chromium" && treeCannot }, async () => {
      const { page } = await open({ width: 1000, height: 900 });
      const tree = async () => page.accessibility.snapshot({ interestingOnly: false });
      const find = (node, test, found = []) => {
        if (test(node)) found.push(node);
        for (const child of node.children || []) find(child, test, found);
        return found;
      };
      const brief = (n) => ({ role: n.role, name: n.name, ...(n.checked !== undefined && { checked: n.checked }),
        ...(n.expanded !== undefined && { expanded: n.expanded }), ...(n.modal && { modal: true }),
        ...(n.haspopup && { haspopup: n.haspopup }), ...(n.value !== undefined && n.value !== "" && { value: n.value }) });
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      let t = await tree();
      assert.deepEqual(find(t, (n) => n.role === "dialog").map(brief), [{ role: "dialog", name: "Kelmora Сапёр" }]);
      assert.deepEqual(find(t, (n) => n.role === "image").map(brief), [{ role: "image", name: "Игровое поле" }]);
      assert.deepEqual(find(t, (n) => n.role === "StaticText" && /^\d+$/.test(n.name)).map((n) => n.name), ["13", "0"]);
      assert.deepEqual(find(t, (n) => n.role === "menuitem").map(brief), ["Игра", "Доска", "Справка"].map((name) =>
        ({ role: "menuitem", name, expanded: false, haspopup: "menu" })));
      await page.keyboard.press("F10");
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("ArrowDown");
      t = await tree();
      const doska = find(t, (n) => n.role === "menuitem" && n.name === "Доска")[0];
      assert.equal(doska.expanded, true);
      // The title owns its menu: the items are below it in the tree.
      assert.deepEqual(find(doska, (n) => n.role === "menuitemradio" || n.role === "separator").map(brief), [
        { role: "menuitemradio", name: "Маленькая", checked: true }, { role: "menuitemradio", name: "Средняя", checked: false },
        { role: "menuitemradio", name: "Большая", checked: false }, { role: "separator", name: "" },
        { role: "menuitemradio", name: "Настроить", checked: false }]);
      assert.deepEqual(find(t, (n) => n.focused).map((n) => n.name), ["Маленькая"], "the selected item has the focus");
      // A plain item is a plain menu item, with no check to read.
      await page.keyboard.press("ArrowRight");
      t = await tree();
      const help = find(t, (n) => n.role === "menuitem" && n.name === "Справка")[0];
      assert.deepEqual(find(help, (n) => n !== help && /^menuitem/.test(n.role)).map(brief), [{ role: "menuitem", name: "Об игре" }]);
      await page.keyboard.press("ArrowLeft");
      for (const key of ["ArrowUp", "Enter"]) await page.keyboard.press(key);
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      t = await tree();
      assert.deepEqual(find(t, (n) => n.role === "dialog").map(brief), [{ role: "dialog", name: "Настроить доску", modal: true }],
        "only the modal dialog is reached; the main window behind it is inert");
      assert.deepEqual(find(t, (n) => n.role === "textbox").map(brief), [
        { role: "textbox", name: "Количество клеток:", value: "9" }, { role: "textbox", name: "Количество мин:", value: "13" },
        { role: "textbox", name: "Размер клетки:", value: "20" }]);
      assert.deepEqual(find(t, (n) => n.focused).map((n) => n.name), ["OK"], "the dialog's first control has the focus");
      await typeInFirstBox(page, "x");
      await page.keyboard.press("Enter");
      await page.waitForSelector(".kit-box");
      t = await tree();
      assert.deepEqual(find(t, (n) => n.role === "alertdialog").map((n) => ({ ...brief(n), description: n.description })),
        [{ role: "alertdialog", name: "Kelmora Сапёр", modal: true, description: "'x' is not a valid integer value." }]);
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.querySelector(".kit-box"));
      // The About box is described by its whole text, short lines too, row by row.
      await choose(page, "Справка", "Об игре");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      t = await tree();
      assert.deepEqual(find(t, (n) => n.role === "dialog").map((n) => ({ name: n.name, description: n.description })), [{
        name: "Об игре 'Kelmora Сапёр'", description: "Kelmora Сапёр Версия 1.0 Команда Kelmora Головоломка для одного игрока " +
          "Свободная программа на C++ Kelmora Сапёр - игра в сапёра. (c) 2026 Kelmora" }]);
      await page.keyboard.press("Enter");
      await page.close();
    });

    test("axe-core finds no violation: the start, a menu, the dialog, the error box, the About box, a blast", async () => {
      const { page } = await open({ width: 1000, height: 900 });
      const check = async (state) => {
        const violations = await page.evaluate(async () => {
          if (!window.axe) {
            await new Promise((resolve, reject) => {
              const script = Object.assign(document.createElement("script"), { src: "/kit-axe.js", onload: resolve, onerror: reject });
              document.head.append(script);
            });
          }
          const { violations } = await window.axe.run(document);
          return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
        });
        assert.deepEqual(violations, [], state);
      };
      await check("the start");
      await page.click(".kit-window .kit-top");
      await page.waitForSelector(".kit-menu:not([hidden])");
      await check("an open menu");
      await page.keyboard.press("Escape");
      await page.keyboard.press("Escape");
      await choose(page, "Доска", "Настроить");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      await check("the settings dialog");
      await typeInFirstBox(page, "x");
      await page.keyboard.press("Enter");
      await page.waitForSelector(".kit-box");
      await check("the error box");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.querySelector(".kit-box"));
      await choose(page, "Справка", "Об игре");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 2);
      await check("the About box");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => document.querySelectorAll(".kit-window:not([hidden])").length === 1);
      await page.click(".kit-speed");
      await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
      await playToBlast(page);
      await check("after a blast");
      await page.close();
    });

    // A server of the test's own that breaks what `fault` names, and the page's
    // errors as it reports them (WebKit's through the page's watcher).
    async function faulty(fault, headers = {}) {
      const own = await serveFolder(site, { watch: webkit, fault: (path) => fault(path), headers });
      const at = `http://127.0.0.1:${own.address().port}`;
      const page = await browser.newPage();
      const errors = [];
      if (!webkit) {
        page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
        page.on("pageerror", (e) => errors.push(e.message));
      }
      const seen = async () => (webkit ? page.evaluate(() => window.kitSeen) : errors);
      const end = async () => {
        await page.close();
        own.closeAllConnections();
        own.close();
      };
      return { at, page, seen, end };
    }
    const shown = (page) => page.waitForFunction(() => document.querySelector(".kit-window:not([hidden])") && document.title,
      { timeout: 30000 });
    const failureText = (page) => page.evaluate(() => document.getElementById("kit-failure")?.innerText);

    for (const [way, fault, reason] of [
      ["the connection closed", "close", "Нет связи с сайтом игры."],
      ["an error status", 404, "Сайт игры ответил ошибкой (404)."],
      ["cut to half its size", "half", "Файл игры пришёл повреждённым."],
      ["stalled after 1000 bytes", "stall", "Сайт игры перестал отвечать."],
    ]) {
      test(`the program's code, ${way}: tried again, then the page says why and tries again on a press`, async () => {
        let broken = true, asked = 0;
        const { at, page, end } = await faulty((path) => {
          if (!path.endsWith(".wasm")) return undefined;
          asked++;
          return broken ? fault : undefined;
        });
        try {
          await page.goto(at + "/index.html");
          await page.waitForFunction(() => document.getElementById("kit-failure"), { timeout: 60000 });
          const text = await failureText(page);
          assert.match(text, /^Не удалось загрузить игру/);
          assert.ok(text.includes(reason), text);
          assert.ok(asked >= 3, `the code was asked for ${asked} times`);
          assert.equal(await page.evaluate(() => document.activeElement.textContent), "Попробовать снова");
          assert.equal(await page.evaluate(() => !!document.getElementById("kit-loading")), false);
          assert.equal(await page.evaluate(() => document.querySelector(".kit-window:not([hidden])")), null);
          if (fault === "half") await picture(page, "failure");
          // Nothing is kept of a failed answer: not by the worker, not under any name.
          assert.deepEqual(await page.evaluate(async () => {
            const kept = [];
            for (const key of await caches.keys())
              for (const r of await (await caches.open(key)).keys()) if (r.url.endsWith(".wasm")) kept.push(r.url);
            return kept;
          }), []);
          broken = false;
          // The focused button, pressed from the keyboard: WebKit's X pointer at times reaches no
          // page that has just failed to load.
          await page.keyboard.press("Enter");
          await shown(page);
        } finally {
          await end();
        }
      });
    }

    test("an installed game starts when its host takes the connection and never answers", async () => {
      let hang = false;
      const { at, page, seen, end } = await faulty((path) => (hang && (path === "/" || path === "/index.html") ? "hang" : undefined));
      try {
        await page.goto(at + "/index.html");
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
        await shown(page);
        hang = true;
        const started = Date.now();
        await page.goto(at + "/index.html");
        await shown(page);
        assert.ok(Date.now() - started < 15000, `the kept build showed after ${Date.now() - started} ms`);
        // The kept page carries no watcher of the test server's: WebKit's errors cannot be read there.
        if (!webkit) assert.deepEqual(await seen(), []);
      } finally {
        await end();
      }
    });

    // The kept build as the page finds it: every file its worker keeps, and those whose bytes
    // are not the ones their name's hash promises.
    const builtFiles = [...readFileSync(join(site, "sw.js"), "utf8").matchAll(/"([^"]+)": "[0-9a-f]{64}"/g)]
      .map((m) => m[1]).sort();
    const kept = (page) => page.evaluate(async () => {
      const key = (await caches.keys()).find((k) => k.startsWith("kelmora-saper-"));
      if (!key) return { key, names: [], bad: [] };
      const cache = await caches.open(key);
      const names = [], bad = [];
      for (const request of await cache.keys()) {
        const name = new URL(request.url).pathname.slice(1);
        names.push(name);
        const hash = name.match(/\.([0-9a-f]{16})\.[a-z0-9]+$/)?.[1];
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)),
          (b) => b.toString(16).padStart(2, "0")).join("");
        if (hash && !digest.startsWith(hash)) bad.push(name);
      }
      return { key, names: names.sort(), bad };
    });
    const waitFor = async (check, what, timeout = 20000) => {
      for (const end = Date.now() + timeout; !(await check());) {
        if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    };
    const keptWhole = (page) => waitFor(async () => {
      const k = await kept(page);
      return JSON.stringify(k.names) === JSON.stringify(builtFiles) && k.bad.length === 0;
    }, "the whole build kept");
    // A visit that plays, once its worker controls the page and keeps the whole build.
    const playedAndKept = async (page, at) => {
      await page.goto(at + "/index.html");
      await shown(page);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
      await keptWhole(page);
    };

    for (const [harm, steps] of [
      ["a kept file whose bytes are damaged", (key, wasm) => caches.open(key).then((c) =>
        c.put(wasm, new Response(new Uint8Array(4096), { headers: { "content-type": "application/wasm" } })))],
      ["a kept file gone", (key, wasm) => caches.open(key).then((c) => c.delete(wasm))],
      ["the whole kept build gone, its worker still there", (key) => caches.delete(key)],
    ]) {
      test(`${harm}: the next online visit plays and keeps the build whole again, and offline play comes back`, async () => {
        let offline = false;
        const { at, page, end } = await faulty(() => (offline ? "close" : undefined));
        try {
          await playedAndKept(page, at);
          const wasm = builtFiles.find((f) => f.endsWith(".wasm"));
          await page.evaluate(`(${steps})(${JSON.stringify((await kept(page)).key)}, ${JSON.stringify(wasm)})`);
          await playedAndKept(page, at);
          offline = true;
          await page.goto(at + "/index.html");
          await shown(page);
        } finally {
          await end();
        }
      });
    }

    // Against the same visit with no worker (its script missing at the host): the install takes
    // what the page fetched from the browser's cache, and asks the host only for the files the
    // page had no use for (the icons, the manifest), once.
    test("a first visit downloads the game's files as often as a visit with no worker, the install included",
      { skip: webkit && "WebKit's worker has a cache of its own: its install downloads the files again" }, async () => {
      const visit = async (worker) => {
        const asked = {};
        const { at, page, end } = await faulty((path) => {
          asked[path.slice(1)] = (asked[path.slice(1)] ?? 0) + 1;
          return !worker && path === "/sw.js" ? 404 : undefined;
        });
        try {
          if (worker) {
            await playedAndKept(page, at);
          } else {
            await page.goto(at + "/index.html");
            await shown(page);
            await waitFor(() => asked["sw.js"], "the page to ask for its worker");
          }
          return Object.fromEntries(builtFiles.filter((f) => /\.[0-9a-f]{16}\./.test(f)).map((f) => [f, asked[f] ?? 0]));
        } finally {
          await end();
        }
      };
      const without = await visit(false);
      assert.deepEqual(await visit(true), Object.fromEntries(Object.entries(without).map(([f, n]) => [f, Math.max(n, 1)])));
    });

    test("a host whose own security policy forbids the game's code: the page says so, and offers no retry", async () => {
      const { at, page, end } = await faulty(() => undefined, { "content-security-policy": "script-src 'self' 'unsafe-inline'" });
      try {
        await page.goto(at + "/index.html");
        await page.waitForFunction(() => document.getElementById("kit-failure"), { timeout: 30000 });
        const text = await failureText(page);
        assert.match(text, /^Не удалось загрузить игру/);
        assert.ok(text.includes("Сайт игры не разрешает странице запускать код игры: так велят его правила безопасности."), text);
        assert.equal(await page.evaluate(() => document.querySelector("#kit-failure button")), null);
      } finally {
        await end();
      }
    });

    test("a host that answers every file as part of itself (206): the game plays, and offline too", async () => {
      let offline = false;
      const { at, page, end } = await faulty((path) => (offline ? "close" : /\.[0-9a-f]{16}\./.test(path) ? { status: 206 } : undefined));
      try {
        await playedAndKept(page, at);
        offline = true;
        await page.goto(at + "/index.html");
        await shown(page);
      } finally {
        await end();
      }
    });

    test("opened at its folder without the trailing slash, the page goes to the folder and plays", async () => {
      const own = await serveFolder(site, { watch: webkit, under: "/games/saper" });
      const at = `http://127.0.0.1:${own.address().port}`;
      const page = await browser.newPage();
      const errors = [];
      if (!webkit) page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
      try {
        await page.goto(at + "/games/saper?x=1");
        await shown(page);
        assert.equal(await page.evaluate(() => location.pathname + location.search), "/games/saper/?x=1");
        await page.click(".kit-speed");
        await page.waitForFunction(() => !document.querySelector(".kit-kept").hidden);
        assert.deepEqual(webkit ? await page.evaluate(() => window.kitSeen) : errors, []);
      } finally {
        await page.close();
        own.closeAllConnections();
        own.close();
      }
    });

    test("opened from a file, the page plays or says it must be served over HTTP", async () => {
      const page = await browser.newPage();
      try {
        await page.goto("file://" + join(site, "index.html"));
        await page.waitForFunction(() => document.getElementById("kit-failure") ||
          document.querySelector(".kit-window:not([hidden])"), { timeout: 30000 });
        const text = await failureText(page);
        if (name === "firefox") {
          // Firefox lets a page read its own folder: the game plays.
          assert.equal(text, undefined);
        } else {
          assert.match(text, /с веб-сервера/);
          assert.ok(text.includes("python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site"), text);
          assert.equal(await page.evaluate(() => document.querySelector("#kit-failure button")), null);
        }
      } finally {
        await page.close();
      }
    });

    test("a slow first visit shows the loading sign until the first window, and never with it", async () => {
      const { at, page, seen, end } = await faulty((path) => (path.endsWith(".wasm") ? { delay: 2000 } : undefined));
      try {
        await page.goto(at + "/index.html");
        const sign = await page.evaluate(() => {
          const el = document.getElementById("kit-loading");
          const r = el?.getBoundingClientRect();
          return el && { text: el.textContent, role: el.getAttribute("role"), width: r.width, height: r.height,
            windows: document.querySelectorAll(".kit-window:not([hidden])").length };
        });
        assert.deepEqual({ ...sign, width: sign.width > 0, height: sign.height > 0 },
          { text: "Загрузка игры…", role: "status", width: true, height: true, windows: 0 });
        await picture(page, "loading");
        await shown(page);
        assert.equal(await page.evaluate(() => !!document.getElementById("kit-loading")), false);
        assert.deepEqual(await seen(), []);
      } finally {
        await end();
      }
    });

    // The browsers' own notes of a download that failed, which a page cannot keep from their consoles;
    // what the page itself reports is the rest.
    const pageErrors = (errors) => errors.filter((e) => !/^(Failed to load resource: |downloadable font: download failed)/.test(e));

    // Firefox's note of the worker's answer that the start stopped came at about a third of the visits.
    test("no console error on ten repeat visits", async () => {
      const { at, page, seen, end } = await faulty(() => undefined);
      try {
        // The bare address: the host's answer to it carries WebKit's watcher, through the worker too.
        await page.goto(at + "/");
        await shown(page);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
        for (let visit = 0; visit < 10; visit++) {
          await page.reload();
          await shown(page);
        }
        assert.deepEqual(await seen(), []);
      } finally {
        await end();
      }
    });

    test("no console error when the fonts' downloads fail: the game starts on the page's own face", async () => {
      // Aborted by the browser where its automation can (WebKit's cannot): the connection closed there.
      const failed = new Set();
      const { at, page, seen, end } = await faulty((path) => (webkit && path.endsWith(".woff2") ? (failed.add(path), "close") : undefined));
      try {
        if (!webkit) {
          await page.setRequestInterception(true);
          page.on("request", (r) => (r.url().endsWith(".woff2") ? (failed.add(new URL(r.url()).pathname), r.abort()) : r.continue()));
        }
        await page.goto(at + "/index.html");
        await shown(page);
        assert.equal(failed.size, 3, "every font failed");
        assert.deepEqual(pageErrors(await seen()), []);
      } finally {
        await end();
      }
    });
  });
}
