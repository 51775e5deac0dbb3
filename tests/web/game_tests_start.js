// The test page's start: the tests, with the arguments of the page's address
// (?arg=--gtest_filter=...); their main waits for the site's fonts (fonts.js).
// Their driver is the server that serves this page (tests/web/inprocess.mjs):
// the page posts it GoogleTest's lines, the driver's steps and the run's end, in
// the order they come, so that every engine's automation serves it alike.
var Module;
(function () {
  let sent = Promise.resolve();
  const post = (what, body) => (sent = sent.then(() => fetch("/kit/" + what, { method: "POST", body }))
    .then((r) => r.text()));
  const print = (what) => (line) => void post(what, line);
  window.kitDrive = (cmd) => post("drive", JSON.stringify(cmd));
  window.kitTestsDone = (status) => void post("done", String(status));
  addEventListener("error", (e) => void post("failed", String(e.error?.stack || e.message)));
  addEventListener("unhandledrejection", (e) => void post("failed", String(e.reason?.stack || e.reason)));
  Module = { arguments: new URLSearchParams(location.search).getAll("arg"), print: print("out"), printErr: print("err") };
  const script = document.createElement("script");
  script.src = "../tests/game_tests.js";
  document.body.appendChild(script);
})();
