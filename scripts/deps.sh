#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when they are missing.
# Idempotent: with everything present it installs nothing and says so.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev libsqlite3-dev fonts-sil-andika fonts-noto-core fonts-dejavu-core
  libespeak-ng-dev libsamplerate0-dev libebur128-dev gettext
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  clang-14 libclang-rt-14-dev
  desktop-file-utils appstream lintian librsvg2-bin dpkg-dev file
  firefox-esr webkit2gtk-driver
  libcairo2-dev poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: every package is installed"
else
  echo "deps: installing ${missing[*]}"
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# SQLite's recovery extension (the store's repair reads a damaged file with it) is in no binary
# package: its three files come from Debian's sqlite3 source package, of the version whose
# library is installed, unpacked once into a folder the build looks in.
recover_dir=/var/cache/sumsplash/sqlite3-recover
sqlite_version="$(dpkg-query -W -f='${source:Version}' libsqlite3-dev)"
if [ "$(cat "$recover_dir/VERSION" 2>/dev/null)" != "$sqlite_version" ]; then
  echo "deps: fetching SQLite's recovery extension from the sqlite3 $sqlite_version source package"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  dsc="$(ls /var/cache/sumsplash-web/sources/sqlite3_"$sqlite_version".dsc 2>/dev/null || true)"
  if [ -z "$dsc" ]; then
    # A fresh machine has binary lists only: add the matching source lists once.
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $sudo tee /etc/apt/sources.list.d/sumsplash-deb-src.sources >/dev/null
    fi
    $sudo apt-get update -q
    (cd "$work" && apt-get source -q --download-only "sqlite3=$sqlite_version")
    dsc="$work/sqlite3_$sqlite_version.dsc"
  fi
  dpkg-source --no-check -x "$dsc" "$work/src" >/dev/null
  $sudo mkdir -p "$recover_dir"
  $sudo cp "$work/src/ext/recover/sqlite3recover.c" "$work/src/ext/recover/sqlite3recover.h" \
    "$work/src/ext/recover/dbdata.c" "$recover_dir/"
  echo "$sqlite_version" | $sudo tee "$recover_dir/VERSION" >/dev/null
fi
