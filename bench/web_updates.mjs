// A new build published over an installed one, many times in each engine
// (tests/web/updates.mjs): how many pages mixed two builds, at which
// navigation after publishing the new build showed, and whether the new
// build then played offline; then first visits that miss a file.
// node bench/web_updates.mjs [runs]   (after cmake --build --preset web)
import { engines, launch } from "../tests/web/browsers.mjs";
import { failedInstallRun, twoBuilds, updateRun } from "../tests/web/updates.mjs";

const runs = Number(process.argv[2] || 20);
const builds = await twoBuilds();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

for (const name of engines) {
  const browser = await launch(name);
  const webkit = name === "webkit";
  const seen = { mixed: 0, late: 0, other: 0, at: { 1: 0, 2: 0 }, ms: [], faults: [] };
  for (let run = 0; run < runs; run++) {
    const start = performance.now();
    try {
      seen.at[await updateRun(browser, builds, { webkit })]++;
    } catch (e) {
      const text = String(e.message).split("\n")[0];
      seen[/ran |loaded other files|no build/.test(text) ? "mixed" : /showed/.test(text) ? "late" : "other"]++;
      seen.faults.push(text);
    }
    seen.ms.push(performance.now() - start);
  }
  let failedInstalls = 0;
  for (let run = 0; run < 3; run++)
    if ((await failedInstallRun(browser, builds, { webkit }).catch((e) => [e.message])).length) failedInstalls++;
  await browser.close();
  console.log(`${name}: ${runs} updates: ${seen.mixed} mixed pages, ${seen.late} later than the second navigation, ` +
    `${seen.other} other faults; new build at navigation 1: ${seen.at[1]}, at 2: ${seen.at[2]}; ` +
    `median run ${median(seen.ms).toFixed(0)} ms; first visits missing a file that went wrong: ${failedInstalls} of 3`);
  for (const fault of new Set(seen.faults)) console.log(`  ${fault}`);
}
