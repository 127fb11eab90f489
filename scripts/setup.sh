#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need and
# that this machine lacks. Usage: setup.sh [web]   ("web" adds the browser build's)
set -euo pipefail

packages=(g++ make cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libx11-dev libpng-dev
  nlohmann-json3-dev xvfb xauth xdotool clang libclang-rt-14-dev clang-tidy clang-format cppcheck)
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium python3)
  # Node.js may come from elsewhere with its own npm; Debian's npm would clash.
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: this is not a Debian-like system; install the packages the README lists for yours." >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and this user cannot install them. As root, run:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
if ! { ${as_root[@]+"${as_root[@]}"} apt-get update -qq &&
  ${as_root[@]+"${as_root[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
  echo "setup: the packages could not be installed. As root, run:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
