#!/usr/bin/env bash
# Installs what Pellimore needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target pellimore -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: Pellimore is built as build/pellimore; start it on a desktop, or under Xvfb with: apt-get install -y xvfb && xvfb-run -a build/pellimore" >&2
    exit 1
fi
exec build/pellimore "$@"
