#!/usr/bin/env bash
# Checks the C++ formatting, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and runs every test through CTest, then each
# fuzz target for a few seconds (FUZZ_SECONDS, default 3; 0 skips them), then builds the browser
# version and plays it in headless Chromium on an emulated phone and tablet (tests/web, node's
# test runner). Installs missing Debian packages and the browser tests' npm packages first.
# Arguments go to CTest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/format.sh" --check
build="$root/build/test"
jobs=$(nproc)
# The sanitized build, its fuzz targets and the browser build take about 2.6 GB; a full disk shows
# up only as a compiler's write error deep in the build log, so say it first.
free_kb=$(df -Pk "$root" | awk 'NR == 2 { print $4 }')
if [[ $free_kb -lt $((3 * 1024 * 1024)) ]]; then
  echo "warning: only $((free_kb / 1024)) MB free on the build's disk; the build needs about 3 GB" >&2
fi
# Line tables are all a sanitizer's report needs, and a quarter less to write than full debug info.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCHECKERS_SANITIZE=ON -DCHECKERS_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
# Every stage runs even when an earlier one fails; any failure fails the whole command. (A
# subshell checked with || would run with set -e switched off and report only its last command.)
# A failed test runs once more and its first failure stays in the output: LeakSanitizer's
# exit-time tracer has been seen to crash, rarely, in a process with the GL driver's threads.
status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --repeat until-pass:2 "$@" ||
  status=$?
fuzz_seconds=${FUZZ_SECONDS:-3}
if [[ $fuzz_seconds -gt 0 ]]; then bash "$root/tools/fuzz.sh" "$fuzz_seconds" || status=$?; fi

echo "Building the browser version"
bash "$root/tools/web/build.sh" >/dev/null
web="$root/tests/web"
# Installed again whenever the lock file differs from the one last installed.
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.installed-lock.json"; then
  npm_options=(--no-audit --no-fund --loglevel=error)
  # npm keeps a certificate list of its own; where npm has no CA set-up and the machine has the
  # system's CA store, npm trusts what the machine trusts (its network may need a CA of its own).
  system_ca=/etc/ssl/certs/ca-certificates.crt
  if [[ -f $system_ca && $(npm config get cafile) == null && $(npm config get ca) == null ]]; then
    npm_options+=(--cafile="$system_ca")
  fi
  (cd "$web" && npm ci "${npm_options[@]}")
  cp "$web/package-lock.json" "$web/node_modules/.installed-lock.json"
fi
(cd "$web" && node --test) || status=$?
exit "$status"
