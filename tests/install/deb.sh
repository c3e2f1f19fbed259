#!/usr/bin/env bash
# `cpack -G DEB` makes a package that depends on the packages of every library the program
# links, holds the program, desktop entry, icons, metainfo and manual page, installs into a
# scratch root and is removed from it again, and that lintian passes without an error.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/inkbrook_*.deb)
[[ ${#debs[@]} -eq 1 && -s ${debs[0]} ]] || fail "cpack made no single inkbrook_*.deb"
deb=${debs[0]}
echo "package: $(basename "$deb")"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"

# Every library that the program names must come with its package.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
depended=$(sed 's/ *([^)]*)//g; s/ *| */\n/g; s/, */\n/g' <<< "$depends")
dpkg-deb --extract "$deb" "$work/files"
program="$work/files/usr/bin/inkbrook"
[[ -x "$program" ]] || fail "the program is not in the package"
while read -r soname; do
  owner=$(dpkg -S "*/$multiarch/$soname" | head -n1 | cut -d: -f1)
  [[ -n "$owner" ]] || fail "no package holds $soname"
  grep -qxF "$owner" <<< "$depended" || fail "$soname: $owner is missing from Depends"
done < <(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for file in usr/bin/inkbrook usr/share/applications/inkbrook.desktop \
  usr/share/metainfo/io.github.inkbrook.Inkbrook.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/inkbrook.svg \
  usr/share/icons/hicolor/48x48/apps/inkbrook.png usr/share/man/man1/inkbrook.1.gz; do
  grep -qx "./$file" <<< "$contents" || fail "$file is not in the package"
done

# Installed into a scratch root of its own, then removed again.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
dpkg=(dpkg --root="$root" --force-not-root --force-bad-path --force-depends)
"${dpkg[@]}" --install "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --install"; }
[[ $("${dpkg[@]}" --status inkbrook | grep '^Status:') == "Status: install ok installed" ]] \
  || fail "the package is not installed"
"$root/usr/bin/inkbrook" --version | grep -q '^inkbrook ' || fail "the installed program does not run"
zcat "$root/usr/share/man/man1/inkbrook.1.gz" | grep -q '^\.SH KEYS' || fail "the manual page"
"${dpkg[@]}" --purge inkbrook > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
[[ ! -e "$root/usr/bin/inkbrook" ]] || fail "removing the package left the program"

# lintian's findings are shown; an error fails the test.
lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | sed 's/^/lintian: /' || fail "lintian"
echo "PASS: Debian package"
