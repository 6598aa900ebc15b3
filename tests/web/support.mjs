// What the browser tests share: the site's server, Chromium found on PATH, the phone and tablet
// the game is played on, and taps placed where the game says its controls, pieces and squares are
// drawn (its own locate commands, asked through the page).
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const site = process.env.CHECKERS_SITE || join(root, "build", "web", "site");
export const screenshots = join(root, "build", "web", "screenshots");

const phoneBrowser =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36";
const tabletBrowser =
  "Mozilla/5.0 (Linux; Android 14; Pixel Tablet) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Safari/537.36";
// A touch screen of `width` by `height` CSS pixels at `ratio` device pixels to one.
const touchScreen = (width, height, ratio, userAgent) =>
  ({ viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true, userAgent });

export const devices = {
  phone: touchScreen(412, 915, 2.6, phoneBrowser),
  tablet: touchScreen(820, 1180, 2, tabletBrowser),
};

// The smallest phone still common, a large phone and a small tablet, upright.
export const handhelds = {
  "small phone": touchScreen(360, 640, 2, phoneBrowser),
  "large phone": touchScreen(412, 915, 2.625, phoneBrowser),
  tablet: touchScreen(768, 1024, 2, tabletBrowser),
};

// The same device turned on its side.
export function landscape(device) {
  return { ...device, viewport: { width: device.viewport.height, height: device.viewport.width } };
}

// Serves the site on a free port of this machine; `stop` ends the server.
export async function startServer() {
  const server = spawn(process.execPath, [join(root, "tools", "web", "serve.mjs"), site, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const [line] = await Promise.race([
    once(server.stdout, "data"),
    once(server, "exit").then(() => { throw new Error("the site's server did not start"); }),
  ]);
  return { url: line.toString().trim(), stop: () => server.kill() };
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    // No background connections: this machine's network is closed.
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
      "--no-first-run"],
  });
}

// The site's server and a browser for every test of the file that calls this: started before
// the first, ended after the last. Their fields are set once the tests run.
export function sharedBrowser() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return shared;
}

// The square a number of the game's standard notation (1-32) names: numbered from the far
// side's back row, four dark squares a row; the game's square is column + 8 * row from White's.
export function squareOf(number) {
  const fromFar = Math.floor((number - 1) / 4);
  const row = 7 - fromFar;
  const column = 2 * ((number - 1) % 4) + (row % 2);
  return column + 8 * row;
}

// The moves of a PDN movetext, each the squares its piece stands on in turn ("3x10x17" gives
// three): move numbers, comments and the result are left out.
export function movesOf(movetext) {
  return movetext.replace(/\{[^}]*\}/g, " ").split(/\s+/)
    .filter((word) => /^\d+([-x]\d+)+$/.test(word) && word !== "1-0" && word !== "0-1")
    .map((word) => word.split(/[-x]/).map((n) => squareOf(Number(n))));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it returns something other than undefined; throws `what` after `seconds`.
export async function until(what, probe, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  for (;;) {
    try {
      const value = await probe();
      if (value !== undefined) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`${what} within ${seconds} s${last ? ` (${last.message})` : ""}`);
    await sleep(100);
  }
}

const only = (state, screen) => state.screens.length === 1 && state.screens[0] === screen;

