// A whole device's worth of play from the screen: taps go where the game draws its controls,
// pieces and squares. Each device's test file runs these for it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";
import { Game, movesOf, sharedBrowser } from "./support.mjs";

const pieces = (state) => JSON.stringify(state.pieces);

// A short game of two players on one device, American rules: Black gives its men away until
// its last one is shut in, so White wins by leaving Black no move.
const shortWin = readFileSync(new URL("fixtures/two-players-short-win.pdn", import.meta.url), "utf8");
// A PDN's moves and result, without its tags, comments and line breaks.
const movetext = (pdn) => pdn.replace(/^\[.*\]$/gm, "").replace(/\{[^}]*\}/g, " ").trim().split(/\s+/).join(" ");

export function playsOn(name, device) {
  const shared = sharedBrowser();

  describe(`on a ${name}`, () => {
    test("a game against the computer is played by taps, saved, and continued after a reload", async () => {
      const context = await shared.browser.newContext(device);
      const game = await Game.open(context, shared.server.url);
      await game.leaveTitle();
      // A pixel of the canvas for each of the screen's (but for a fraction of one at the edge).
      const [width, height] = await game.canvasSize();
      assert.ok(Math.abs(width - device.viewport.width * device.deviceScaleFactor) <= 1, `canvas width ${width}`);
      assert.ok(Math.abs(height - device.viewport.height * device.deviceScaleFactor) <= 1, `canvas height ${height}`);

      await game.tapControl("PlayComputerButton");
      await game.tapControl("WhiteToggle");
      const moved = await game.playOfferedMove();
      assert.equal(await game.audioState(), "running",
        "the first tap lets the game's sound play");
      const replied = await game.usersTurn("the computer did not reply", 40);
      assert.equal(replied.mode, "PlayerVsAI");
      assert.ok(replied.pieces.some((p) => p.id === moved.piece && p.square === moved.square));
      assert.ok(replied.savedGame);
      await game.screenshot(`${name}-portrait-game`);

      await game.reload();
      await game.leaveTitle();
      await game.tapControl("ContinueButton");
      const continued = await game.usersTurn("the continued game did not take taps");
      assert.equal(pieces(continued), pieces(replied), "Continue restores the position");
      assert.deepEqual(game.errors, []);
      await context.close();
    });

    test("two players play a whole game by taps, and the result panel names the winner", async () => {
      const context = await shared.browser.newContext(device);
      const game = await Game.open(context, shared.server.url);
      await game.leaveTitle();
      await game.tapControl("TwoPlayersButton");
      await game.tapControl("WhiteToggle");
      const start = await game.turnOf("White");
      assert.equal(start.mode, "PlayerVsPlayer");
      assert.equal(start.rule, "American", "the game below is played by American rules");
      let color = "White";
      for (const move of movesOf(shortWin)) {
        await game.playMove(color, move);
        color = color === "White" ? "Black" : "White";
      }

      // The result panel, then the advertisement the end of a game brings, closed as a player would.
      await game.waitFor("the game did not end with its result panel and an advertisement",
        (s) => s.gameEnd && s.screens.includes("win") && s.screens.includes("interstitial"), 30);
      await game.tapControl("AdCloseButton");
      const end = await game.waitFor("the result panel did not stay alone on screen",
        (s) => s.screens.length === 1 && s.screens[0] === "win");
      assert.equal(end.result, "Won");
      assert.equal(end.message, "Player 1 Win");
      assert.deepEqual([end.playerScore, end.enemyScore], ["9", "1"]);
      assert.equal(end.movable.length, 0, "nothing is offered once the game is over");
      assert.equal(end.savedGame, false, "a finished game is not offered to continue");
      const record = await game.query("pdn");
      assert.match(record, /\[Result "1-0"\]/);
      assert.equal(movetext(record), movetext(shortWin), "the game's record is the game played");
      await game.screenshot(`${name}-portrait-result`);
      assert.deepEqual(game.errors, []);
      await context.close();
    });

    test("a puzzle starts from its menu and its first move is counted", async () => {
      const context = await shared.browser.newContext(device);
      const game = await Game.open(context, shared.server.url);
      await game.leaveTitle();
      await game.tapControl("PuzzlesButton");
      await game.tapControl("PuzzleItem: 1");
      const start = await game.usersTurn("the puzzle did not start");
      assert.equal(start.mode, "Puzzle");
      assert.equal(start.puzzleId, 1);
      assert.equal(start.passedMoves, 0);
      await game.playOfferedMove();
      const counted = await game.waitFor("the move was not counted", (s) => s.passedMoves === 1);
      assert.ok(counted.puzzleActive);
      assert.deepEqual(game.errors, []);
      await context.close();
    });
  });
}
