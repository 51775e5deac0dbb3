// A new build published over an installed one, as a player meets it: two
// builds of the site that differ in every file, each file marked with its
// build where the page can read the mark, and the navigations that follow the
// publishing, back to back. Used by the site's suite (a few runs) and by
// bench/web_updates.mjs (many).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { serve } from "./serve.mjs";

const root = new URL("../..", import.meta.url).pathname;
const built = join(root, "build-web");

// Marks every file of the page's plain build with `mark` and publishes it
// under the hashed names, as the build publishes the site. The marks:
// an attribute on the page, a custom property in the style, a line in each
// script, a member of the manifest, a custom section in the WebAssembly, the
// WOFF2 header's minor version, and bytes after the end of each picture.
async function markedBuild(mark, folder) {
  const page = join(folder, "page");
  await rm(folder, { recursive: true, force: true });
  await cp(join(built, "page"), page, { recursive: true });
  const edit = async (file, change) => writeFile(join(page, file), change(await readFile(join(page, file))));
  const text = (change) => (bytes) => change(bytes.toString());
  await edit("index.html", text((s) => s.replace('<html lang="ru">', `<html lang="ru" data-build="${mark}">`)));
  await edit("style.css", text((s) => s + `:root { --kit-build: "${mark}"; }\n`));
  for (const script of ["fonts.js", "start.js", "kelmora-saper.js"])
    await edit(script, text((s) => s + `\n(globalThis.kitBuilds = globalThis.kitBuilds || []).push("${mark}");\n`));
  await edit("manifest.webmanifest", text((s) => s.replace('"lang": "ru",', `"lang": "ru",\n  "kit_build": "${mark}",`)));
  const name = Buffer.from("kit-build");
  await edit("kelmora-saper.wasm", (b) => Buffer.concat([b, Buffer.from([0, name.length + 2, name.length]), name, Buffer.from(mark)]));
  for (const font of await readdir(join(page, "fonts")))
    await edit(join("fonts", font), (b) => (b.writeUInt16BE(mark.charCodeAt(0), 26), b));
  for (const picture of ["kelmora-saper.png", "icon-192.png", "icon-512.png"])
    await edit(picture, (b) => Buffer.concat([b, Buffer.from(mark)]));
  const site = join(folder, "site");
  execFileSync("cmake", [`-DPAGE=${page}`, `-DSITE=${site}`, `-DSW=${join(root, "web/sw.js")}`,
    "-P", join(root, "cmake/publish-site.cmake")]);
  const worker = (await readFile(join(site, "sw.js"))).toString();
  const files = (await readdir(site, { recursive: true, withFileTypes: true })).filter((e) => e.isFile())
    .map((e) => join(e.parentPath ?? e.path, e.name).slice(site.length + 1));
  return { mark, site, cache: worker.match(/const BUILD = "([^"]+)"/)[1], files };
}

// Builds A and B, every file of B other than A's.
export async function twoBuilds() {
  const a = await markedBuild("A", join(built, "updates", "A"));
  const b = await markedBuild("B", join(built, "updates", "B"));
  const shared = a.files.filter((f) => f !== "index.html" && f !== "sw.js" && b.files.includes(f));
  assert.deepEqual(shared, [], "the two builds share no hashed file");
  return { a, b };
}

// What the page ran, read from the marks: its own, its style's, its scripts'
// and its manifest's, and every file it loaded.
const ran = (page) => page.evaluate(async () => ({
  page: document.documentElement.dataset.build,
  style: getComputedStyle(document.documentElement).getPropertyValue("--kit-build").trim().replace(/"/g, ""),
  scripts: globalThis.kitBuilds || [],
  manifest: (await (await fetch(document.querySelector("link[rel=manifest]").href)).json()).kit_build,
  loaded: performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname.slice(1)),
}));
// The build of a page that ran one build's files only; fails on any mix.
function oneBuild(seen, builds, when) {
  const build = builds.find((b) => b.mark === seen.page);
  assert.ok(build, `${when}: a page of no build (${JSON.stringify(seen.page)})`);
  const marks = [seen.style, ...seen.scripts, seen.manifest];
  assert.deepEqual(marks, Array(5).fill(build.mark), `${when}: build ${build.mark}'s page ran ${marks.join(" ")}`);
  const others = seen.loaded.filter((f) => !build.files.includes(f) && !f.startsWith("kit-"));
  assert.deepEqual(others, [], `${when}: build ${build.mark}'s page loaded other files`);
  return build.mark;
}
const started = (page) => page.waitForFunction(() => document.querySelector(".kit-window:not([hidden])") && document.title,
  { timeout: 30000 });
