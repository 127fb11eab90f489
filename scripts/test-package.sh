#!/usr/bin/env bash
# Installs the Debian package with apt-get as a user would, checks that the
# installed programs work on an installed world (the frame the installed
# trimaze-tool renders, and its coverage, equal the build's), and removes the package again.
# Usage: test-package.sh PACKAGE_BUILD_DIR BUILD_DIR
set -euo pipefail
package_dir=$1
build_dir=$2
deb=$(ls "$package_dir"/trimaze_*.deb)
# Debian's own checks of the package: no error may stand (warnings and notes
# are listed but pass).
if ! findings=$(lintian --fail-on error "$deb" 2>&1); then
  echo "$findings" >&2
  echo "test-package: lintian finds errors in $deb" >&2
  exit 1
fi
echo "$findings" | grep -v "^running with root" || true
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
  /usr/share/man/man1/trimaze.1.gz /usr/share/man/man1/trimaze-tool.1.gz /usr/share/man/man5/trimaze-world.5.gz \
  /usr/share/doc/trimaze/copyright /usr/share/doc/trimaze/changelog.gz /usr/share/applications/trimaze.desktop \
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
# The explorer's window is a program of its own, which the installed tool finds.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER /usr/bin/trimaze-tool explore \
  /usr/share/trimaze/worlds/demo/world.txt 2>&1 || true)
grep -q "cannot open the graphics screen: no display found" <<<"$said" ||
  fail "the installed explore does not reach its window: $said"
dpkg-deb -f "$deb" Depends | grep -q "fonts-dejavu-core" || fail "the package does not depend on the explorer's font"
for page in trimaze trimaze-tool trimaze-world; do
  man "$page" 2>/dev/null | grep -q "^SYNOPSIS" || fail "man $page does not show the installed page"
done
zcat /usr/share/doc/trimaze/changelog.gz | head -1 | grep -q "^trimaze ($(/usr/bin/trimaze --version | cut -d' ' -f2))" ||
  fail "the changelog does not name this version"
echo "test-package: $(basename "$deb") installs, draws the installed demo as the build does, and is removed"