export class Game {
  constructor(page, devtools) {
    this.page = page;
    this.devtools = devtools;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(error.message));
  }

  static async open(context, url) {
    const page = await context.newPage();
    const game = new Game(page, await context.newCDPSession(page));
    await game.load(url);
    return game;
  }

  async load(url) {
    await this.page.goto(url);
    await this.interactive();
  }

  async reload() {
    await this.page.reload();
    await this.interactive();
  }

  interactive() {
    return until("the game did not become interactive",
      () => this.look("(window.checkers && window.checkers.interactiveAt) || undefined"), 30);
  }

  // The value of `expression` in the page, asked as an onlooker: page.evaluate counts as the
  // user's gesture, which would let the page's sound start before any touch, as no phone does.
  async look(expression) {
    const { result, exceptionDetails } = await this.devtools.send("Runtime.evaluate",
      { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
    return result.value;
  }

  query(line) {
    return this.look(`window.checkers.query(${JSON.stringify(line)})`);
  }

  dump() {
    return this.query("dump");
  }

  // Page coordinates of a point the game gives in canvas points.
  async onPage({ x, y }) {
    const box = await this.page.locator("#canvas").boundingBox();
    return { x: box.x + x, y: box.y + y };
  }

  async tapAt(point) {
    const { x, y } = await this.onPage(point);
    await this.page.touchscreen.tap(x, y);
  }

  // Taps a control once it is shown and stands still (screens slide and grow into place).
  async tapControl(name) {
    let last = null;
    const point = await until(`${name} was not shown`, async () => {
      const now = await this.query(`locate ${name}`);
      const still = last && last.x === now.x && last.y === now.y;
      last = now;
      return still ? now : undefined;
    });
    await this.tapAt(point);
  }

  async tapPiece(id) {
    const point = await this.query(`locate-piece ${id}`);
    if (point.x === null) throw new Error(`piece ${id} is not on the board`);
    await this.tapAt(point);
  }

  async tapSquare(id) {
    const point = await this.query(`locate-square ${id}`);
    if (point.x === null) throw new Error(`square ${id} is not on the board`);
    await this.tapAt(point);
  }

  // The title a player meets on opening the game, left by its Play for the main menu; the
  // menu's state.
  async leaveTitle() {
    await this.waitFor("the title was not the only screen", (s) => only(s, "title"));
    await this.tapControl("TitlePlayButton");
    return this.waitFor("Play did not lead to the main menu", (s) => only(s, "menu"));
  }

  // The canvas's size in device pixels.
  canvasSize() {
    return this.look(`(({ width, height }) => [width, height])(document.getElementById("canvas"))`);
  }

  // Turns the device on its other side, as a player does while the game runs: the canvas
  // follows the page's new size (its pixels, `ratio` to a CSS pixel).
  async turn(ratio) {
    const { width, height } = this.page.viewportSize();
    await this.page.setViewportSize({ width: height, height: width });
    const wanted = [Math.round(height * ratio), Math.round(width * ratio)];
    await until(`the canvas did not become ${wanted.join("×")}`, async () => {
      const size = await this.canvasSize();
      return Math.abs(size[0] - wanted[0]) <= 1 && Math.abs(size[1] - wanted[1]) <= 1 ? size : undefined;
    });
  }

  // The dark squares whose centres are not on the canvas (none, when the board is in view).
  async squaresOutOfView() {
    const { width, height } = this.page.viewportSize();
    const out = [];
    for (let number = 1; number <= 32; ++number) {
      const { x, y } = await this.query(`locate-square ${squareOf(number)}`);
      if (x === null || !(x > 0 && x < width && y > 0 && y < height)) out.push(squareOf(number));
    }
    return out;
  }

  // Taps each piece that may move in turn, each chosen by its tap (none lies under a control);
  // the state with the last one chosen.
  async chooseEachMovable() {
    const { movable } = await this.waitFor("no piece may move", (s) => s.movable.length > 0 && s.screens.length === 0);
    let state;
    for (const piece of movable) {
      await this.tapPiece(piece);
      state = await this.waitFor(`a tap on piece ${piece} did not choose it`, (s) => s.chosen === piece);
    }
    return state;
  }

  // The state once `holds` is true of it.
  waitFor(what, holds, seconds = 20) {
    return until(what, async () => {
      const state = await this.dump();
      return holds(state) ? state : undefined;
    }, seconds);
  }

  // The user's turn with the board taking taps: some pieces of White are offered to move.
  usersTurn(what = "the user's turn did not come") {
    return this.waitFor(what, (s) => s.started && s.toMove === "White" && !s.computerMoving &&
      s.movable.length > 0 && s.screens.length === 0);
  }

  // The turn of `color` with the board taking taps, for two players on one device (where the
  // game counts the second player's turns as the opponent's, computerMoving and all).
  turnOf(color) {
    return this.waitFor(`${color}'s turn did not come`, (s) => s.started && s.toMove === color &&
      s.movable.length > 0 && s.screens.length === 0);
  }

  // Plays one move of `color` by taps: the piece on the first square, then each square it
  // lands on in turn (a capture chain is tapped hop by hop, as a player does).
  async playMove(color, [from, ...landings]) {
    const before = await this.turnOf(color);
    const piece = before.pieces.find((p) => p.square === from && p.color === color);
    if (!piece) throw new Error(`no piece of ${color} on square ${from}`);
    await this.tapPiece(piece.id);
    for (const square of landings) {
      await this.waitFor(`square ${square} was not offered to piece ${piece.id}`,
        (s) => s.chosen === piece.id && s.offered.includes(square));
      await this.tapSquare(square);
      await this.waitFor(`piece ${piece.id} did not reach square ${square}`,
        (s) => s.pieces.some((p) => p.id === piece.id && p.square === square));
    }
  }

  sound() {
    return this.query("sound");
  }

  audioState() {
    return this.look(`Module.SDL2?.audioContext?.state ?? "none"`);
  }

  // Taps a piece that may move, then the first square offered for it; the move made.
  async playOfferedMove() {
    const before = await this.usersTurn();
    const piece = before.movable[0];
    await this.tapPiece(piece);
    const chosen = await this.waitFor(`piece ${piece} was not chosen`, (s) => s.chosen === piece && s.offered.length > 0);
    const square = chosen.offered[0];
    await this.tapSquare(square);
    await this.waitFor(`piece ${piece} did not reach square ${square}`,
      (s) => s.pieces.some((p) => p.id === piece && p.square === square));
    return { piece, square };
  }

  async screenshot(name) {
    mkdirSync(screenshots, { recursive: true });
    const path = join(screenshots, `${name}.png`);
    await this.page.screenshot({ path });
    return path;
  }
}