// Waits until the worker of `build` controls the page and keeps only its cache,
// whose every file holds the bytes its name promises.
async function installed(page, build) {
  await page.waitForFunction(async (cache) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return navigator.serviceWorker.controller && registration?.active && !registration.installing &&
      !registration.waiting && (await caches.keys()).join() === cache;
  }, { timeout: 30000, polling: 100 }, build.cache);
  const wrong = await page.evaluate(async (cache) => {
    const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, "0")).join("");
    const kept = await caches.open(cache);
    const out = [];
    for (const request of await kept.keys()) {
      const name = new URL(request.url).pathname.split("/").pop();
      const hash = hex(await crypto.subtle.digest("SHA-256", await (await kept.match(request)).arrayBuffer()));
      const named = name.match(/\.([0-9a-f]{16})\.[^.]+$/);
      if (named && !hash.startsWith(named[1])) out.push(name);
    }
    return out;
  }, build.cache);
  assert.deepEqual(wrong, [], "kept files whose bytes are not the ones their names promise");
}

// One run on a fresh origin: A installed, B published at once (the host
// switches folders), then navigations back to back, each right after the
// page's load, then a reload with the host gone. Returns the navigation that
// first showed B (1 or 2).
export async function updateRun(browser, { a, b }, { webkit = false } = {}) {
  return withInstalled(browser, a, webkit, async ({ page, origin, publish, server }) => {
    assert.equal(oneBuild(await ran(page), [a, b], "the first visit"), "A");
    publish(b.site);
    const shown = [];
    for (let n = 1; n <= 2; n++) {
      await page.goto(origin + "/");
      shown.push(oneBuild(await ran(page), [a, b], `navigation ${n} after publishing`));
    }
    await started(page);
    assert.equal(shown[1], "B", `navigations after publishing showed ${shown.join(", ")}`);
    await installed(page, b);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.reload();
    await started(page);
    assert.equal(oneBuild(await ran(page), [a, b], "offline"), "B");
    return shown.indexOf("B") + 1;
  });
}

// A fresh origin whose host serves `build`, installed by a first visit; then the
// steps, which may publish another folder there (the host switches at once).
async function withInstalled(browser, build, webkit, steps) {
  let folder = build.site;
  const server = await serve(() => folder, { watch: webkit });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const page = await browser.newPage();
  try {
    await page.goto(origin + "/");
    await started(page);
    await installed(page, build);
    return await steps({ page, origin, server, publish: (other) => (folder = other) });
  } finally {
    server.closeAllConnections();
    server.close();
    await page.close();
  }
}

// A publish out of order, as a copy tool or a host that updates file by file
// makes one: A installed, then the host has B's page and worker but still only
// A's hashed files. The installed player keeps playing A, whole; once B's files
// are there too, a later navigation shows B, whole.
export async function outOfOrderRun(browser, { a, b }, { webkit = false } = {}) {
  const early = join(built, "updates", "B-early");
  await rm(early, { recursive: true, force: true });
  await cp(a.site, early, { recursive: true });
  for (const file of ["index.html", "sw.js"]) await cp(join(b.site, file), join(early, file));
  await withInstalled(browser, a, webkit, async ({ page, origin, publish }) => {
    for (const [folder, want, when] of [[early, ["A", "A"], "with B's files missing"], [b.site, [null, "B"], "once B's files are there"]]) {
      publish(folder);
      for (let n = 0; n < 2; n++) {
        await page.goto(origin + "/");
        await started(page);
        const shown = oneBuild(await ran(page), [a, b], `navigation ${n + 1} ${when}`);
        if (want[n]) assert.equal(shown, want[n], `navigation ${n + 1} ${when}`);
      }
    }
  });
}

// A first visit while the host lacks one file (a 404): no worker is installed,
// the page reports no error, and the next visit, once the host has the file,
// installs the build. Returns the errors the page reported.
export async function failedInstallRun(browser, { a }, { webkit = false } = {}) {
  const missing = join(built, "updates", "A-missing");
  await rm(missing, { recursive: true, force: true });
  await cp(a.site, missing, { recursive: true });
  const icon = a.files.find((f) => f.startsWith("icon-512."));
  await rm(join(missing, icon));
  let folder = missing;
  const server = await serve(() => folder, { watch: webkit });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const page = await browser.newPage();
  const errors = [];
  if (!webkit) {
    page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
    page.on("pageerror", (e) => errors.push(e.message));
  }
  const reported = async () => webkit && errors.push(...(await page.evaluate(() => window.kitSeen ?? ["no watcher"])));
  try {
    await page.goto(origin + "/");
    await started(page);
    // The page's own registration, awaited to its end.
    const state = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.register("sw.js", { updateViaCache: "none" });
      const worker = registration.installing || registration.waiting || registration.active;
      while (worker.state !== "redundant" && worker.state !== "activated")
        await new Promise((resolve) => worker.addEventListener("statechange", resolve, { once: true }));
      return { worker: worker.state, controlled: navigator.serviceWorker.controller !== null, caches: await caches.keys() };
    });
    assert.deepEqual(state, { worker: "redundant", controlled: false, caches: [] }, `with ${icon} missing`);
    await reported();
    folder = a.site;
    await page.goto(origin + "/");
    await started(page);
    await installed(page, a);
    await reported();
    return errors;
  } finally {
    server.closeAllConnections();
    server.close();
    await page.close();
  }
}
