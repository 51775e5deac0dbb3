// The test page's start: the tests, with the arguments of the page's address
// (?arg=--gtest_filter=...); their main waits for the site's fonts (fonts.js).
var Module = { arguments: new URLSearchParams(location.search).getAll("arg") };
(function () {
  const script = document.createElement("script");
  script.src = "../tests/game_tests.js";
  document.body.appendChild(script);
})();
