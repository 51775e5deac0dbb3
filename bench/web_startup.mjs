// Time from navigation to the first window on the page, in Debian's Chromium
// and Firefox: the median of several fresh loads (a new browser context each,
// so nothing is kept between them); before them, the site's files and sizes.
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
const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

for (const [name, options] of [
  ["chromium", { browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox"] }],
  ["firefox", { browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true }],
]) {
  const browser = await puppeteer.launch(options);
  const shown = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(origin + "/index.html");
    await page.waitForFunction(() => performance.getEntriesByName("kit-first-window").length > 0);
    shown.push(await page.evaluate(() => performance.getEntriesByName("kit-first-window")[0].startTime));
    await context.close();
  }
  await browser.close();
  console.log(`${name}: navigation to the first window, median of ${loads}: ${median(shown).toFixed(0)} ms` +
    ` (min ${Math.min(...shown).toFixed(0)}, max ${Math.max(...shown).toFixed(0)})`);
}
server.close();
