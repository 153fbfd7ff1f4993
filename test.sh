#!/usr/bin/env bash
# Installs what the tests need, then builds and runs every test twice: in a
# plain build and in one with AddressSanitizer and UndefinedBehaviorSanitizer,
# where any finding fails the test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh build test

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j"$(nproc)"
    (cd "$dir" && ctest --output-on-failure -j"$(nproc)")
}

echo "== Plain build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Sanitized build =="
run_suite build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLIMORE_SANITIZE=ON -DPELLIMORE_BUILD_BENCH=OFF
