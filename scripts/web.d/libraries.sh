#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's own source packages
# into $web_prefix, once: each library is rebuilt only when its Debian version or the
# emscripten version changes. emscripten's own "ports" are never used: they download.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

jobs="$(nproc)"
mkdir -p "$web_prefix" "$web_sources"
# Checkouts on one machine share the libraries: one builds them while the others wait.
exec 9> "$web_cache/.lock"
flock 9
web_prepare_emscripten

# apt-get source needs deb-src entries. They go into an apt configuration of our own (a copy
# of the machine's sources with the source type) so the machine's own is never changed.
apt_dir="$web_cache/apt"
apt_ready=0
web_apt() {
  if [ "$apt_ready" -eq 0 ]; then
    rm -rf "$apt_dir/parts"
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed 's/^Types:.*$/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list"
    else
      : > "$apt_dir/sources.list"
    fi
    cat > "$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
CONF
    APT_CONFIG="$apt_dir/apt.conf" apt-get update -q > "$apt_dir/update.log" 2>&1 ||
      { cat "$apt_dir/update.log" >&2; exit 1; }
    apt_ready=1
  fi
  APT_CONFIG="$apt_dir/apt.conf" apt-get "$@"
}

# The version of the binary package installed on this machine: the web build uses the same.
installed_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# fetch <source package> <version>: unpacks it once and prints its folder.
fetch() {
  local pkg="$1" version="$2" dir="$web_sources/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/download"
    (cd "$dir/download" && web_apt source -q --download-only "$pkg=$version" > apt.log 2>&1) ||
      { cat "$dir/download/apt.log" >&2; exit 1; }
    local dsc
    dsc="$(ls "$dir/download"/*.dsc)"
    # Debian's patches are applied, as in the machine's own build of the library.
    dpkg-source --no-check -x "$dsc" "$dir/tree" > /dev/null
    touch "$dir/.unpacked"
  fi
  echo "$dir/tree"
}

emsdk_version="$(cat /usr/share/emscripten/emscripten-version.txt)"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$web_prefix"
  -DCMAKE_PREFIX_PATH="$web_prefix" -DCMAKE_FIND_ROOT_PATH="$web_prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# library <name> <source package> <binary package whose version to use> <build function>
library() {
  local name="$1" pkg="$2" binary="$3" build="$4" version stamp src log
  version="$(installed_version "$binary")"
  stamp="$web_prefix/.built/$name"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version emscripten $emsdk_version" ]; then
    return 0
  fi
  echo "web: building $name $version for WebAssembly"
  src="$(fetch "$pkg" "$version")"
  log="$web_cache/logs/$name.log"
  mkdir -p "$web_cache/logs" "$web_prefix/.built"
  rm -rf "$web_cache/lib-build/$name"
  mkdir -p "$web_cache/lib-build/$name"
  if ! (cd "$src" && "$build" "$src" "$web_cache/lib-build/$name") > "$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web: building $name failed; the whole log is $log" >&2
    exit 1
  fi
  echo "$version emscripten $emsdk_version" > "$stamp"
  rm -rf "$web_cache/lib-build/$name"
}

build_zlib() {
  # zlib's CMake files are left out of Debian's repacked tarball; its configure works.
  cp -a "$1/." "$2/"
  cd "$2"
  CHOST=wasm32 emconfigure ./configure --static --prefix="$web_prefix"
  emmake make -j "$jobs" libz.a
  emmake make install
}

build_freetype() {
  # On our zlib rather than its own copy, whose symbols would clash with it.
  emcmake cmake -S "$1" -B "$2" "${cmake_common[@]}" -DFT_REQUIRE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_ROOT="$web_prefix"
  cmake --build "$2" -j "$jobs" --target install
}

build_sdl2() {
  # Emscripten video and audio, GLES2 renderer; no threads (they would need cross-origin
  # isolation headers on every page that hosts the game).
  emcmake cmake -S "$1" -B "$2" "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  cmake --build "$2" -j "$jobs" --target install
}

build_box2d() {
  emcmake cmake -S "$1" -B "$2" "${cmake_common[@]}" -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  cmake --build "$2" -j "$jobs" --target install
}

build_sdl2_image() {
  # PNG (and JPEG) through the bundled stb decoder; no other format is shipped.
  emcmake cmake -S "$1" -B "$2" "${cmake_common[@]}" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2_DIR="$web_prefix/lib/cmake/SDL2"
  cmake --build "$2" -j "$jobs" --target install
}

build_sdl2_mixer() {
  # WAV and Ogg Vorbis (through the bundled stb decoder) are all the game plays.
  emcmake cmake -S "$1" -B "$2" "${cmake_common[@]}" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$web_prefix/lib/cmake/SDL2"
  cmake --build "$2" -j "$jobs" --target install
}

build_sdl2_ttf() {
  emcmake cmake -S "$1" -B "$2" "${cmake_common[@]}" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$web_prefix/lib/cmake/SDL2" \
    -DFREETYPE_INCLUDE_DIRS="$web_prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$web_prefix/lib/libfreetype.a"
  cmake --build "$2" -j "$jobs" --target install
}

library zlib zlib zlib1g-dev build_zlib
library freetype freetype libfreetype-dev build_freetype
library sdl2 libsdl2 libsdl2-dev build_sdl2
library box2d box2d libbox2d-dev build_box2d
library sdl2_image libsdl2-image libsdl2-image-dev build_sdl2_image
library sdl2_mixer libsdl2-mixer libsdl2-mixer-dev build_sdl2_mixer
library sdl2_ttf libsdl2-ttf libsdl2-ttf-dev build_sdl2_ttf

# nlohmann/json and tweeny are header-only: the installed Debian headers serve as they are,
# seen through a folder of their own so that no other system header is on the web build's
# include path.
mkdir -p "$web_prefix/include"
for headers in nlohmann tweeny; do
  ln -sfn "/usr/include/$headers" "$web_prefix/include/$headers"
done
