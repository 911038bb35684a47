#!/usr/bin/env bash
# Installs the Debian packages that VESTRIN needs and that this machine lacks.
#   scripts/install-deps.sh run    what building and running the program needs
#   scripts/install-deps.sh test   that, plus what the tests and benchmarks need
#   scripts/install-deps.sh web    what the web page and its browser tests need
set -euo pipefail

run_pkgs=(cmake make g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux
          hershey-fonts-data liblemon-dev libglpk-dev nlohmann-json3-dev)
# The window tests run the program under Xvfb; the sanitizer and fuzz builds use clang.
test_pkgs=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps python3 clang libclang-rt-14-dev)

# The web page: Debian's Emscripten (no emsdk download), headless Chromium for
# its tests, and npm for puppeteer-core; a node that came with its own npm (as
# NodeSource's does) is kept.
web_pkgs=(emscripten chromium)
command -v npm >/dev/null || web_pkgs+=(nodejs npm)

case "${1:-run}" in
  run) pkgs=("${run_pkgs[@]}") ;;
  test) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}") ;;
  web) pkgs=("${run_pkgs[@]}" "${web_pkgs[@]}") ;;
  *) echo "usage: $0 run|test|web" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
