// The site's service worker: it keeps every file of the site, so the game
// plays offline after the first visit. A new build has a new cache name; the
// old cache goes once the new one is in place.
const CACHE = "kelmora-saper-@KELMORA_SITE_STAMP@";
const FILES = [
  "./", "index.html", "style.css", "fonts.js", "start.js", "kelmora-saper.js", "kelmora-saper.wasm",
  "manifest.webmanifest", "kelmora-saper.png", "icon-192.png", "icon-512.png",
  "fonts/LiberationSans-Regular.woff2", "fonts/LiberationSans-Bold.woff2", "fonts/LiberationMono-Regular.woff2",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("kelmora-saper-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The kept copy first; the network only for what was never kept.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request))),
  );
});
