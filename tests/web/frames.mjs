// The frames right after the browser build's first one: opens the built page RUNS times in
// Debian's headless Chromium (a new browser and profile each time), notes when every animation
// frame callback starts, and prints, for the frames of the SECONDS after the first drawn frame
// (the game's "snackasaurus-first-frame" mark), the longest time between two frames and the time
// frames took beyond 50 ms each: a hitch a player sees, one frame doing too much work; and how long
// each of the first twelve frames took.
//
//   node tests/web/frames.mjs SITE_DIR [OTHER_SITE_DIR...] [--runs N] [--seconds S]
//
// Several sites (before and after a change) are opened in turn, run by run, so that the machine's
// changing load falls on each alike. Prints one line per run, then median/min/max per site.
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import {
  ChromiumArgs, chromiumPath, chromiumSandbox as sandbox, loadAverage as load, serve, siteAddress, statistics,
} from "./Serve.mjs";

const args = process.argv.slice(2);
const valued = new Set(["--runs", "--seconds"]);
const named = args.filter((a, i) => !a.startsWith("--") && !valued.has(args[i - 1])).map((a) => resolve(a));
const sites = named.length ? named : [resolve("build/web/site")];
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const runs = option("--runs", 8);
const seconds = option("--seconds", 2);
for (const s of sites)
  if (!existsSync(join(s, "index.html"))) {
    console.error(`frames: no page at ${s}/index.html (build it with scripts/web)`);
    process.exit(2);
  }
const Mark = "snackasaurus-first-frame";
const Slow = 50;  // ms: a frame longer than this is seen as a stop

async function openOnce(url) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, chromiumSandbox: sandbox,
    args: ChromiumArgs });
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
    await context.addInitScript(() => {
      const starts = (window.__frameStarts = []);
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => ask((t) => {
        starts.push(performance.now());
        callback(t);
      });
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0 ||
      document.body.dataset.game === "failed", Mark, { timeout: 60000 });
    await page.waitForTimeout(seconds * 1000);
    return await page.evaluate(([mark, slow]) => {
      const entry = performance.getEntriesByName(mark)[0];
      if (!entry) return null;
      // Frames from the first drawn one on (its callback started before the mark).
      const starts = window.__frameStarts.filter((t) => t >= entry.startTime);
      let longest = 0, beyond = 0, slowFrames = 0;
      for (let i = 1; i < starts.length; ++i) {
        const gap = starts[i] - starts[i - 1];
        longest = Math.max(longest, gap);
        if (gap > slow) beyond += gap - slow, ++slowFrames;
      }
      const firstGaps = starts.slice(1, 13).map((t, i) => Math.round(t - starts[i]));
      return { first: entry.startTime, frames: starts.length, longest, beyond, slowFrames, firstGaps };
    }, [Mark, Slow]);
  } finally {
    await browser.close();
  }
}

console.log(`load average before: ${load()}`);
const servers = await Promise.all(sites.map((s) => serve(s)));
const results = sites.map(() => []);
const label = (i) => (sites.length > 1 ? `${sites[i]}: ` : "");
let failed = 0;
try {
  for (let run = 1; run <= runs; ++run)
    for (let i = 0; i < sites.length; ++i) {
      const seen = await openOnce(siteAddress(servers[i]));
      if (!seen) {
        ++failed;
        console.log(`${label(i)}run ${run}: the game did not start`);
        continue;
      }
      results[i].push(seen);
      console.log(`${label(i)}run ${run}: first frame ${seen.first.toFixed(0)} ms, then ${seen.frames} frames, ` +
        `longest ${seen.longest.toFixed(0)} ms, ${seen.slowFrames} over ${Slow} ms (${seen.beyond.toFixed(0)} ms beyond); ` +
        `the first frames: ${seen.firstGaps.join(" ")} ms`);
    }
} finally {
  for (const server of servers) server.close();
}
console.log(`load average after: ${load()}`);
for (let i = 0; i < sites.length; ++i) {
  if (!results[i].length) continue;
  const show = (name, key) => {
    const { median, min, max } = statistics(results[i].map((r) => r[key]));
    return `${name} median ${median.toFixed(0)} (${min.toFixed(0)}–${max.toFixed(0)})`;
  };
  console.log(`${label(i)}${results[i].length} run(s), ${seconds} s after the first frame: ` +
    [show("longest frame ms", "longest"), show(`ms beyond ${Slow} ms`, "beyond"), show("frames", "frames"),
      show("first frame ms", "first")].join(", "));
}
process.exit(failed ? 1 : 0);
