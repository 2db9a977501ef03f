#!/usr/bin/env bash
# Builds the libraries of the web version (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, zlib, libpng,
# FreeType, Box2D, SQLite) from Debian's source packages with Debian's emscripten, single-threaded,
# into a cache outside the clone keyed by the compiler's version, the source versions and this
# recipe. A later run finds the cache and takes seconds; nothing is downloaded but from the Debian
# archive (no emscripten ports).
#
#   bash scripts/web-deps.sh                prints the install prefix on its last line
#   bash scripts/web-deps.sh --test-tools   instead installs puppeteer-core (from npm, for the
#                                           browser tests) into the cache and prints its module
#
# SUMSPLASH_WEB_CACHE overrides the cache folder (default /var/cache/sumsplash-web when it can be
# written, else ${XDG_CACHE_HOME:-~/.cache}/sumsplash-web).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
recipe="$here/$(basename "$0")"
log() { echo "web-deps: $*" >&2; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# --- Debian packages: the compiler, the browser for the tests, what the source builds need, and
# the font and icon tools the page's files are made with.
packages=(emscripten chromium cmake make pkg-config dpkg-dev tcl gcc gzip python3 nodejs npm
  fonts-sil-andika fonts-noto-core fonttools librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A non-Debian nodejs brings its own npm; do not ask apt for Debian's on top of it.
if command -v npm >/dev/null; then missing=("${missing[@]/npm}"); fi
read -r -a missing <<<"${missing[*]}"
apt_updated=0
apt_update() { [ $apt_updated = 1 ] || { $sudo apt-get update -q >&2; apt_updated=1; }; }
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  apt_update
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

# Debian's emscripten runs node scripts that require('acorn') from Debian's node modules; a node
# that is not Debian's does not look there, and every link then fails.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ -n "${SUMSPLASH_WEB_CACHE:-}" ]; then
  cache="$SUMSPLASH_WEB_CACHE"
elif mkdir -p /var/cache/sumsplash-web 2>/dev/null && [ -w /var/cache/sumsplash-web ]; then
  cache=/var/cache/sumsplash-web
else
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/sumsplash-web"
fi
mkdir -p "$cache/sources"

if [ "${1:-}" = "--test-tools" ]; then
  puppeteer=24.43.1
  npm_dir="$cache/npm-puppeteer-core-$puppeteer"
  module="$npm_dir/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js"
  if [ ! -f "$module" ]; then
    log "installing puppeteer-core $puppeteer into $npm_dir"
    mkdir -p "$npm_dir"
    npm install --prefix "$npm_dir" --no-audit --no-fund --loglevel=error "puppeteer-core@$puppeteer" >&2
  fi
  echo "$module"
  exit 0
fi

# Source package -> the folder its tarball unpacks to is found from the .dsc's version.
srcpkgs=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d sqlite3)

have_dsc() { compgen -G "$cache/sources/${1}_*.dsc" >/dev/null; }

fetch() {
  local need=()
  for s in "${srcpkgs[@]}"; do have_dsc "$s" || need+=("$s"); done
  [ ${#need[@]} -eq 0 ] && return 0
  # A fresh machine has binary lists only: add the matching source lists once.
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    log "adding Debian source lists"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/sumsplash-deb-src.sources >/dev/null
    apt_updated=0
  fi
  apt_update
  log "fetching ${need[*]}"
  (
    cd "$cache/sources"
    for s in "${need[@]}"; do
      # The newest security version of a source is sometimes missing from the mirror: fall back
      # to the older versions the archive still lists.
      local ok=0
      for v in $(apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sort -urV); do
        if apt-get source -q --download-only "$s=$v" >&2; then ok=1; break; fi
        log "$s $v could not be fetched, trying an older one"
      done
      [ $ok = 1 ] || { log "no source of $s could be fetched"; exit 1; }
    done
  )
}

version_of() { # the version in the newest .dsc of a source package
  ls "$cache/sources/${1}"_*.dsc | sed "s|.*/${1}_||; s|\.dsc$||" | sort -V | tail -1
}

fetch
emver="$(dpkg-query -W -f='${Version}' emscripten)"
keytext="emscripten $emver"$'\n'
for s in "${srcpkgs[@]}"; do keytext+="$s $(version_of "$s")"$'\n'; done
# Only the build recipe below the marker counts: changing how things are installed rebuilds nothing.
keytext+="recipe $(sed -n '/^# --- recipe/,$p' "$recipe" | sha256sum | cut -c1-16)"
key="$(printf '%s' "$keytext" | sha256sum | cut -c1-16)"
out="$cache/$key"
prefix="$out/prefix"

if [ -f "$out/done" ]; then
  log "libraries cached in $out"
  echo "$prefix"
  exit 0
fi

log "building the libraries into $out (several minutes, once)"
started=$(date +%s)
work="$out/work"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$work/build" "$work/logs" "$prefix"
printf '%s\n' "$keytext" >"$out/versions.txt"
jobs=6

for s in "${srcpkgs[@]}"; do
  dpkg-source --no-check -x "$cache/sources/${s}_$(version_of "$s").dsc" "$work/src/$s" >/dev/null
done

# --- recipe: everything below decides what the libraries are.
stage() { # stage NAME : run, log, time
  local name=$1 t0
  t0=$(date +%s)
  if "st_$name" >"$work/logs/$name.log" 2>&1; then
    log "$(printf '%-9s %4ss' "$name" $(($(date +%s) - t0)))"
  else
    log "$name failed, the end of $work/logs/$name.log:"
    tail -30 "$work/logs/$name.log" >&2
    exit 1
  fi
}

# Static libraries, found in our prefix (emscripten's toolchain file only searches its sysroot).
cm=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
    -DSDL2_DIR="$prefix/lib/cmake/SDL2")

cmake_stage() { # cmake_stage SRCNAME extra-args...
  local s=$1; shift
  emcmake cmake -S "$work/src/$s" -B "$work/build/$s" "${cm[@]}" "$@" &&
    cmake --build "$work/build/$s" -j"$jobs" && cmake --install "$work/build/$s"
}

st_zlib() { # its CMake build wants a Windows resource file Debian's tarball drops
  cd "$work/src/zlib" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a && emmake make install
}
st_png() {
  cmake_stage libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_BUILD_ZLIB=OFF -DM_LIBRARY=
}
st_freetype() {
  cmake_stage freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
}
st_sdl2() {
  cmake_stage libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}
st_image() { # PNG through libpng (also for saving); SVG is built in
  cmake_stage libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_BMP=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
}
st_ttf() { # no HarfBuzz: the game's texts are Latin
  cmake_stage libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}
st_mixer() { # no codecs: the game plays sounds it synthesises
  cmake_stage libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF
}
st_box2d() {
  cmake_stage box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
st_sqlite() { # Debian ships the full tree: make the amalgamation natively, compile it with emcc
  local d="$work/build/sqlite3"
  mkdir -p "$d" && cd "$d" && "$work/src/sqlite3/configure" --disable-tcl &&
    make -j"$jobs" sqlite3.c sqlite3.h &&
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_OMIT_DEPRECATED &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
    install -m644 sqlite3.h "$work/src/sqlite3/src/sqlite3ext.h" "$prefix/include/"
}

# zlib first (libpng and FreeType use it), SDL2 before its add-ons; the rest side by side.
stage zlib
# Side by side the configure steps (single-threaded, the slow part) overlap; six jobs in all.
jobs=1
stage png & p1=$!
stage freetype & p2=$!
jobs=2 stage sdl2 & p3=$!
stage box2d & p4=$!
stage sqlite & p5=$!
wait $p1 && wait $p2 && wait $p3 && wait $p4 && wait $p5
jobs=2
stage image & p1=$!
stage ttf & p2=$!
stage mixer & p3=$!
wait $p1 && wait $p2 && wait $p3

rm -rf "$work"
touch "$out/done"
log "libraries built in $(($(date +%s) - started)) s"
echo "$prefix"
