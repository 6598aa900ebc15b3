// The page around the game: the loading status, the game's notices, the first tap that lets
// the browser play sound, the service worker that keeps the game for offline play, and the
// page's handle for asking the game where things are (window.checkers).
"use strict";

var Module = (() => {
  const statusLine = document.getElementById("status");
  const notice = document.getElementById("notice");
  let noticeTimer = 0;

  const page = {
    canvas: document.getElementById("canvas"),
    // Emscripten reports the download of the game's data here; "" once it is done.
    setStatus(text) {
      if (!page.started) statusLine.textContent = text ? text.replace(/\.\.\. \((\d+)\/(\d+)\)/, (_, done, all) =>
        ` ${Math.round((100 * done) / all)}%`) : "Starting…";
    },
    onRuntimeInitialized() {
      const query = page.cwrap("checkers_query", "string", ["string"]);
      window.checkers = {
        // A script line that only looks: locate NAME, locate-piece ID, locate-square ID, dump,
        // pdn; sound (the effects played and the frames of sound the browser took); or screen
        // (the canvas's pixels, the device pixel ratio and the game's pixels to a dp).
        query(line) {
          const answer = query(line);
          if (answer.startsWith("error: ")) throw new Error(answer.slice(7).trim());
          return line.startsWith("locate") || ["dump", "sound", "screen"].includes(line) ? JSON.parse(answer) : answer;
        },
      };
    },
    onInteractive() {
      page.started = true;
      statusLine.textContent = "";
      window.checkers.interactiveAt = performance.now();
    },
    showNotice(text) {
      notice.textContent = text;
      notice.hidden = false;
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(() => { notice.hidden = true; }, 6000);
    },
    printErr(text) { console.warn(text); },
  };

  window.addEventListener("error", (event) => {
    statusLine.textContent = "The game stopped: " + (event.message || "an error");
  });

  // Browsers start a page's sound suspended until the player first touches it; touchend and
  // pointerup count as that touch, touchstart does not.
  function unlockSound() {
    const context = page.SDL2 && page.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
    document.addEventListener(type, unlockSound, { capture: true, passive: true });
  }

  // No browser gesture takes over the game: long-press menus, pinch and double-tap zoom.
  document.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("dblclick", (event) => event.preventDefault());

  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((error) => console.warn("No offline play:", error));
    });
  }

  return page;
})();
