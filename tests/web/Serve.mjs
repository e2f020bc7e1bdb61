// What the browser tests share: a small static server for the built site on 127.0.0.1, and
// Debian's Chromium with the switches that give headless WebGL2 (SwiftShader draws on the processor);
// for the timing scripts, the spread of a set of times and the machine's load.
import { createServer } from "node:http";
import { loadavg } from "node:os";
import { readFile } from "node:fs/promises";
import { extname, resolve, sep } from "node:path";
import { execFileSync } from "node:child_process";

// The right type for .wasm matters: the browser compiles a module while it downloads only when it
// is served as application/wasm.
const Types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// Serves the files under `root` (a folder's address gives its index.html) on a free port of
// 127.0.0.1; nothing outside `root` is served. Resolves to the listening server; its address is
// `http://127.0.0.1:${server.address().port}/`.
export function serve(root) {
  const top = resolve(root);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = resolve(top, "." + (path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(top + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": Types[extname(file)] ?? "application/octet-stream" }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

export const siteAddress = (server) => `http://127.0.0.1:${server.address().port}/`;

// SNACK_CHROMIUM, or Debian's chromium on PATH.
export function chromiumPath() {
  if (process.env.SNACK_CHROMIUM) return process.env.SNACK_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    return "/usr/bin/chromium";
  }
}

export const ChromiumArgs = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

// Chromium's sandbox cannot start as root; anyone else keeps it.
export const chromiumSandbox = typeof process.getuid !== "function" || process.getuid() !== 0;

// Median, min and max of a set of numbers.
export const statistics = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  const median = sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  return { median, min: sorted[0], max: sorted[sorted.length - 1] };
};

// The machine's load average: it says how far the times can be compared with other runs'.
export const loadAverage = () => loadavg().map((l) => l.toFixed(1)).join(", ");
