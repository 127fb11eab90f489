#!/usr/bin/env bash
# Installs the Debian package with apt-get as a user would, checks that the
# installed programs work on an installed world (the frame the installed
# trimaze-tool renders, and its coverage, equal the build's), that what a
# desktop and a shell look for is there and valid (icons, metainfo, the
# desktop entry, completions, the README's links), and removes the package
# again; then that make install into a staging folder, and make uninstall,
# leave nothing behind.
# Usage: test-package.sh PACKAGE_BUILD_DIR BUILD_DIR
set -euo pipefail
package_dir=$1
build_dir=$2
deb=$(ls "$package_dir"/trimaze_*.deb)
# Debian's own checks of the package: no error or warning may stand (notes
# are listed but pass).
if ! findings=$(lintian --fail-on error,warning "$deb" 2>&1); then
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
  /usr/share/icons/hicolor/scalable/apps/trimaze.svg /usr/share/lintian/overrides/trimaze \
  /usr/share/bash-completion/completions/trimaze /usr/share/bash-completion/completions/trimaze-tool \
  /usr/share/zsh/vendor-completions/_trimaze /usr/share/zsh/vendor-completions/_trimaze-tool \
  /usr/share/fish/vendor_completions.d/trimaze.fish /usr/share/fish/vendor_completions.d/trimaze-tool.fish; do
  [ -e "$f" ] || fail "the package did not install $f"
done
[ "$(/usr/bin/trimaze --version)" = "$("$build_dir"/app/trimaze --version)" ] || fail "trimaze --version differs"
for program in /usr/bin/trimaze /usr/bin/trimaze-tool /usr/libexec/trimaze/trimaze-explore; do
  file "$program" 2>/dev/null | grep -q "not stripped" && fail "$program is not stripped"
  readelf -S "$program" | grep -q '\.comment' && fail "$program keeps a .comment section"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/trimaze.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size x $size PNG"
done
metainfo=/usr/share/metainfo/org.example.trimaze.metainfo.xml
said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli refuses $metainfo: $said"
said=$(desktop-file-validate /usr/share/applications/trimaze.desktop 2>&1) && [ -z "$said" ] ||
  fail "desktop-file-validate finds fault with the desktop entry: $said"
# Every link of the installed README and docs leads to a file installed beside it.
for doc in /usr/share/doc/trimaze/README.md /usr/share/doc/trimaze/docs/*.md; do
  for link in $(grep -o '](\([^)#:]*\))' "$doc" | sed 's/^](\(.*\))$/\1/'); do
    [ -e "$(dirname "$doc")/$link" ] || fail "$doc links to $link, which is not installed"
  done
done
[ "$(bash --norc -c 'source /usr/share/bash-completion/completions/trimaze-tool; complete -p trimaze-tool')" = \
  "complete -F _trimaze_tool trimaze-tool" ] || fail "bash does not load the installed completion"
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
remove
trap 'rm -rf "$work"' EXIT
work=$(mktemp -d)

# make install into a staging folder puts everything there, and make
# uninstall takes all of it away again, the folders it made included.
stage=$work/stage
make -s install BUILD="$build_dir" DESTDIR="$stage" >/dev/null
installed=$(find "$stage" -type f -o -type l | wc -l)
folders=$(find "$stage" -type d | wc -l)
[ -x "$stage/usr/local/bin/trimaze-tool" ] || fail "make install did not install trimaze-tool"
said=$(make -s uninstall BUILD="$build_dir")
[ "$said" = "removed $installed files and $folders folders" ] ||
  fail "make uninstall says \"$said\" of $installed files and $folders folders"
[ ! -e "$stage" ] || fail "make uninstall leaves $(find "$stage" | head -5)"

echo "test-package: $(basename "$deb") installs, draws the installed demo as the build does, and is removed;" \
  "make install puts $installed files in place and make uninstall removes them all"
