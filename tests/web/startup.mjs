// Start-up of the browser build: serves the built page on 127.0.0.1 and opens it RUNS times in
// Debian's headless Chromium, each time a new browser with a new, empty profile (nothing cached),
// and reads when the first frame that drew the game ended: the performance mark the game sets
// (app/web/Page.cpp), in milliseconds since the navigation started. Also sums the site's files
// compressed one by one with gzip -9, as a server would send them.
//
//   node tests/web/startup.mjs SITE_DIR [--runs N]
//
// Prints one line per run, then median/min/max, and the sizes; exit status 1 when a run fails.
import { createServer } from "node:http";
import { readFile, readdir } from "node:fs/promises";
import { existsSync } from "node:fs";
import { extname, join, resolve, sep } from "node:path";
import { execFileSync } from "node:child_process";
import { gzipSync, constants } from "node:zlib";
import { chromium } from "playwright-core";

const args = process.argv.slice(2);
const site = resolve(args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--runs") ?? "build/web/site");
const runs = args.includes("--runs") ? Number(args[args.indexOf("--runs") + 1]) : 10;
if (!existsSync(join(site, "index.html"))) {
  console.error(`startup: no page at ${site}/index.html (build it with scripts/web)`);
  process.exit(2);
}
if (!Number.isInteger(runs) || runs < 1) {
  console.error("startup: --runs needs a whole number of at least 1");
  process.exit(2);
}
const Mark = "snackasaurus-first-frame";

// The right type for .wasm matters: the browser compiles a module while it downloads only when it
// is served as application/wasm.
function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = resolve(root, "." + (path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

function chromiumPath() {
  if (process.env.SNACK_CHROMIUM) return process.env.SNACK_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    return "/usr/bin/chromium";
  }
}

async function files(dir) {
  const found = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...(await files(path)));
    else found.push(path);
  }
  return found;
}

const statistics = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  const median = sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  return { median, min: sorted[0], max: sorted[sorted.length - 1] };
};

// Chromium's sandbox cannot start as root; anyone else keeps it.
const sandbox = typeof process.getuid !== "function" || process.getuid() !== 0;
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const times = [];
let failed = 0;
try {
  for (let run = 1; run <= runs; ++run) {
    const browser = await chromium.launch({
      executablePath: chromiumPath(),
      headless: true,
      chromiumSandbox: sandbox,
      args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync"],
    });
    try {
      const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0 ||
        document.body.dataset.game === "failed", Mark, { timeout: 60000 });
      const seen = await page.evaluate((mark) => {
        const entry = performance.getEntriesByName(mark)[0];
        const timing = performance.getEntriesByType("navigation")[0];
        const loaded = performance.getEntriesByType("resource").reduce((last, r) => Math.max(last, r.responseEnd), 0);
        return { at: entry ? entry.startTime : null, state: document.body.dataset.game,
          note: document.getElementById("note").textContent, loaded, dom: timing ? timing.domContentLoadedEventEnd : 0 };
      }, Mark);
      if (seen.at === null) {
        ++failed;
        console.log(`run ${run}: the game did not start (${seen.note || seen.state})`);
      } else {
        times.push(seen.at);
        console.log(`run ${run}: first frame at ${seen.at.toFixed(0)} ms (files in by ${seen.loaded.toFixed(0)} ms)`);
      }
      await context.close();
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
if (times.length) {
  const { median, min, max } = statistics(times);
  console.log(`first frame over ${times.length} run(s): median ${median.toFixed(0)} ms, min ${min.toFixed(0)} ms, max ${max.toFixed(0)} ms`);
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
