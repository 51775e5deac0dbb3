// Lighthouse's four scores for the published site (build-web/site/), served
// with compression on the loopback as a usual host serves it, in Debian's
// Chromium, for the mobile profile (a simulated slow phone) and the desktop one.
// Lighthouse is pinned by tests/web/package-lock.json.
// node bench/web_lighthouse.mjs [runs]   (after cmake --build --preset web;
// with several runs, the median of each score)
import { createRequire } from "node:module";
import { serve } from "../tests/web/serve.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const { default: lighthouse } = await import(require.resolve("lighthouse"));
const { default: desktop } = await import(require.resolve("lighthouse/core/config/desktop-config.js"));
const { launch } = await import(require.resolve("chrome-launcher"));
const site = new URL("../build-web/site", import.meta.url).pathname;
const runs = Number(process.argv[2] || 1);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serve(site, { compress: true });
const url = `http://127.0.0.1:${server.address().port}/`;
const flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");
const categories = ["performance", "accessibility", "best-practices", "seo"];
console.log("profile".padEnd(10) + categories.map((c) => c.padStart(16)).join("") + "   failed audits");
try {
  for (const [profile, config] of [["mobile", undefined], ["desktop", desktop]]) {
    const scores = Object.fromEntries(categories.map((c) => [c, []]));
    const failed = new Set();
    for (let run = 0; run < runs; run++) {
      // A new browser each run: nothing kept from the run before.
      const chrome = await launch({ chromePath: process.env.CHROMIUM || "/usr/bin/chromium", chromeFlags: flags });
      try {
        const { lhr } = await lighthouse(url, { port: chrome.port, logLevel: "error", onlyCategories: categories },
          config);
        for (const c of categories) scores[c].push(Math.round(lhr.categories[c].score * 100));
        for (const c of categories)
          for (const ref of lhr.categories[c].auditRefs) {
            const audit = lhr.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 0.9) failed.add(ref.id);
          }
      } finally {
        await chrome.kill();
      }
    }
    console.log(profile.padEnd(10) + categories.map((c) => String(median(scores[c])).padStart(16)).join("") +
      "   " + ([...failed].join(", ") || "none"));
  }
} finally {
  server.close();
}
