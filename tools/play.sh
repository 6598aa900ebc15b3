#!/usr/bin/env bash
# Builds the game (Release) and starts it; arguments go to the game (try --help).
# Installs missing Debian packages first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHECKERS_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target checkers
exec "$build/checkers" "$@"
