# Sourced by the web scripts: where the browser build keeps its tools, libraries and output,
# and the environment Debian's emscripten needs to build into a cache of our own.
#   ROPEMAZE_WEB_DIR    the game's browser build (default build-web/ in the repository)
#   ROPEMAZE_WEB_CACHE  the libraries, built once and shared by every checkout on the machine
#                       (default ~/.cache/ropemaze-web)
web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
web_dir="${ROPEMAZE_WEB_DIR:-$web_root/build-web}"
web_game="$web_dir/game"       # the game's CMake build
web_site="$web_game/site"      # what the server serves
web_cache="${ROPEMAZE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ropemaze-web}"
web_prefix="$web_cache/prefix"    # the libraries
web_sources="$web_cache/sources"  # their Debian source packages

# Debian's emscripten ships a frozen cache of system libraries. The exception-handling
# variants the game needs are not in it, so the build works on a writable copy, with a
# config of its own pointing there.
export EM_CONFIG="$web_cache/emscripten/config"
export EM_CACHE="$web_cache/emscripten/cache"
# emcc's JavaScript passes load acorn and terser from Debian's Node.js module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

web_prepare_emscripten() {
  local version stamp="$web_cache/emscripten/version"
  version="$(cat /usr/share/emscripten/emscripten-version.txt)"
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$version" ]; then
    echo "web: preparing a writable copy of emscripten $version's cache"
    rm -rf "$web_cache/emscripten"
    mkdir -p "$web_cache/emscripten"
    cp -a /usr/share/emscripten/cache "$EM_CACHE"
    echo "$version" > "$stamp"
  fi
  sed -e '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten > "$EM_CONFIG.new"
  printf "\nFROZEN_CACHE = False\nCACHE = '%s'\n" "$EM_CACHE" >> "$EM_CONFIG.new"
  mv "$EM_CONFIG.new" "$EM_CONFIG"
}
