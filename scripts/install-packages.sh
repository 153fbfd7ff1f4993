#!/usr/bin/env bash
# Installs the Debian packages that Pellimore needs and the machine lacks.
#   scripts/install-packages.sh build        what building and running needs
#   scripts/install-packages.sh build test   that, and what the tests need
#   scripts/install-packages.sh screenshots  what scripts/screenshots.sh needs
set -euo pipefail

packages=()
for set in "$@"; do
    case "$set" in
    build) packages+=(g++ make cmake qtbase5-dev qtbase5-dev-tools fonts-dejavu-core) ;;
    test) packages+=(xvfb xauth xdotool xclip x11-xserver-utils openbox x11-utils) ;;
    screenshots) packages+=(xvfb xauth xdotool x11-xserver-utils imagemagick) ;;
    *) echo "install-packages.sh: unknown package set '$set' (use build, test, screenshots)" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "Installing ${missing[*]} needs root: run this as root or install sudo." >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
