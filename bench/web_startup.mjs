// Time from navigation to the first window on the page, in Debian's Chromium
// and Firefox, first visits (a new browser context each, so nothing is kept
// between them) and repeat visits (the site's worker keeping its files),
// against a floor page of the same origin that loads the same fonts and paints
// one canvas of the window's size; then where each visit's time goes.
// Before them, the site's files and sizes.
// node bench/web_startup.mjs [loads]   (after cmake --build --preset web)
import { readdirSync, readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import zlib, { brotliCompressSync, gzipSync } from "node:zlib";
import { serve } from "../tests/web/serve.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");
const site = new URL("../build-web/site", import.meta.url).pathname;
const loads = Number(process.argv[2] || 9);

// What a visit transfers: every file of the site, raw, gzipped and in brotli at their best.
const files = readdirSync(site, { recursive: true }).filter((f) => statSync(join(site, f)).isFile()).sort();
const sizes = files.map((f) => {
  const body = readFileSync(join(site, f));
  return [f, body.length, gzipSync(body, { level: 9 }).length,
    brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length];
});
sizes.push(["total", ...[1, 2, 3].map((i) => sizes.reduce((sum, row) => sum + row[i], 0))]);
console.log("file".padEnd(36) + "raw".padStart(10) + "gzip".padStart(10) + "brotli".padStart(10));
for (const [f, ...n] of sizes) console.log(f.padEnd(36) + n.map((x) => String(x).padStart(10)).join(""));
// Served from build-web/, so that the floor page (bench/web_floor.html) is of
// the same origin as the site and loads the same font files.
const server = await serve(join(site, ".."));
const origin = `http://127.0.0.1:${server.address().port}`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A load's figures from the page's own timeline: the first window's mark, the
// last file's arrival, the fonts' and the runtime's marks (src/kit/web/page/).
const timeline = (page) => page.evaluate(() => {
  const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
  return { shown: mark("kit-first-window"), files: Math.max(...performance.getEntriesByType("resource")
    .filter((e) => /\.(js|wasm|woff2|css)$/.test(e.name)).map((e) => e.responseEnd)),
    fonts: mark("kit-fonts"), runtime: mark("kit-runtime") };
});
async function load(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("kit-first-window").length > 0);
  return timeline(page);
}

// The start window's size, for the floor page's canvas.
const sizer = await puppeteer.launch({ browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox"] });
const sizePage = await sizer.newPage();
await load(sizePage, origin + "/site/index.html");
const [w, h] = await sizePage.evaluate(() => {
  const r = document.querySelector(".kit-window:not([hidden])").getBoundingClientRect();
  return [Math.round(r.width), Math.round(r.height)];
});
await sizer.close();

for (const [name, options] of [
  ["chromium", { browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox"] }],
  ["firefox", { browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true }],
]) {
  const browser = await puppeteer.launch(options);
  const runs = { site: { first: [], repeat: [] }, floor: { first: [], repeat: [] } };
  const split = { first: [], repeat: [] };
  for (let i = 0; i < loads; i++) {
    for (const [what, url] of [["site", origin + "/site/index.html"], ["floor", `${origin}/bench/web_floor.html?w=${w}&h=${h}`]]) {
      // A new browser context: nothing kept from an earlier visit. The repeat
      // visit comes once the site's worker keeps its files.
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const first = await load(page, url);
      runs[what].first.push(first.shown);
      if (what === "site") {
        split.first.push(first);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
      }
      const repeat = await load(page, url);
      runs[what].repeat.push(repeat.shown);
      if (what === "site") split.repeat.push(repeat);
      await context.close();
    }
  }
  await browser.close();
  for (const visit of ["first", "repeat"]) {
    const site = median(runs.site[visit]), floor = median(runs.floor[visit]);
    console.log(`${name}: ${visit} visit, navigation to the first window, median of ${loads}: ` +
      `${site.toFixed(0)} ms, floor page ${floor.toFixed(0)} ms, ${(site / floor).toFixed(2)}x`);
  }
  // A file the page read from the worker's kept files itself has no entry of its own.
  for (const visit of ["first", "repeat"]) {
    const at = (key) => median(split[visit].map((s) => s[key])).toFixed(0);
    console.log(`${name}: ${visit} visit split (medians, ms from navigation): every file in ${at("files")}, ` +
      `fonts ready ${at("fonts")}, runtime ready (main starts) ${at("runtime")}, first window ${at("shown")}`);
  }
}
server.close();
