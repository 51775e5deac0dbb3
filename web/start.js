// Loads the fonts the windows are measured in before the program starts, so
// that every label has its right width from the first paint.
(function () {
  const faces = [
    ["Liberation Sans", "fonts/LiberationSans-Regular.ttf", "normal"],
    ["Liberation Sans", "fonts/LiberationSans-Bold.ttf", "bold"],
    ["Liberation Mono", "fonts/LiberationMono-Regular.ttf", "normal"],
  ];
  const loads = faces.map(([family, url, weight]) => {
    const face = new FontFace(family, "url(" + url + ")", { weight });
    document.fonts.add(face);
    return face.load();
  });
  Promise.all(loads).then(() => {
    const script = document.createElement("script");
    script.src = "kelmora-saper.js";
    document.body.appendChild(script);
  });
})();
