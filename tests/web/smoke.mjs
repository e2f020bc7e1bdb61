// Smoke test of the browser build: serves the built page on 127.0.0.1, opens it in Debian's
// Chromium (WebGL2 through SwiftShader) with a fresh profile, and plays the way in as a person
// would: accepts the privacy gate, checks sound plays, presses Play, launches the first item,
// waits for level 1 to be won (and that it vibrated), then reloads the page to see the save came back from IndexedDB.
// Then, with a fresh profile, opens the page as "?mode=template" and plays the template gameplay to
// a completed and a failed level.
//
//   node tests/web/smoke.mjs SITE_DIR [--shots DIR]
//
// SITE_DIR is the build's site folder (scripts/web prints it). --shots keeps the pictures it
// looked at. Ends with "N passed, N failed".
import { mkdir, writeFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { decodePng } from "./Png.mjs";
import { ChromiumArgs, chromiumPath, serve, siteAddress } from "./Serve.mjs";

const args = process.argv.slice(2);
const site = resolve(args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--shots") ?? "build/web/site");
const shotsDir = args.includes("--shots") ? resolve(args[args.indexOf("--shots") + 1]) : null;
if (!existsSync(join(site, "index.html"))) {
  console.error(`smoke: no page at ${site}/index.html (build it with scripts/web)`);
  process.exit(2);
}

// The page is laid out for a 540 × 960 portrait canvas; the UI's reference is 1080 × 1920.
const View = { width: 540, height: 960 };
// Every page opens in a window on a desktop's monitor: a window exactly the screen's size would make
// the browser's GLFW ask for fullscreen (and pointer lock), which a page may not do without a gesture.
const DesktopContext = { viewport: View, screen: { width: 1920, height: 1200 }, deviceScaleFactor: 1 };
const Reference = { width: 1080, height: 1920 };
// Buttons in reference pixels from the top-left (game/scene/ui: the policy gate's Accept is centred
// 400 below the middle, Play 440 above the bottom edge).
const AcceptButton = { x: 540, y: 960 + 400 };
const PlayButton = { x: 540, y: 1920 - 440 };
// The next item waits at the front of the table, in the middle (where the camera shows it).
const NextItem = { x: 540, y: 1526 };
// The home panel's collection button (230 above the bottom edge) and the collection's featured view
// (660 x 440, centred 440 below the top).
const CollectionButton = { x: 540, y: 1920 - 230 };
const FeaturedView = { x0: 540 - 330, y0: 440 - 220, x1: 540 + 330, y1: 440 + 220 };
// The template gameplay's buttons (game/scene/template): add progress in the middle, fail below it.
const TemplateProgress = { x: 540, y: 960 };
const TemplateFail = { x: 540, y: 960 + 220 };

const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ` (${detail})` : ""}`);
}

// What the canvas shows: how much of it is neither the page's background nor the black of a canvas
// that has not drawn, and how many distinct colours it holds.
function look(png) {
  const { width, height, rgba } = decodePng(png);
  let drawn = 0;
  const colours = new Set();
  for (let p = 0; p < width * height; ++p) {
    const r = rgba[p * 4], g = rgba[p * 4 + 1], b = rgba[p * 4 + 2];
    const black = r + g + b < 12;
    const page = Math.abs(r - 0x15) + Math.abs(g - 0x16) + Math.abs(b - 0x1a) < 12;
    if (!black && !page) ++drawn;
    colours.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  }
  return { width, height, rgba, drawnShare: drawn / (width * height), colours: colours.size };
}

// Share of pixels that differ clearly between two pictures of the same size.
function changedShare(a, b) {
  let changed = 0;
  const n = a.width * a.height;
  for (let p = 0; p < n; ++p) {
    const d = Math.abs(a.rgba[p * 4] - b.rgba[p * 4]) + Math.abs(a.rgba[p * 4 + 1] - b.rgba[p * 4 + 1]) +
      Math.abs(a.rgba[p * 4 + 2] - b.rgba[p * 4 + 2]);
    if (d > 48) ++changed;
  }
  return changed / n;
}

async function frames(page, count) {
  // Resolves after `count` display frames of the page (the game draws one per frame).
  return page.evaluate((n) => new Promise((done) => {
    let left = n;
    const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

async function shot(page, name) {
  const png = await page.locator("#game").screenshot();
  if (shotsDir) await writeFile(join(shotsDir, `web-${name}.png`), png);
  return look(png);
}

async function tap(page, point) {
  const box = await page.locator("#game").boundingBox();
  const x = box.x + (point.x / Reference.width) * box.width, y = box.y + (point.y / Reference.height) * box.height;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await frames(page, 3);
  await page.mouse.up();
}

async function drag(page, from, to, steps = 12) {
  const box = await page.locator("#game").boundingBox();
  const at = (p) => [box.x + (p.x / Reference.width) * box.width, box.y + (p.y / Reference.height) * box.height];
  await page.mouse.move(...at(from));
  await page.mouse.down();
  await frames(page, 10);
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(...at({ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }));
    await frames(page, 2);
  }
  await frames(page, 5);
  await page.mouse.up();
}

async function waitRunning(page) {
  await page.waitForFunction(() => document.body.dataset.game !== "loading", null, { timeout: 90000 });
  return page.evaluate(() => ({ state: document.body.dataset.game, note: document.getElementById("note").textContent }));
}

const server = await serve(site);
const url = siteAddress(server);
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: ChromiumArgs });
const errors = [];
const logs = [];
try {
  if (shotsDir) await mkdir(shotsDir, { recursive: true });
  const context = await browser.newContext(DesktopContext);
  // The page's vibration interface, recorded: the game hands it a pattern per kind of feedback.
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, "vibrate", {
      configurable: true,
      value: (pattern) => (window.vibrations.push([].concat(pattern)), true),
    });
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    logs.push(message.text());
    if (message.type() === "error") errors.push(message.text());
  });

  await page.goto(url);
  const started = await waitRunning(page);
  check("the game starts in the page", started.state === "running", started.note || started.state);
  await frames(page, 60);

  const gate = await shot(page, "1-start");
  check("the canvas shows a drawn scene", gate.drawnShare > 0.5 && gate.colours > 40,
    `${(gate.drawnShare * 100).toFixed(0)}% drawn, ${gate.colours} colours`);
  check("the canvas fills its 540 x 960 place", gate.width === View.width && gate.height === View.height,
    `${gate.width} x ${gate.height}`);

  // Sound waits for the first touch: a page may not play any before, and making its audio context
  // would only lengthen the start.
  const early = await page.evaluate(() => (typeof AL === "undefined" || !AL.currentCtx ? "none" : AL.currentCtx.audioCtx.state));
  check("no audio context before the first touch", early === "none", `audio context: ${early}`);

  await tap(page, AcceptButton);
  await frames(page, 90);
  const home = await shot(page, "2-accepted");
  check("accepting the privacy gate changes the picture", changedShare(gate, home) > 0.05,
    `${(changedShare(gate, home) * 100).toFixed(1)}% changed`);

  // Sound: Emscripten's OpenAL runs on one Web Audio context; the home screen's music plays on it.
  const sound = await page.evaluate(() => {
    if (typeof AL === "undefined" || !AL.currentCtx) return { state: "no OpenAL context", playing: 0 };
    const sources = Object.values(AL.currentCtx.sources || {});
    return { state: AL.currentCtx.audioCtx.state, playing: sources.filter((s) => s.state === 0x1012).length };
  });
  check("sound plays through Web Audio", sound.state === "running" && sound.playing > 0,
    `context ${sound.state}, ${sound.playing} source(s) playing`);

  await tap(page, PlayButton);
  await frames(page, 120);
  const playing = await shot(page, "3-play");
  check("pressing Play changes the picture", changedShare(home, playing) > 0.05,
    `${(changedShare(home, playing) * 100).toFixed(1)}% changed`);

  // A shot: hold the waiting item, slide it a little to the left and let go; it flies up the table.
  await drag(page, NextItem, { x: NextItem.x - 60, y: NextItem.y });
  // Looked at every 10 frames until it has left its place, before the next item comes a second later
  // (a slow, loaded machine draws fewer frames a second, so one fixed moment is not enough).
  let flying = null;
  for (let look = 0; look < 5; look++) {
    await frames(page, 10);
    flying = await shot(page, "4-shot");
    if (changedShare(playing, flying) > 0.01) break;
  }
  check("a shot sends the item up the table", changedShare(playing, flying) > 0.01,
    `${(changedShare(playing, flying) * 100).toFixed(1)}% changed`);
  // The two cookies of level 1 merge into its target, which the dinosaur eats: the level is won and
  // its summary, which advances the saved level, comes up.
  const start = Date.now();
  let shown = 0, summary = null;
  for (let waited = 0; waited < 60000; waited = Date.now() - start) {
    await frames(page, 30);
    shown += 30;
    summary = await shot(page, "5-summary");
    if (changedShare(flying, summary) > 0.3) break;
  }
  const fps = shown / ((Date.now() - start) / 1000);
  check("the level is won and its summary comes up", changedShare(flying, summary) > 0.3,
    `after ${((Date.now() - start) / 1000).toFixed(1)} s, ${(changedShare(flying, summary) * 100).toFixed(0)}% changed`);

  // The launch is a selection tick (10 ms), the win a success pattern (engine/platform/haptics).
  const vibrations = await page.evaluate(() => window.vibrations.map((p) => p.join(",")));
  check("the launch and the win vibrate through the page", vibrations.includes("10") && vibrations.includes("20,60,30"),
    `${vibrations.length} pattern(s): ${[...new Set(vibrations)].join(" | ")}`);

  // The game saves as it goes; the page mirrors the store into IndexedDB within a frame.
  await frames(page, 30);
  // Opened again through a link into the game: the page's query string reaches attribution.
  await page.goto(`${url}?campaign=smoke%20test&level=2`);
  const again = await waitRunning(page);
  await frames(page, 90);
  const reloaded = await shot(page, "6-reloaded");
  check("after a reload the game starts again", again.state === "running", again.note || again.state);
  const levels = logs.filter((line) => line.startsWith("settings:")).map((line) => line.match(/next level (\d+)/)?.[1]);
  check("the won level stays won after a reload", levels.length === 2 && levels[0] === "1" && levels[1] === "2",
    `next level ${levels.join(", then ")}`);
  const toGate = changedShare(gate, reloaded), toHome = changedShare(home, reloaded);
  check("the accepted privacy gate stays accepted after a reload", toHome < toGate,
    `${(toHome * 100).toFixed(1)}% off the home screen, ${(toGate * 100).toFixed(1)}% off the gate`);

  console.log(`info: about ${fps.toFixed(0)} frames a second here (SwiftShader draws on the processor)`);
  // Esc is the phone's back key: from a level it goes back home.
  await tap(page, PlayButton);
  await frames(page, 90);
  const level2 = await shot(page, "7-level-2");
  await page.keyboard.press("Escape");
  await frames(page, 90);
  const back = await shot(page, "8-back");
  check("Esc leaves the level for the home screen", changedShare(level2, back) > 0.02 &&
    changedShare(reloaded, back) < changedShare(level2, back),
    `${(changedShare(level2, back) * 100).toFixed(1)}% changed, ${(changedShare(reloaded, back) * 100).toFixed(1)}% off home`);

  // The collection: its skins photographed by WebGL2 off screen and read back, the first one featured.
  await tap(page, CollectionButton);
  await frames(page, 60);
  const collection = await shot(page, "9-collection");
  const photographed = logs.find((line) => line.startsWith("collection:")) ?? "";
  check("the collection's skins are photographed in the page", /^collection: 12 previews photographed at \d+ x \d+/.test(photographed),
    photographed || "no line from the preview generator");
  let green = 0, area = 0;
  for (let y = Math.round(FeaturedView.y0 / 2); y < FeaturedView.y1 / 2; ++y)
    for (let x = Math.round(FeaturedView.x0 / 2); x < FeaturedView.x1 / 2; ++x, ++area) {
      const p = (y * collection.width + x) * 4, r = collection.rgba[p], g = collection.rgba[p + 1], b = collection.rgba[p + 2];
      if (g > 90 && g > r * 1.25 && g > b * 1.4) ++green;  // the first skin's green body
    }
  check("the collection opens with the green first skin featured", green / area > 0.02,
    `${((green / area) * 100).toFixed(1)}% of the featured view is green`);

  const opened = logs.find((line) => line.includes("onAppOpenAttribution "));
  let link = {};
  try { link = JSON.parse(opened.slice(opened.indexOf("{"))); } catch { /* reported below */ }
  check("a link's query string reaches attribution", link.campaign === "smoke test" && link.level === "2",
    opened || "no app-open attribution in the log");

  // A landscape window: the canvas fills it and the game fits its view and its panels to it.
  await page.setViewportSize({ width: 960, height: 540 });
  await frames(page, 60);
  const wide = await shot(page, "10-landscape");
  check("a landscape window is filled and drawn", wide.width === 960 && wide.height === 540 && wide.drawnShare > 0.5,
    `${wide.width} x ${wide.height}, ${(wide.drawnShare * 100).toFixed(0)}% drawn`);

  await context.close();

  // The template gameplay, named in the page's address, on a fresh profile.
  const templateContext = await browser.newContext(DesktopContext);
  const tpage = await templateContext.newPage();
  tpage.on("pageerror", (error) => errors.push(String(error)));
  tpage.on("console", (message) => {
    logs.push(message.text());
    if (message.type() === "error") errors.push(message.text());
  });
  await tpage.goto(url + "?mode=template");
  const templateStarted = await waitRunning(tpage);
  check("?mode=template starts the template gameplay", templateStarted.state === "running" &&
    logs.some((line) => line.startsWith("web: playing the template")), templateStarted.note || templateStarted.state);
  await frames(tpage, 60);
  await tap(tpage, AcceptButton);
  await frames(tpage, 90);
  const templateHome = await shot(tpage, "t1-template-home");
  await tap(tpage, PlayButton);
  await frames(tpage, 60);
  const templateLevel = await shot(tpage, "t2-template-level");
  check("Play shows the template's buttons", changedShare(templateHome, templateLevel) > 0.05,
    `${(changedShare(templateHome, templateLevel) * 100).toFixed(1)}% changed`);
  await tap(tpage, TemplateProgress);
  await frames(tpage, 20);
  await tap(tpage, TemplateProgress);
  await frames(tpage, 120);
  const templateSummary = await shot(tpage, "t3-template-summary");
  check("two progress presses complete the first template level", changedShare(templateLevel, templateSummary) > 0.2,
    `${(changedShare(templateLevel, templateSummary) * 100).toFixed(0)}% changed`);
  // The summary's decline button fades in after about 4 s; declining leads home, and the second
  // level is failed at once: the revive offer comes up.
  await frames(tpage, 300);
  await tap(tpage, { x: 540, y: 960 - 40 + 260 });
  await frames(tpage, 150);
  const templateHome2 = await shot(tpage, "t4-template-home-2");
  await tap(tpage, PlayButton);
  await frames(tpage, 60);
  const templateLevel2 = await shot(tpage, "t5-template-level-2");
  await tap(tpage, TemplateFail);
  await frames(tpage, 90);
  const templateFailed = await shot(tpage, "t6-template-failed");
  check("a failed template level brings up the revive offer", changedShare(templateLevel2, templateFailed) > 0.2 &&
    changedShare(templateHome2, templateLevel2) > 0.05,
    `${(changedShare(templateLevel2, templateFailed) * 100).toFixed(0)}% changed`);
  const templateLevels = logs.filter((line) => line.startsWith("settings:")).map((line) => line.match(/next level (\d+)/)?.[1]);
  check("the template starts from level 1 on a fresh profile", templateLevels[templateLevels.length - 1] === "1",
    `next level ${templateLevels.join(", ")}`);
  await templateContext.close();

  check("no errors on the page", errors.length === 0, errors.slice(0, 3).join(" | "));
} catch (error) {
  check("the smoke test ran to its end", false, String(error));
} finally {
  await browser.close();
  server.close();
}
if (process.env.SNACK_WEB_LOG) console.log(logs.join("\n"));
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
