// The program's code starts compiling while the page's other files load and
// run (kitCode, which the program is made from: page.js); and the service
// worker keeps the site for the next visits, offline too. It is registered once
// the page has loaded, so that its fetching the site does not delay the start.
if (typeof WebAssembly === "object" && typeof WebAssembly.compileStreaming === "function") {
  const url = "kelmora-saper.wasm";
  const module = WebAssembly.compileStreaming(codeAnswer(url));
  module.catch(() => {});  // a host that sends the code under another type: page.js makes it from its bytes
  globalThis.kitCode = { url, module };
}
if ("serviceWorker" in navigator)
  addEventListener("load", () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {}));

// The code's answer. On a visit the worker serves, the page also reads the
// worker's kept files itself, and takes whichever answer comes first: one
// browser's worker took 15 ms more to answer than the page's own read, another
// answers sooner than the read. The name carries the build's hash, so a file
// kept under it holds the same bytes; the answer not taken is dropped.
function codeAnswer(url) {
  if (!navigator.serviceWorker?.controller || typeof caches !== "object") return fetch(url);
  return new Promise((resolve, reject) => {
    const stop = new AbortController();
    let taken = false, failed = 0;
    const fail = (error) => ++failed === 2 && reject(error);
    const take = (answer, dropOther) => {
      if (taken) return answer.body?.cancel().catch(() => {});
      taken = true;
      dropOther();
      resolve(answer);
    };
    fetch(url, { signal: stop.signal }).then((answer) => take(answer, () => {}), fail);
    caches.match(url, { ignoreVary: true })
      .then((kept) => (kept ? take(kept, () => stop.abort()) : fail(new Error(url + " is not kept"))), fail);
  });
}
