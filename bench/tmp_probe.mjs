import { createRequire } from "node:module";
import { join } from "node:path";
import { serve } from "../tests/web/serve.mjs";
const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");
const site = new URL("../build-web/site", import.meta.url).pathname;
const server = await serve(join(site, ".."));
const origin = `http://127.0.0.1:${server.address().port}`;
const which = process.argv[2] || "chromium";
const browser = await puppeteer.launch(which === "chromium" ? { browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox"] } : { browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true });
const all = [];
for (let i = 0; i < 7; i++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(origin + "/site/index.html");
  await page.waitForFunction(() => performance.getEntriesByName("kit-first-window").length > 0);
  const t = await page.evaluate(() => {
    const r = {};
    for (const e of performance.getEntriesByType("resource")) r[e.name.split("/").pop().replace(/\.[0-9a-f]{16}/, "")] = [e.startTime, e.responseStart, e.responseEnd].map(Math.round).join("/");
    const n = performance.getEntriesByType("navigation")[0];
    r.nav = [n.responseStart, n.responseEnd, n.domInteractive, n.domContentLoadedEventEnd].map(Math.round).join("/");
    for (const e of performance.getEntriesByType("mark")) r["mark " + e.name] = Math.round(e.startTime);
    return r;
  });
  all.push(t);
  await context.close();
}
for (const t of all.slice(-3)) console.log(t);
await browser.close(); server.close();
