// Start-up of the browser build: serves the built page on 127.0.0.1 and opens it RUNS times in
// Debian's headless Chromium, each time a new browser with a new, empty profile (nothing cached),
// and reads when the first frame that drew the game ended: the performance mark the game sets
// (app/web/Page.cpp), in milliseconds since the navigation started, with the marks of the steps
// before it (the page's and the game's "snackasaurus-*" marks) and when the files were in. Also sums
// the first site's files compressed one by one with gzip -9, as a server would send them.
//
//   node tests/web/startup.mjs SITE_DIR [OTHER_SITE_DIR...] [--runs N]
//
// Several sites (a build before and after a change) are opened in turn, run by run, so that the
// machine's changing load falls on each alike. Prints one line per run, then median/min/max and
// the median of each step per site, and the sizes; exit status 1 when a run fails.
import { readFile, readdir } from "node:fs/promises";
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync, constants } from "node:zlib";
import { chromium } from "playwright-core";
import {
  ChromiumArgs, chromiumPath, chromiumSandbox as sandbox, loadAverage as load, serve, siteAddress, statistics,
} from "./Serve.mjs";

const args = process.argv.slice(2);
const named = args.filter((a, i) => !a.startsWith("--") && args[i - 1] !== "--runs").map((a) => resolve(a));
const sites = named.length ? named : [resolve("build/web/site")];
const site = sites[0];
const runs = args.includes("--runs") ? Number(args[args.indexOf("--runs") + 1]) : 10;
for (const s of sites)
  if (!existsSync(join(s, "index.html"))) {
    console.error(`startup: no page at ${s}/index.html (build it with scripts/web)`);
    process.exit(2);
  }
if (!Number.isInteger(runs) || runs < 1) {
  console.error("startup: --runs needs a whole number of at least 1");
  process.exit(2);
}
const Mark = "snackasaurus-first-frame";

async function files(dir) {
  const found = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...(await files(path)));
    else found.push(path);
  }
  return found;
}

console.log(`load average before: ${load()}`);
const servers = await Promise.all(sites.map((site) => serve(site)));
const results = sites.map(() => ({ times: [], stages: new Map() }));
const label = (i) => (sites.length > 1 ? `${sites[i]}: ` : "");
let failed = 0;
try {
  // With several sites the runs take turns, so that a change in the machine's load falls on all.
  for (let run = 1; run <= runs; ++run) {
    for (let i = 0; i < sites.length; ++i) {
      const seen = await openOnce(siteAddress(servers[i]));
      if (seen.at === null) {
        ++failed;
        console.log(`${label(i)}run ${run}: the game did not start (${seen.note || seen.state})`);
        continue;
      }
      results[i].times.push(seen.at);
      const steps = [["files in", seen.loaded], ...seen.marks];
      for (const [name, at] of steps) {
        if (!results[i].stages.has(name)) results[i].stages.set(name, []);
        results[i].stages.get(name).push(at);
      }
      console.log(`${label(i)}run ${run}: first frame at ${seen.at.toFixed(0)} ms (` +
        steps.map(([name, at]) => `${name} ${at.toFixed(0)}`).join(", ") + ")");
    }
  }
} finally {
  for (const server of servers) server.close();
}
console.log(`load average after: ${load()}`);
for (let i = 0; i < sites.length; ++i) {
  const { times, stages } = results[i];
  if (!times.length) continue;
  const { median, min, max } = statistics(times);
  console.log(`${label(i)}first frame over ${times.length} run(s): median ${median.toFixed(0)} ms, min ${min.toFixed(0)} ms, max ${max.toFixed(0)} ms`);
  console.log(`${label(i)}  median of each step, ms since the navigation started: ` +
    [...stages].map(([name, at]) => `${name} ${statistics(at).median.toFixed(0)}`).join(", "));
}

// One start in a new browser with a new, empty profile: when the first frame ended, and when the
// page's other start marks were set (in the order they were set).
async function openOnce(url) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, chromiumSandbox: sandbox,
    args: ChromiumArgs });
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0 ||
      document.body.dataset.game === "failed", Mark, { timeout: 60000 });
    const seen = await page.evaluate((mark) => {
      const entry = performance.getEntriesByName(mark)[0];
      const loaded = performance.getEntriesByType("resource").reduce((last, r) => Math.max(last, r.responseEnd), 0);
      const marks = performance.getEntriesByType("mark").filter((m) => m.name.startsWith("snackasaurus-") && m.name !== mark)
        .sort((a, b) => a.startTime - b.startTime).map((m) => [m.name.slice("snackasaurus-".length), m.startTime]);
      return { at: entry ? entry.startTime : null, state: document.body.dataset.game,
        note: document.getElementById("note").textContent, loaded, marks };
    }, Mark);
    await context.close();
    return seen;
  } finally {
    await browser.close();
  }
}

let raw = 0, packed = 0;
for (const path of (await files(site)).sort()) {
  const body = await readFile(path);
  const gz = gzipSync(body, { level: constants.Z_BEST_COMPRESSION }).length;
  raw += body.length;
  packed += gz;
  console.log(`  ${path.slice(site.length + 1)}: ${(body.length / 1024).toFixed(0)} KiB, ${(gz / 1024).toFixed(0)} KiB gzipped`);
}
const MiB = 1024 * 1024;
console.log(`site: ${(raw / MiB).toFixed(2)} MiB, ${(packed / MiB).toFixed(2)} MiB gzipped (each file gzip -9)`);
process.exit(failed ? 1 : 0);
