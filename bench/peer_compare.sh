#!/usr/bin/env bash
# The game and the desktop peer (KCheckers, Debian package kcheckers) side by side in one run,
# under the same Xvfb display and software GL: time from start to a visible window, resident
# memory at the board, and CPU while left alone for 10 s. The game is started twice: into a
# game against the computer, as the peer starts at its board, and plainly, as a player starts
# it, at its title. Each is started first with an empty shader cache and then with the cache
# that start left. ROUNDS rounds (default 1) alternate the programs and end with each figure's
# median and range. Beside them runs the driver's floor (bench/gl_floor, built next to the
# game's benchmarks): a window that draws one triangle with one small program, the least any
# program that draws with a shader pays here.
#   bench/peer_compare.sh CHECKERS_BINARY [IDLE_SECONDS] [ROUNDS] [GL_FLOOR_BINARY]
# Run from a shell without a display; it starts its own Xvfb.
set -euo pipefail
bin=$(realpath "$1")
idle=${2:-10}
rounds=${3:-1}
floor_bin=${4:-$(dirname "$bin")/bench/gl_floor}
[[ -x "$floor_bin" ]] || { echo "peer_compare: $floor_bin is missing (build the benchmarks, or give its path)"; exit 2; }
floor_bin=$(realpath "$floor_bin")
export PATH="$PATH:/usr/games"

if [[ -z "${PEER_COMPARE_INSIDE:-}" ]]; then
  for tool in xvfb-run xdotool kcheckers; do
    command -v "$tool" >/dev/null || { echo "peer_compare: $tool is missing (apt-get install xvfb xdotool kcheckers)"; exit 2; }
  done
  export PEER_COMPARE_INSIDE=1 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
  # Without -noreset the server starts over whenever its last client leaves, as it does between
  # two programs here, and a program that connects meanwhile has its connection reset.
  exec xvfb-run -a -s "-screen 0 1200x1200x24 -noreset" bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
trap 'if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

now_ms() { date +%s%3N; }
# User + system CPU of a process in milliseconds.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) * 1000 / hz }' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# Starts a program (its id in $pid) and sets $shown to the milliseconds until one of its
# windows is visible.
time_to_window() {
  local start
  start=$(now_ms)
  "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  shown=never
  for _ in $(seq 5000); do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      shown=$(($(now_ms) - start))
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || { shown=exited; return 1; }
    sleep 0.002
  done
}

# Measures one program: time to window, then (after it settles at the board) memory and idle CPU.
measure() {
  local name=$1
  shift
  local shown settle_cpu idle_cpu
  # Each program and way of starting keeps a shader cache of its own (see below).
  export XDG_CACHE_HOME="$HOME/cache-$name"
  time_to_window "$@"
  sleep 3  # the board is dealt and everything has stopped
  local rss
  rss=$(rss_mb "$pid")
  settle_cpu=$(cpu_ms "$pid")
  sleep "$idle"
  idle_cpu=$(awk -v a="$settle_cpu" -v b="$(cpu_ms "$pid")" -v s="$idle" 'BEGIN { printf "%.2f", (b - a) / (s * 10) }')
  printf '%-10s time to window %6s ms   resident at the board %6s MB   idle %s s: %5s %% of one core\n' \
    "$name" "$shown" "$rss" "$idle" "$idle_cpu"
  echo "$start $name $shown $rss $idle_cpu" >>"$work/figures"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  # A first start finds the GL driver's shader cache empty and compiles every shader; a later
  # start, as a player's every day is, finds what the first one left there. The driver keeps
  # its cache under XDG_CACHE_HOME (Mesa looks up the user's home directory itself, not HOME,
  # when that is unset), so each round's programs get empty ones of their own.
  export HOME="$work/home$round" XDG_DATA_HOME="$work/home$round/data"
  mkdir -p "$HOME"
  for start in first later; do
    echo "round $round, $start start:"
    measure kcheckers kcheckers
    measure checkers "$bin" --mode ai --color white
    # A player's own start, which meets the title first; "resident" is then at the title.
    measure title "$bin"
    measure floor "$floor_bin"
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
if ((rounds > 1)); then
  echo "medians [ranges] over $rounds rounds:"
  for start in first later; do
    for name in kcheckers checkers title floor; do
      for column in 3 4 5; do
        awk -v s="$start" -v n="$name" -v c="$column" '$1 == s && $2 == n { print $c }' "$work/figures" |
          sort -g | awk '{ v[NR] = $1 } END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s [%s-%s] ", m, v[1], v[NR] }' >"$work/column$column"
      done
      printf '  %-5s %-10s time to window %s ms   resident %s MB   idle %s %% of one core\n' \
        "$start" "$name" "$(cat "$work/column3")" "$(cat "$work/column4")" "$(cat "$work/column5")"
    done
  done
fi
