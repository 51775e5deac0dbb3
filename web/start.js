// The program's code starts compiling while the page's other files load and
// run (kitCode, which the program is made from: page.js); and the service
// worker keeps the site for the next visits, offline too. It is registered once
// the page has loaded, so that its fetching the site does not delay the start.
if (typeof WebAssembly === "object" && typeof WebAssembly.compileStreaming === "function") {
  const url = "kelmora-saper.wasm";
  const module = WebAssembly.compileStreaming(fetch(url));
  module.catch(() => {});  // a host that sends the code under another type: page.js makes it from its bytes
  globalThis.kitCode = { url, module };
}
if ("serviceWorker" in navigator)
  addEventListener("load", () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {}));
