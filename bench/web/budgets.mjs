// The browser build's budgets, reported, never asserted:
//   - everything the page downloads on a first visit, gzipped as the server sends it;
//   - navigation to the first interactive frame in headless Chromium, first and later visits;
//   - frames per second while a captured piece rises and drops, on the emulated phone, beside
//     the desktop build's frame time for the same capture at the same size (board_bench), both
//     drawn by software (Chromium's SwiftShader, Mesa's llvmpipe) in this one run.
// usage: node budgets.mjs [--desktop PATH_TO_BOARD_BENCH]
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { Game, devices, launchBrowser, site, startServer } from "../../tests/web/support.mjs";

const desktop = process.argv[2] === "--desktop" ? process.argv[3] : null;
const mb = (bytes) => (bytes / 1e6).toFixed(2);

function filesUnder(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

const server = await startServer();
const browser = await launchBrowser();
const context = await browser.newContext(devices.phone);
const page = await context.newPage();
const downloads = new Map();
page.on("requestfinished", async (request) => {
  const sizes = await request.sizes().catch(() => null);
  if (sizes) downloads.set(request.url(), sizes.responseBodySize + sizes.responseHeadersSize);
});
const game = new Game(page, await context.newCDPSession(page));
await game.load(server.url);
const interactiveAt = () => page.evaluate(() => performance.getEntriesByName("checkers-interactive")[0].startTime);
const first = await interactiveAt();
await page.evaluate(() => navigator.serviceWorker.ready);
await page.waitForTimeout(500);
const sent = [...downloads.values()].reduce((a, b) => a + b, 0);
const perFile = filesUnder(site).filter((f) => !f.endsWith(".assembled")).map((f) => {
  const body = readFileSync(f);
  return [f.slice(site.length + 1), f.endsWith(".png") ? body.length : gzipSync(body, { level: 9 }).length];
}).sort((a, b) => b[1] - a[1]);
const gzipped = perFile.reduce((a, [, size]) => a + size, 0);

const later = [];
for (let i = 0; i < 3; ++i) {
  await game.reload();
  later.push(await interactiveAt());
}
later.sort((a, b) => a - b);

// A two-player opening that ends in White capturing on its third move, as board_bench plays it.
await game.reload();
await game.leaveTitle();
await game.tapControl("TwoPlayersButton");
await game.tapControl("WhiteToggle");
for (const [piece, square] of [[23, 31], [46, 38]]) {
  await game.waitFor(`piece ${piece} could not move`, (s) => s.movable.includes(piece) && s.screens.length === 0);
  await game.tapPiece(piece);
  await game.waitFor(`piece ${piece} was not chosen`, (s) => s.chosen === piece);
  await game.tapSquare(square);
  await game.waitFor(`piece ${piece} did not arrive`, (s) => s.pieces.some((p) => p.id === piece && p.square === square));
}
await game.waitFor("the capture was not offered", (s) => s.movable.includes(23));
await game.tapPiece(23);
await game.waitFor("piece 23 was not chosen", (s) => s.chosen === 23 && s.offered.includes(45));
const [width, height] = await page.evaluate(() => {
  const canvas = document.getElementById("canvas");
  return [canvas.width, canvas.height];
});
await game.tapSquare(45);
const fps = await page.evaluate(() => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  const count = () => {
    frames++;
    if (performance.now() - start < 1200) requestAnimationFrame(count);
    else resolve(frames / ((performance.now() - start) / 1000));
  };
  requestAnimationFrame(count);
}));
const captured = await game.dump();
await browser.close();
server.stop();

console.log("web budgets (headless Chromium, emulated phone 412x915 at 2.6)");
console.log(`  first visit: ${mb(sent)} MB sent by the server (gzip, headers included); the site's files gzipped: ${mb(gzipped)} MB`);
for (const [name, size] of perFile.slice(0, 5)) console.log(`    ${name}: ${mb(size)} MB`);
console.log(`  navigation to first interactive frame: first visit ${first.toFixed(0)} ms; ` +
  `later visits (service worker) median ${later[1].toFixed(0)} ms`);
console.log(`  capture at ${width}x${height}: ${fps.toFixed(1)} frames per second (SwiftShader)` +
  `${captured.captured.length ? "" : " -- no piece was captured"}`);
if (desktop) {
  const report = execFileSync(desktop, ["--size", `${width}x${height}`, "--idle", "1"], {
    encoding: "utf8",
    env: { ...process.env, SDL_VIDEODRIVER: "offscreen" },
  });
  const wall = Number(/wall ([\d.]+) ms per frame/.exec(report)?.[1]);
  console.log(`  desktop build, same capture at ${width}x${height}: ${wall.toFixed(2)} ms per frame ` +
    `(${(1000 / wall).toFixed(0)} frames per second unpaced, llvmpipe)`);
}
