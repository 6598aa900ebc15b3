// The page around the game: its sound, turned on its side, storage refused, and offline after a
// first visit.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { Game, devices, landscape, launchBrowser, startServer, until } from "./support.mjs";

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

test("the first touch lets the game's sound play, and a move is heard", async () => {
  const context = await browser.newContext(devices.phone);
  const game = await Game.open(context, server.url);
  const silent = await game.sound();
  assert.ok(silent.device, "the game has the page's audio");
  assert.equal(await game.audioState(), "suspended", "the page's sound waits for a touch");
  assert.equal(silent.soundedFrames, 0);

  await game.tapControl("TwoPlayersButton");
  await until("the page's sound did not start on the first touch",
    async () => ((await game.audioState()) === "running" ? true : undefined));
  const clicked = await until("the button's click was not heard", async () => {
    const sound = await game.sound();
    return sound.effects.includes("click") && sound.soundedFrames > 0 ? sound : undefined;
  });
  await game.tapControl("WhiteToggle");

  // Once the game has begun and its sounds are over, only the move can sound.
  await game.usersTurn();
  let last = clicked;
  const quiet = await until("the game did not fall quiet", async () => {
    const sound = await game.sound();
    const still = sound.voices === 0 && sound.soundedFrames === last.soundedFrames &&
      sound.effects.length === last.effects.length;
    last = sound;
    return still ? sound : undefined;
  });
  const moved = await game.playOfferedMove();
  const heard = await until(`the move of piece ${moved.piece} was not heard`, async () => {
    const sound = await game.sound();
    return sound.soundedFrames > quiet.soundedFrames ? sound : undefined;
  });
  assert.deepEqual(heard.effects.slice(quiet.effects.length), ["move"]);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test("the game turned on its side plays and keeps its whole board in view", async () => {
  for (const [name, device] of Object.entries(devices)) {
    const context = await browser.newContext(landscape(device));
    const game = await Game.open(context, server.url);
    await game.screenshot(`${name}-landscape-menu`);
    await game.tapControl("TwoPlayersButton");
    await game.tapControl("WhiteToggle");
    await game.playOfferedMove();
    await game.screenshot(`${name}-landscape-game`);
    assert.deepEqual(game.errors, []);
    await context.close();
  }
});

test("a browser that refuses storage gets one notice and a game that plays on", async () => {
  const context = await browser.newContext(devices.phone);
  await context.addInitScript(() => {
    Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("storage is turned off", "SecurityError"); },
    });
  });
  const game = await Game.open(context, server.url);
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
  const context = await browser.newContext(devices.phone);
  const game = await Game.open(context, own.url);
  await game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    }
  });
  own.stop();
  await game.reload();
  assert.deepEqual((await game.dump()).screens, ["menu"]);
  await game.tapControl("PlayComputerButton");
  await game.tapControl("WhiteToggle");
  await game.playOfferedMove();
  assert.deepEqual(game.errors, []);
  await context.close();
});
