#!/usr/bin/env bash
# Installs the Debian packages that a make target needs and that this
# machine lacks, and no more: building and running need only the first set.
# Usage: setup.sh [run|test|bench|lint|fuzz|package|web]...   (default run)
set -euo pipefail

packages=(g++ make cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libx11-dev libpng-dev libgif-dev)
for need in "${@:-run}"; do
  case "$need" in
  run) ;;
  test) packages+=(libgtest-dev libgmock-dev nlohmann-json3-dev xvfb xauth xdotool libxtst-dev man-db libgl1-mesa-dri librsvg2-bin
    zsh fish) ;;
  bench) packages+=(libbenchmark-dev libxtst-dev xvfb xdotool libcgal-dev python3) ;;
  lint) packages+=(clang-tidy clang-format cppcheck) ;;
  fuzz) packages+=(clang) ;; # and its runtime, below, once clang is there
  package) packages+=(dpkg-dev lintian man-db librsvg2-bin appstream desktop-file-utils) ;;
  web)
    packages+=(emscripten chromium python3)
    # Node.js may come from elsewhere with its own npm; Debian's npm would clash.
    command -v node >/dev/null 2>&1 || packages+=(nodejs)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  *)
    echo "setup: unknown set of packages \"$need\"" >&2
    exit 2
    ;;
  esac
done

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: this is not a Debian-like system; install the packages the README lists for yours." >&2
  exit 0
fi

# Installs those of the packages this machine lacks, as root or through
# sudo, or says how to.
install_missing() {
  local missing=() p as_root=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "setup: these packages are missing and this user cannot install them. As root, run:" >&2
      echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  if ! { ${as_root[@]+"${as_root[@]}"} apt-get update -qq &&
    ${as_root[@]+"${as_root[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
    echo "setup: the packages could not be installed. As root, run:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

install_missing "${packages[@]}"

# The fuzzer's runtime is the installed clang's own: its package carries
# clang's major version (libclang-rt-14-dev beside clang 14), and older
# releases kept it in libclang-common-N-dev.
if [[ " $* " == *" fuzz "* ]]; then
  major=$(clang -dumpversion | cut -d. -f1)
  runtime=libclang-rt-$major-dev
  apt-cache show "$runtime" >/dev/null 2>&1 || runtime=libclang-common-$major-dev
  install_missing "$runtime"
fi
