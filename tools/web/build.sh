#!/usr/bin/env bash
# Builds the browser version of the game (Release) and assembles its site in build/web/site,
# whose path it prints last. Installs missing Debian packages first. Warnings are errors, as in
# the tests' native build: the browser's program is compiled only here.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bash "$root/tools/setup.sh"
# Debian's emscripten runs its JavaScript tools with the system's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
sdl2=$(bash "$root/tools/web/sdl2.sh")
build="$root/build/web"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHECKERS_TESTS=OFF \
  -DCHECKERS_WERROR=ON -DSDL2_DIR="$sdl2/lib/cmake/SDL2" >/dev/null
cmake --build "$build" -j "$(nproc)" >&2
echo "$build/site"
