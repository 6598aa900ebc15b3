// The page around the game: its title, its sound, turned on its side, storage refused, and
// offline after a first visit.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Game, devices, landscape, sharedBrowser, startServer, until } from "./support.mjs";

const shared = sharedBrowser();

test("a player opening the game meets its title, whose Play leads to the main menu", async () => {
  const context = await shared.browser.newContext(devices.phone);
  const game = await Game.open(context, shared.server.url);
  for (const visit of ["first", "after a reload"]) {
    assert.deepEqual((await game.dump()).screens, ["title"], `the title comes first (${visit})`);
    const name = await game.query("locate TitleName");
    const play = await game.query("locate TitlePlayButton");
    assert.ok(name.y < play.y, "the name stands above Play");
    if (visit === "first") await game.screenshot("phone-portrait-title");
    const menu = await game.leaveTitle();
    assert.equal(menu.started, false, "no game starts from the title");
    await game.tapControl("PlayComputerButton");
    await game.waitFor("the menu did not take taps after the title", (s) => s.screens.includes("color"));
    await game.reload();
  }
  assert.deepEqual(game.errors, []);
  await context.close();
});

// The frames of sound and the effects once they stop changing and no voice plays.
async function quietAfter(game, last) {
  return until("the game did not fall quiet", async () => {
    const sound = await game.sound();
    const still = sound.voices === 0 && sound.soundedFrames === last.soundedFrames &&
      sound.effects.length === last.effects.length;
    last = sound;
    return still ? sound : undefined;
  });
}

// What the game has sounded since `quiet`, once it has sounded more.
function heardSince(game, quiet, what) {
  return until(what, async () => {
    const sound = await game.sound();
    return sound.soundedFrames > quiet.soundedFrames ? sound.effects.slice(quiet.effects.length) : undefined;
  });
}

test("the first touch lets the game's sound play, and a move and a refused piece are heard", async () => {
  const context = await shared.browser.newContext(devices.phone);
  const game = await Game.open(context, shared.server.url);
  const silent = await game.sound();
  assert.ok(silent.device, "the game has the page's audio");
  assert.equal(await game.audioState(), "suspended", "the page's sound waits for a touch");
  assert.equal(silent.soundedFrames, 0);

  await game.leaveTitle();  // the title's Play is the first touch
  await until("the page's sound did not start on the first touch",
    async () => ((await game.audioState()) === "running" ? true : undefined));
  const clicked = await until("the button's click was not heard", async () => {
    const sound = await game.sound();
    return sound.effects.includes("click") && sound.soundedFrames > 0 ? sound : undefined;
  });
  await game.tapControl("TwoPlayersButton");
  await game.tapControl("WhiteToggle");

  // Once the game has begun and its sounds are over, only the move can sound.
  await game.usersTurn();
  const beforeMove = await quietAfter(game, clicked);
  const moved = await game.playOfferedMove();
  assert.deepEqual(await heardSince(game, beforeMove, `the move of piece ${moved.piece} was not heard`), ["move"]);

  // A piece of the side to move that has no move of its own is refused with a sound.
  const blacksTurn = await game.turnOf("Black");
  const stuck = blacksTurn.pieces.find((p) => p.color === "Black" && !blacksTurn.movable.includes(p.id));
  const beforeTap = await quietAfter(game, await game.sound());
  await game.tapPiece(stuck.id);
  assert.deepEqual(await heardSince(game, beforeTap, `the tap on piece ${stuck.id} was not heard`), ["refused"]);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test("the game turned on its side plays and keeps its whole board in view", async () => {
  for (const [name, device] of Object.entries(devices)) {
    const context = await shared.browser.newContext(landscape(device));
    const game = await Game.open(context, shared.server.url);
    await game.leaveTitle();
    await game.screenshot(`${name}-landscape-menu`);
    await game.tapControl("TwoPlayersButton");
    await game.tapControl("WhiteToggle");
    await game.usersTurn();
    assert.deepEqual(await game.squaresOutOfView(), [], "every dark square is on the canvas");
    await game.playOfferedMove();
    await game.screenshot(`${name}-landscape-game`);
    assert.deepEqual(game.errors, []);
    await context.close();
  }
});

test("a browser that refuses storage gets one notice and a game that plays on", async () => {
  const context = await shared.browser.newContext(devices.phone);
  await context.addInitScript(() => {
    Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("storage is turned off", "SecurityError"); },
    });
  });
  const game = await Game.open(context, shared.server.url);
  await game.leaveTitle();
  const notice = game.page.locator("#notice");
  assert.match(await notice.textContent(), /keeps no data/);
  assert.equal(await notice.isVisible(), true);
  await game.tapControl("PlayComputerButton");
  await game.tapControl("WhiteToggle");
  await game.playOfferedMove();
  const state = await game.usersTurn("the computer did not reply", 40);
  assert.ok(state.savedGame, "the game is kept in memory");
  assert.deepEqual(game.errors, []);
  await context.close();
});

test("after the first visit the game loads and plays with the server gone", async () => {
  const own = await startServer();
  const context = await shared.browser.newContext(devices.phone);
  const game = await Game.open(context, own.url);
  await game.leaveTitle();
  await game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    }
  });
  own.stop();
  await game.reload();
  await game.leaveTitle();
  await game.tapControl("PlayComputerButton");
  await game.tapControl("WhiteToggle");
  await game.playOfferedMove();
  assert.deepEqual(game.errors, []);
  await context.close();
});
