// Time from navigation to the first window on the page, in Debian's Chromium
// and Firefox: the median of several fresh loads (a new browser context each,
// so nothing is kept between them).
// node bench/web_startup.mjs [loads]   (after cmake --build --preset web)
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");
const site = new URL("../build-web/site", import.meta.url).pathname;
const loads = Number(process.argv[2] || 9);
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".css": "text/css", ".png": "image/png", ".woff2": "font/woff2", ".webmanifest": "application/manifest+json" };

const server = createServer(async (req, res) => {
  const path = normalize(new URL(req.url, "http://x").pathname).replace(/^(\.\.[/\\])+/, "");
  try {
    const body = await readFile(join(site, path === "/" ? "index.html" : path));
    res.writeHead(200, { "content-type": types[extname(path)] || "application/octet-stream" });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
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
