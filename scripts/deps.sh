#!/usr/bin/env bash
# Installs the Debian packages frostpin needs, only those that are missing.
# As root it runs apt-get; otherwise it prints the one line to run.
set -euo pipefail
PKGS=(g++ cmake make pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpugixml-dev
  libcurl4-openssl-dev libsqlite3-dev libglm-dev nlohmann-json3-dev libcpp-httplib-dev libstb-dev
  libspdlog-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri libegl-dev
  libgles-dev fonts-dejavu-core sox)
# `deps.sh fuzz`: the fuzz targets' compiler instead (make fuzz).
if [ "${1:-}" = fuzz ]; then PKGS=(clang libclang-rt-14-dev); fi
# `deps.sh web`: the web build's toolchain (with the header-only libraries it shares with the
# desktop and the default font); `deps.sh web-test` adds the browser and npm for make test-web.
if [ "${1:-}" = web ]; then PKGS=(emscripten node-acorn cmake ninja-build python3 libglm-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libstb-dev fonts-dejavu-core); fi
# (npm only where no npm runs already: a Node.js from elsewhere brings its own.)
if [ "${1:-}" = web-test ]; then PKGS=(chromium); command -v npm >/dev/null || PKGS+=(npm); fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
else
  echo "deps: missing packages; run as root:"
  echo "  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
