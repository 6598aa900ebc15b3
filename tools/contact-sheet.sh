#!/usr/bin/env bash
# Writes every screen of the game at the sizes of real phones and tablets, each held upright and
# on its side, into a folder for a person to look at:
#   <folder>/<device>-<portrait|landscape>/<nn>-<screen>.png   (folder: build/contact-sheet)
# The devices are those of the layout check (tests/unit/ui_layout_check_test.cpp), drawn by the
# Release build through the offscreen video driver at their pixel sizes and densities.
#   bash tools/contact-sheet.sh [FOLDER] [DEVICE...]     e.g. bash tools/contact-sheet.sh out phone
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/build/contact-sheet}
shift || true
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHECKERS_TESTS=OFF >/dev/null
cmake --build "$build" -j 3 --target checkers >/dev/null

# name, width and height in pixels held upright, pixels per dp
devices=(
  "small-phone 720 1280 2"
  "phone 1080 1920 2.625"
  "tall-phone 1080 2400 2.625"
  "large-phone 1440 2560 3.5"
  "small-tablet 1200 1920 2"
  "tablet 1536 2048 2"
  "large-tablet 2048 2732 2"
)
wanted=("$@")

# The screens in the order a player meets them; each shot after its animations have settled.
script() {
  local dir=$1
  cat <<SCRIPT
title
wait 1
screenshot $dir/01-title.png
click TitlePlayButton
wait 0.6
screenshot $dir/02-menu.png
click RulesButton
wait 0.6
screenshot $dir/03-rules.png
click RuleInfoButton
wait 0.6
screenshot $dir/04-rule-info.png
click InfoCloseButton
click RulesDoneButton
click PuzzlesButton
wait 0.6
screenshot $dir/05-puzzles.png
click PuzzlesBackButton
click PlayComputerButton
wait 0.6
screenshot $dir/06-colour.png
click WhiteToggle
wait-ready 10
screenshot $dir/07-hud.png
tap-piece 19
tap-square 27
wait 4
screenshot $dir/08-hud-after-a-move.png
click CameraButton
wait 1.5
screenshot $dir/09-top-view.png
click CameraButton
wait 1.5
click MenuButton
wait 0.6
screenshot $dir/10-menu-in-a-game.png
click StatsButton
click ResumeButton
wait 1.5
screenshot $dir/11-statistics.png
alert The computer declines the draw.
wait 0.6
screenshot $dir/12-alert.png
click AlertOkButton
click ReplayButton
wait 0.6
screenshot $dir/13-replay-question.png
click ReplayCancelButton
click MenuButton
click ResignButton
wait 1
screenshot $dir/14-result.png
wait 2
screenshot $dir/15-interstitial.png
click AdCloseButton
mode puzzle
puzzle 1
wait-ready 10
click MenuButton
click StatsButton
click ResumeButton
wait 3
screenshot $dir/16-puzzle.png
click CameraButton
wait 1.5
screenshot $dir/17-puzzle-top-view.png
quit
SCRIPT
}

for device in "${devices[@]}"; do
  read -r name width height density <<<"$device"
  if ((${#wanted[@]})) && [[ ! " ${wanted[*]} " == *" $name "* ]]; then continue; fi
  for orientation in portrait landscape; do
    w=$width h=$height
    [[ $orientation == landscape ]] && w=$height h=$width
    dir="$out/$name-$orientation"
    mkdir -p "$dir"
    data=$(mktemp -d)
    script "$dir" >"$data/screens.txt"
    if ! SDL_VIDEODRIVER=offscreen "$build/checkers" --size "${w}x${h}" --density "$density" \
      --data-dir "$data" --seed 1 --script "$data/screens.txt" >/dev/null 2>"$data/log.txt"; then
      cat "$data/log.txt" >&2
      exit 1
    fi
    rm -rf "$data"
    echo "$dir"
  done
done
