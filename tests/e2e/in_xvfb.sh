# Sourced by the window tests with "$@" = CHECKERS_BINARY PROJECT_ROOT: re-runs the calling
# script inside a fresh Xvfb display (installing Xvfb and xdotool first if they are missing),
# with sound off and SDL's real X11 driver.
if [[ -z "${CHECKERS_E2E_INSIDE:-}" ]]; then
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || bash "$2/tools/setup.sh"
  export CHECKERS_E2E_INSIDE=1 SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
  # -noreset: a program started after another has left would otherwise meet a server starting
  # over, which resets its connection.
  exec xvfb-run -a -s "-screen 0 800x1100x24 -noreset" bash "$0" "$@"
fi
