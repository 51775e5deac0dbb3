// The board's painting in Debian's Chromium and Firefox (bench/web_board.cpp),
// with Asyncify and without, beside the Qt face's figures of the same run
// (build/bench/board_bench, where it is built). Medians in milliseconds.
// node bench/web_board.mjs   (builds its two programs in build-web first; KELMORA_WEB_BUILD
// names another build folder of the web preset, to set two builds side by side)
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";
import { serve } from "../tests/web/serve.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");
const source = new URL("..", import.meta.url).pathname;
const build = process.env.KELMORA_WEB_BUILD ?? "build-web";
execFileSync("cmake", ["--build", build, "--target", "web_board", "web_board_plain"],
  { cwd: source, stdio: "inherit", env: { ...process.env, NODE_PATH: "/usr/share/nodejs" } });

const server = await serve(source + build);
const origin = `http://127.0.0.1:${server.address().port}`;
const asRoot = process.getuid?.() === 0;
const browsers = [
  ["chromium", { browser: "chrome", executablePath: "/usr/bin/chromium", headless: true,
    args: [...(asRoot ? ["--no-sandbox"] : []), "--disable-gpu"] }],
  ["firefox", { browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true }],
];

async function figures(options, plain) {
  const browser = await puppeteer.launch(options);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    let done;
    const result = new Promise((resolve) => (done = resolve));
    await page.exposeFunction("kitBenchDone", (f) => done(f));
    await page.goto(`${origin}/bench/web_board.html${plain ? "?plain" : ""}`);
    return await result;
  } finally {
    await browser.close();
  }
}

// The Qt face's DrawBoard and whole-board press at 190 x 190, in ms.
function qtFigures() {
  const bench = source + "build/bench/board_bench";
  if (!existsSync(bench)) return null;
  const out = join(mkdtempSync(join(tmpdir(), "kelmora-bench-")), "qt.json");
  execFileSync(bench, ["--benchmark_filter=BM_(DrawBoard/2/|OpenWholeBoard/2)", "--benchmark_repetitions=5",
    "--benchmark_report_aggregates_only=true", "--benchmark_out_format=json", "--benchmark_out=" + out],
  { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, stdio: "ignore" });
  const medians = {};
  for (const b of JSON.parse(readFileSync(out, "utf8")).benchmarks)
    if (b.aggregate_name === "median") medians[b.run_name] = b.real_time / 1000;  // us to ms
  return { drawCovered: medians["BM_DrawBoard/2/0"], drawOpened: medians["BM_DrawBoard/2/1"],
    openWholeBoard: medians["BM_OpenWholeBoard/2"] };
}

const rows = [];
for (const [name, options] of browsers) {
  const withAsyncify = await figures(options, false);
  const plain = await figures(options, true);
  rows.push([name, withAsyncify, plain]);
}
server.close();
const qt = qtFigures();

const ms = (x) => (x == null ? "-" : x.toFixed(2));
const ratio = (a, b) => (a == null || b == null ? "-" : (a / b).toFixed(2));
console.log("190 x 190 cells of 4 pixels (760 x 760), medians in ms; Qt: its offscreen face in the same run");
console.log("browser   figure            Asyncify  without   Asyncify/without  /putImageData  /Qt");
for (const [name, a, p] of rows)
  for (const key of ["drawCovered", "drawOpened", "openWholeBoard", "openToPainted"])
    console.log(`${name.padEnd(9)} ${key.padEnd(17)} ${ms(a[key]).padStart(8)}  ${ms(p[key]).padStart(8)}` +
      `   ${ratio(a[key], p[key]).padStart(16)}  ${ratio(a[key], a.putImageData).padStart(13)}` +
      `  ${ratio(a[key], qt?.[key]).padStart(5)}`);
for (const [name, a] of rows) console.log(`${name.padEnd(9)} putImageData      ${ms(a.putImageData).padStart(8)}`);
for (const [name, a] of rows)
  console.log(`${name.padEnd(9)} presses shown within 16.7 ms: ${a.shownAtNextFrame.toFixed(0)} %`);
if (qt) console.log(`qt        drawCovered ${ms(qt.drawCovered)}, drawOpened ${ms(qt.drawOpened)}, ` +
  `openWholeBoard ${ms(qt.openWholeBoard)}`);
