// Starts the program and loads the fonts the windows are measured in at the same
// time; the program's main waits for the fonts (page.js), so that every label
// has its right width from the first paint.
(function () {
  const faces = [
    ["Liberation Sans", "fonts/LiberationSans-Regular.woff2", "normal"],
    ["Liberation Sans", "fonts/LiberationSans-Bold.woff2", "bold"],
    ["Liberation Mono", "fonts/LiberationMono-Regular.woff2", "normal"],
  ];
  globalThis.kitFonts = Promise.all(faces.map(([family, url, weight]) => {
    const face = new FontFace(family, "url(" + url + ")", { weight });
    document.fonts.add(face);
    return face.load();
  }));
  // Kept by the service worker for the next visits, offline too.
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
  const script = document.createElement("script");
  script.src = "kelmora-saper.js";
  document.body.appendChild(script);
})();
