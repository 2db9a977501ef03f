#!/usr/bin/env bash
# Builds the Debian package of the game in build-pkg/ and checks it:
#   a Release build for /usr with Debian's hardening flags, cmake --install into a staging
#   folder, desktop-file-validate and appstreamcli validate on the installed files,
#   cpack -G DEB, then lintian on the .deb. Exits non-zero when any check reports an error.
# Usage: scripts/package.sh [--no-deps]   (--no-deps: do not run scripts/deps.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
umask 022

if [ "${1:-}" != "--no-deps" ]; then bash scripts/deps.sh; fi

build=$root/build-pkg
stage=$build/stage
app_id=org.sumsplash.sumsplash

# Debian's hardening flags, all of them: fortified functions, stack protector, full RELRO, bind now.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)

echo "== configure (Release, prefix /usr)"
cmake --preset release -B "$build" -DSUMSPLASH_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null

echo "== build"
cmake --build "$build" -j"${JOBS:-$(nproc)}"

echo "== install into $stage"
rm -rf "$stage"
# --strip, as cpack does, so that the sizes below are those of the package.
DESTDIR=$stage cmake --install "$build" --strip >/dev/null

failed=0
fail() { echo "FAILED: $*"; failed=1; }

for f in usr/games/sumsplash usr/share/sumsplash/assets/sprites/icon.svg \
    usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$app_id.png \
    usr/share/doc/sumsplash/copyright usr/share/doc/sumsplash/changelog.gz \
    usr/share/man/man6/sumsplash.6.gz; do
  [ -f "$stage/$f" ] || fail "not installed: /$f"
done
"$stage/usr/games/sumsplash" --version >/dev/null || fail "the installed binary does not run"

echo "== desktop-file-validate"
desktop-file-validate "$stage/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"

echo "== appstreamcli validate --pedantic"
appstreamcli validate --no-net --pedantic --explain "$stage/usr/share/metainfo/$app_id.metainfo.xml" \
  || fail "appstreamcli validate"
echo "== appstreamcli validate-tree"
appstreamcli validate-tree --no-net --pedantic "$stage" || fail "appstreamcli validate-tree"

echo "== installed size (du of the staged tree, the game's own files)"
for p in usr usr/games/sumsplash usr/share/sumsplash usr/share/icons; do du -sh "$stage/$p"; done

echo "== cpack -G DEB"
rm -f "$build"/sumsplash_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/sumsplash_*.deb)
echo "$deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

echo "== lintian"
# --fail-on error: warnings and notes are printed but do not fail the run.
lintian --info --display-info --fail-on error "$deb" || fail "lintian"

if [ "$failed" -ne 0 ]; then
  echo "package: checks FAILED"
  exit 1
fi
echo "package: $deb built; every check passed"
