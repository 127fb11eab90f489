#!/usr/bin/env bash
# make install and make uninstall: an install that remembers the folders it
# made, so that uninstall removes exactly what it put in place (every file
# and those folders) and says how much that was.
# Usage: installed.sh install BUILD_DIR PREFIX     (DESTDIR from the environment)
#        installed.sh uninstall BUILD_DIR
set -euo pipefail
action=$1
build=$2
# cmake's list of the files it installed, without DESTDIR; ours, as they
# lie, and of the folders made.
manifest=$build/install_manifest.txt
files=$build/install_files.txt
made=$build/install_folders.txt

case "$action" in
install)
  target=${DESTDIR:-}$3
  before=$(mktemp)
  trap 'rm -f "$before"' EXIT
  # Every folder there before: the prefix's own and those above it.
  {
    [ -d "$target" ] && find "$target" -type d
    d=$target
    while [ -n "$d" ]; do
      [ -d "$d" ] && echo "$d"
      if [ "$d" = / ] || [ "$d" = . ]; then break; fi
      d=$(dirname "$d")
    done
  } | sort -u >"$before"
  cmake --install "$build" --prefix "$3" --strip
  while IFS= read -r file || [ -n "$file" ]; do echo "${DESTDIR:-}$file"; done <"$manifest" >"$files"
  # The folders above each file that were not there before; an earlier
  # install's are kept, as it made them.
  {
    [ -f "$made" ] && cat "$made"
    while IFS= read -r file; do
      d=$(dirname "$file")
      while [ "$d" != / ] && [ "$d" != . ] && ! grep -qxF -- "$d" "$before"; do
        echo "$d"
        d=$(dirname "$d")
      done
    done <"$files"
  } | sort -u -r >"$made.new"
  mv "$made.new" "$made"
  ;;
uninstall)
  [ -f "$files" ] || {
    echo "nothing was installed from $build" >&2
    exit 1
  }
  removed=0
  while IFS= read -r file; do
    if [ -e "$file" ] || [ -L "$file" ]; then
      rm -f -- "$file"
      removed=$((removed + 1))
    fi
  done <"$files"
  # Deepest first (sorted in reverse, a folder comes before the one holding
  # it); one that holds what the install did not put there stays.
  folders=0
  kept=()
  [ -f "$made" ] || : >"$made"
  while IFS= read -r folder; do
    if rmdir -- "$folder" 2>/dev/null; then
      folders=$((folders + 1))
    elif [ -d "$folder" ]; then
      kept+=("$folder")
    fi
  done <"$made"
  echo "removed $removed $([ "$removed" = 1 ] && echo file || echo files) and $folders $([ "$folders" = 1 ] && echo folder || echo folders)"
  [ ${#kept[@]} -eq 0 ] || echo "uninstall: kept ${kept[*]}, which hold files the install did not put there" >&2
  rm -f "$manifest" "$files" "$made"
  ;;
*)
  echo "usage: installed.sh install BUILD_DIR PREFIX | uninstall BUILD_DIR" >&2
  exit 2
  ;;
esac
