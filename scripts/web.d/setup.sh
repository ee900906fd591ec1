#!/usr/bin/env bash
# Installs the Debian 12 packages the browser build needs: `setup.sh` for building, `setup.sh
# test` for the browser tests as well. Idempotent; asks apt only for what is missing.
set -euo pipefail

packages=(emscripten dpkg-dev nodejs)
if [ "${1:-}" = test ]; then
  packages+=(chromium npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node.js from another source may bring npm along without Debian's npm package.
if [ "${1:-}" = test ] && command -v npm > /dev/null 2>&1; then
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<< "${missing[*]}"
[ ${#missing[@]} -eq 0 ] && exit 0

echo "web: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo > /dev/null 2>&1; then
  as_root=(sudo)
else
  echo "web: missing packages (${missing[*]}) and no root rights: run as root or install sudo" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
