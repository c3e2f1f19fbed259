#!/usr/bin/env bash
# `cmake --install` into a staging folder puts every file in its standard place, and the
# desktop entry and the metainfo pass their validators.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
root="$stage/usr"
expected=(
  bin/inkbrook
  share/applications/inkbrook.desktop
  share/metainfo/io.github.inkbrook.Inkbrook.metainfo.xml
  share/icons/hicolor/scalable/apps/inkbrook.svg
  share/man/man1/inkbrook.1.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/inkbrook.png")
done
for file in "${expected[@]}"; do
  [[ -s "$root/$file" ]] || { echo "FAIL: $file was not installed"; exit 1; }
done
[[ -x "$root/bin/inkbrook" ]] || { echo "FAIL: the program is not executable"; exit 1; }
grep -qx 'MimeType=text/rtf;application/rtf;text/plain;' "$root/share/applications/inkbrook.desktop" \
  || { echo "FAIL: MIME types"; exit 1; }
grep -qx 'Exec=inkbrook %f' "$root/share/applications/inkbrook.desktop" \
  || { echo "FAIL: the file is not passed as one argument"; exit 1; }
desktop-file-validate "$root/share/applications/inkbrook.desktop"
appstreamcli validate --no-net "$root/share/metainfo/io.github.inkbrook.Inkbrook.metainfo.xml" > /dev/null
"$root/bin/inkbrook" --version | grep -q '^inkbrook '
echo "PASS: install"
