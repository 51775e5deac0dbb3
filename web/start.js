// Starts the program while the fonts load (fonts.js).
(function () {
  // Kept by the service worker for the next visits, offline too.
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
  const script = document.createElement("script");
  script.src = "kelmora-saper.js";
  document.body.appendChild(script);
})();
