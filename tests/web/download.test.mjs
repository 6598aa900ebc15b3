// The game's record saved from the move list: the browser downloads it as a PDN file.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { test } from "node:test";
import { Game, devices, sharedBrowser } from "./support.mjs";

const shared = sharedBrowser();

test("the move list's Save as PDN downloads the game as a file", async () => {
  const context = await shared.browser.newContext({ ...devices.phone, acceptDownloads: true });
  const game = await Game.open(context, shared.server.url);
  await game.leaveTitle();
  await game.tapControl("TwoPlayersButton");
  await game.tapControl("WhiteToggle");
  const { piece, square } = await game.playOfferedMove();
  await game.tapControl("MenuButton");
  await game.tapControl("MovesButton");
  const download = game.page.waitForEvent("download");
  await game.tapControl("SavePdnButton");
  const file = await download;
  assert.match(file.suggestedFilename(), /^game-\d{8}-\d{6}\.pdn$/);
  const text = await readFile(await file.path(), "utf8");
  assert.match(text, /\[GameType "21"\]/);
  assert.match(text, /^1\. \d+-\d+ \*$/m, `the move ${piece} to ${square} is recorded`);
  assert.deepEqual(game.errors, []);
  await context.close();
});
