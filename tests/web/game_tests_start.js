// The test page's start: the site's fonts first, as the site loads them, then
// the tests with the arguments of the page's address (?arg=--gtest_filter=...).
var Module = { arguments: new URLSearchParams(location.search).getAll("arg") };
(function () {
  const faces = [
    ["Liberation Sans", "fonts/LiberationSans-Regular.woff2", "normal"],
    ["Liberation Sans", "fonts/LiberationSans-Bold.woff2", "bold"],
    ["Liberation Mono", "fonts/LiberationMono-Regular.woff2", "normal"],
  ];
  Promise.all(faces.map(([family, url, weight]) => {
    const face = new FontFace(family, "url(" + url + ")", { weight });
    document.fonts.add(face);
    return face.load();
  })).then(() => {
    const script = document.createElement("script");
    script.src = "../tests/game_tests.js";
    document.body.appendChild(script);
  });
})();
