// The game on a small phone, a large phone and a tablet, each upright and on its side, played by
// touch from the title to a move: screenshots of each step go to build/web/screenshots.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Game, handhelds, landscape, sharedBrowser } from "./support.mjs";

const shared = sharedBrowser();
for (const [name, upright] of Object.entries(handhelds)) {
  for (const [way, device] of [["portrait", upright], ["landscape", landscape(upright)]]) {
    describe(`on a ${name} (${way})`, () => {
      test("the title, the menu, each piece that may move and a square take taps", async () => {
        const context = await shared.browser.newContext(device);
        const game = await Game.open(context, shared.server.url);
        const { width, height } = device.viewport;
        // Named by the size too: the other tests' phone and tablet are other sizes.
        const shot = (step) => game.screenshot(`${name.replace(" ", "-")}-${width}x${height}-${step}`);
        const [pixelsWide, pixelsHigh] = await game.canvasSize();
        assert.ok(Math.abs(pixelsWide - width * device.deviceScaleFactor) <= 1, `canvas width ${pixelsWide}`);
        assert.ok(Math.abs(pixelsHigh - height * device.deviceScaleFactor) <= 1, `canvas height ${pixelsHigh}`);
        // A dp is a CSS pixel: the browser's own measure of a comfortable size on every screen.
        const screen = await game.query("screen");
        for (const measure of ["devicePixelRatio", "density"]) {
          assert.ok(Math.abs(screen[measure] - device.deviceScaleFactor) < 0.01, `${measure} ${screen[measure]}`);
        }
        await shot("title");
        await game.leaveTitle();
        await shot("menu");
        await game.tapControl("TwoPlayersButton");
        await game.tapControl("WhiteToggle");
        await game.turnOf("White");
        assert.deepEqual(await game.squaresOutOfView(), [], "every dark square is on the canvas");
        const chosen = await game.chooseEachMovable();
        await shot("chosen");
        const [square] = chosen.offered;
        await game.tapSquare(square);
        await game.waitFor(`piece ${chosen.chosen} did not reach square ${square}`,
          (s) => s.toMove === "Black" && s.pieces.some((p) => p.id === chosen.chosen && p.square === square));
        await shot("moved");
        assert.deepEqual(game.errors, []);
        await context.close();
      });
    });
  }
}

// The board is framed for the screen it is shown on; a turn of the device while a game runs
// frames it again for the new shape, so no square slips under the controls beside the board.
for (const name of ["small phone", "tablet"]) {
  test(`a ${name} turned on its side and back while the game runs plays on by taps`, async () => {
    const device = handhelds[name];
    const ratio = device.deviceScaleFactor;
    const context = await shared.browser.newContext(device);
    const game = await Game.open(context, shared.server.url);
    await game.turn(ratio);  // the title, turned, still leads to the menu
    await game.leaveTitle();
    await game.turn(ratio);
    await game.tapControl("TwoPlayersButton");
    await game.tapControl("WhiteToggle");
    await game.turnOf("White");
    const shot = (step) => game.screenshot(`${name.replace(" ", "-")}-turned-${step}`);
    for (const [color, step] of [["White", "landscape"], ["Black", "portrait"]]) {
      await game.turn(ratio);
      assert.deepEqual(await game.squaresOutOfView(), [], "every dark square is on the canvas");
      const chosen = await game.chooseEachMovable();
      await shot(step);
      const [square] = chosen.offered;
      await game.tapSquare(square);
      await game.waitFor(`${color}'s piece ${chosen.chosen} did not reach square ${square}`,
        (s) => s.toMove !== color && s.pieces.some((p) => p.id === chosen.chosen && p.square === square));
    }
    await game.tapControl("MenuButton");
    await game.waitFor("the menu did not open after the turns", (s) => s.screens.includes("menu"));
    assert.deepEqual(game.errors, []);
    await context.close();
  });
}
