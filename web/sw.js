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

// Fetches every file from the host, past the HTTP cache, and keeps it only if
// its bytes are the ones this build was made of: a host half-way through
// publishing the next build fails the install, which the next visit tries again.
async function keepBuild() {
  const answers = await Promise.all(Object.entries(FILES).map(async ([name, hash]) => {
    const answer = await fetch(name, { cache: "no-cache" });
    if (!answer.ok) throw new Error(`${name}: ${answer.status}`);
    const bytes = await answer.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== hash) throw new Error(`${name}: other bytes`);
    return [name, answer];
  }));
  const cache = await caches.open(BUILD);
  await Promise.all(answers.map(([name, answer]) => cache.put(name, answer)));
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
      .then((answer) => (answer.ok || answer.type === "opaqueredirect" ? answer : Promise.reject()));
    const kept = caches.open(BUILD).then((cache) => cache.match("index.html", { ignoreVary: true }));
    event.respondWith(kept.then((page) => {
      if (!page) return fromHost.catch(() => Response.error());
      const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT, page));
      return Promise.race([fromHost.catch(() => page), late]);
    }));
    return;
  }
  // A hashed name means the same bytes wherever they come from.
  event.respondWith(caches.open(BUILD).then((cache) => cache.match(event.request, { ignoreVary: true })).then((kept) => kept || fetch(event.request)));
});
