#!/usr/bin/env bash
# Formats every C++ file the project tracks with the style in .clang-format; with --check it
# changes nothing and fails, listing the files, when any file differs from that style.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --check ]]; then
  if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
    echo "error: not formatted as .clang-format says (run bash tools/format.sh):" >&2
    grep -oE '^[^: ]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u >&2
    exit 1
  fi
else
  clang-format -i "${files[@]}"
fi
