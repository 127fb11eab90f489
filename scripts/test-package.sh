#!/usr/bin/env bash
# Installs the Debian package with apt-get as a user would, checks that the
# installed programs work on an installed world (the frame the installed
# trimaze-tool renders, and its coverage, equal the build's), and removes the package again.
# Usage: test-package.sh PACKAGE_BUILD_DIR BUILD_DIR
set -euo pipefail
package_dir=$1
build_dir=$2
deb=$(ls "$package_dir"/trimaze_*.deb)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
work=$(mktemp -d)
remove() {
  ${as_root[@]+"${as_root[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq trimaze >/dev/null
  rm -rf "$work"
}
${as_root[@]+"${as_root[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null 2>&1 ||
  ${as_root[@]+"${as_root[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(realpath "$deb")" >/dev/null
trap remove EXIT

fail() {
  echo "test-package: $*" >&2
  exit 1
}
for f in /usr/bin/trimaze /usr/bin/trimaze-tool /usr/share/trimaze/worlds/demo/world.txt \
  /usr/share/man/man1/trimaze.1 /usr/share/man/man1/trimaze-tool.1 /usr/share/applications/trimaze.desktop \
  /usr/share/pixmaps/trimaze.png; do
  [ -e "$f" ] || fail "the package did not install $f"
done
[ "$(/usr/bin/trimaze --version)" = "$("$build_dir"/app/trimaze --version)" ] || fail "trimaze --version differs"
file /usr/bin/trimaze 2>/dev/null | grep -q "not stripped" && fail "/usr/bin/trimaze is not stripped"
/usr/bin/trimaze-tool render /usr/share/trimaze/worlds/demo/world.txt -o "$work/installed.png"
"$build_dir"/tools/trimaze-tool render worlds/demo/world.txt -o "$work/built.png"
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed trimaze-tool draws the demo differently"
[ "$(/usr/bin/trimaze-tool coverage /usr/share/trimaze/worlds/demo/world.txt --json)" = \
  "$("$build_dir"/tools/trimaze-tool coverage worlds/demo/world.txt --json)" ] ||
  fail "the installed trimaze-tool covers the demo differently"
dpkg-deb -f "$deb" Depends | grep -q "fonts-dejavu-core" || fail "the package does not depend on the explorer's font"
if command -v man >/dev/null; then
  man -l /usr/share/man/man1/trimaze.1 2>/dev/null | grep -q "usage: trimaze \\[FILE\\]" || fail "man trimaze lacks the usage"
fi
echo "test-package: $(basename "$deb") installs, draws the installed demo as the build does, and is removed"
