// The site's service worker: it keeps every file of one build, so the game
// plays offline after the first visit. Every file but the page is named by its
// content's hash (the build names them so), so a page loads the files of its
// own build only, from this cache or from the host. The page itself comes from
// the host first, so a new build reaches the player at the next navigation,
// and from the cache when the host does not answer.
const BUILD = "kelmora-saper-@KELMORA_SITE_BUILD@";
const FILES = {
  @KELMORA_SITE_FILES@
};

const PAGE_WAIT = 3000; // ms the host has to answer for the page before the kept one is shown

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

// An answer as the cache takes it: a host that answers a whole file as part of
// one (206) is kept all the same, as the file.
const asWhole = async (answer) => (answer.status !== 206 ? answer
  : new Response(await answer.arrayBuffer(), { status: 200, statusText: "OK", headers: answer.headers }));

const digestOf = async (answer) => hex(await crypto.subtle.digest("SHA-256", await answer.clone().arrayBuffer()));

// One file of this build from the host, only as the build made it. The
// browser's own cache is asked first: the page has most often just fetched the
// file, and a slow first visit then pays for its bytes once. An error kept
// there, or bytes that are not the build's, are asked again past that cache.
async function fetchWhole(name, again = false) {
  const answer = await asWhole(await fetch(name, { cache: again ? "no-cache" : "force-cache" }));
  if (answer.ok && (await digestOf(answer)) === FILES[name]) return answer;
  if (!again) return fetchWhole(name, true);
  throw new Error(`${name}: ${answer.ok ? "other bytes" : answer.status}`);
}

// Keeps every file, or none: a host half-way through publishing the next
// build fails the install, which the next visit tries again.
async function keepBuild() {
  const answers = await Promise.all(Object.keys(FILES).map(async (name) => [name, await fetchWhole(name)]));
  const cache = await caches.open(BUILD);
  await Promise.all(answers.map(([name, answer]) => cache.put(name, answer)));
}

// The kept build mends itself: a file gone from the cache (a browser that
// cleared it, a player's tools) is fetched again and kept, at each visit the
// host answers, so that offline play comes back by itself.
async function mendBuild() {
  const cache = await caches.open(BUILD);
  const kept = new Set((await cache.keys()).map((r) => new URL(r.url).pathname.slice(scope.pathname.length)));
  await Promise.all(Object.keys(FILES).filter((name) => !kept.has(name)).map(async (name) => {
    await cache.put(name, await fetchWhole(name, true));
  }));
}

self.addEventListener("install", (event) => {
  // A failed install is not an error of the page's: the worker is simply not
  // installed, and the old build (if any) keeps serving.
  event.waitUntil(keepBuild().then(() => self.skipWaiting(), () => caches.delete(BUILD).then(() => Promise.reject())));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("kelmora-saper-") && k !== BUILD).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

const scope = new URL(self.registration.scope);

// The host's page, if it is this build's, or another build's whose every named
// file the host has: a host half-way through publishing (its new page up, the
// new page's files not yet) gets the kept build instead, never a mix.
async function wholeAtHost(answer) {
  if (answer.type === "opaqueredirect") return answer;
  const page = await answer.clone().arrayBuffer();
  if (hex(await crypto.subtle.digest("SHA-256", page)) === FILES["index.html"]) return answer;
  const named = new Set([...new TextDecoder().decode(page).matchAll(/"([^"]+\.[0-9a-f]{16}\.[a-z0-9]+)"/g)].map((m) => m[1]));
  const there = await Promise.all([...named].map((name) =>
    fetch(new URL(name, scope), { method: "HEAD", cache: "no-store" }).then((a) => a.ok, () => false)));
  return there.every(Boolean) ? answer : Promise.reject(new Error("the host's build is not whole yet"));
}
const isPage = (url) => url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html";

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  if (isPage(url)) {
    // The host's page first, revalidated past the HTTP cache; the kept page
    // when the host refuses, has none, or has not answered within a few seconds
    // (a captive portal, a weak signal: a host that takes the connection and
    // never answers). A later visit that the host answers in time gets its build.
    const fromHost = fetch(new Request(event.request, { cache: "no-cache" }))
      .then((answer) => (answer.ok || answer.type === "opaqueredirect" ? answer : Promise.reject()))
      .then(wholeAtHost);
    const kept = caches.open(BUILD).then((cache) => cache.match("index.html", { ignoreVary: true }));
    event.waitUntil(mendBuild().catch(() => {}));
    event.respondWith(kept.then((page) => {
      if (!page) return fromHost.catch(() => Response.error());
      const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT, page));
      return Promise.race([fromHost.catch(() => page), late]);
    }));
    return;
  }
  // A hashed name means the same bytes wherever they come from: the kept copy,
  // if its bytes are still the build's; else the host's, kept again when whole.
  // The page's retry asks past every cache (reload), and gets the host's.
  const name = url.pathname.slice(scope.pathname.length);
  event.respondWith((async () => {
    const cache = await caches.open(BUILD);
    if (FILES[name] && event.request.cache !== "reload") {
      const kept = await cache.match(name, { ignoreVary: true });
      if (kept && (await digestOf(kept)) === FILES[name]) return kept;
      if (kept) await cache.delete(name);
    } else if (!FILES[name]) {
      const kept = await cache.match(event.request, { ignoreVary: true });
      if (kept) return kept;
    }
    const answer = await fetch(event.request);
    if (FILES[name] && answer.ok) {
      const copy = answer.clone();
      event.waitUntil(asWhole(copy).then(async (whole) => (await digestOf(whole)) === FILES[name] && cache.put(name, whole))
        .catch(() => {}));
    }
    return answer;
  })());
});
