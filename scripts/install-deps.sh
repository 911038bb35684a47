#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# Installs the Debian packages that VESTRIN needs and that this machine lacks.
#   scripts/install-deps.sh run    what building and running the program needs
#   scripts/install-deps.sh package  that, plus what `make package` needs
#   scripts/install-deps.sh test   that, plus what the tests and benchmarks need
#   scripts/install-deps.sh web    what the web page and its browser tests need
#   scripts/install-deps.sh bench  what make bench needs: the test set and the peers
set -euo pipefail

run_pkgs=(cmake make g++ libsdl2-dev libx11-dev libpng-dev zlib1g-dev console-setup-linux
          hershey-fonts-data liblemon-dev libglpk-dev nlohmann-json3-dev)
# The PNG icons are drawn from the SVG at build time.
run_pkgs+=(librsvg2-bin)
# msgfmt compiles the Czech catalog of vestrin-cli at build time.
run_pkgs+=(gettext)
# vestrin-cli writes workbooks with libxlsxwriter and reads them with libzip and expat,
# which pkg-config finds.
run_pkgs+=(pkg-config libxlsxwriter-dev libzip-dev libexpat1-dev)
# The window tests run the program under Xvfb, full screen under openbox; the sanitizer
# and fuzz builds use clang; bench/cli_vs_glpsol.py times vestrin-cli against GLPK's and
# CLP's solvers, and the ranging tests compare with glpsol --ranges; the page of the
# optimality steps is opened in headless Chromium, and printed to PDF whose text
# poppler-utils' pdftotext reads back.
test_pkgs=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps openbox python3 clang
           libclang-rt-14-dev glpk-utils coinor-clp chromium poppler-utils)
# The Debian packages: dpkg-buildpackage and debhelper build them from
# debian/, with build-essential, which dpkg-checkbuilddeps asks for;
# dpkg-shlibdeps works out their Depends, dpkg-buildflags gives Debian's build
# flags; devscripts has the maintainer's tools around them.
package_pkgs=(dpkg-dev build-essential debhelper devscripts)
# Their checks: lintian, licensecheck, appstreamcli validate, desktop-file-validate, man -w,
# autopkgtest for debian/tests, the shared MIME database and xdg-mime over it
# (which asks mimetype of libfile-mimeinfo-perl outside a desktop), and
# bash-completion's loader.
test_pkgs+=(lintian licensecheck appstream desktop-file-utils man-db autopkgtest shared-mime-info xdg-utils
            libfile-mimeinfo-perl bash-completion)
# The Moodle question bank is read back by libxml2 in the tests; the LaTeX
# exams are compiled by pdflatex (the three TeX Live packages that generate
# --pdf promises to need alone) and read back by pdftotext.
test_pkgs+=(libxml2-dev texlive-latex-base texlive-latex-recommended texlive-lang-czechslovak poppler-utils)
# LibreOffice Calc, headless, recalculates the exported workbooks.
test_pkgs+=(libreoffice-calc-nogui)
# make format-check holds the formatted files to .clang-format.
test_pkgs+=(clang-format-14)
# make tidy runs clang-tidy with the checks of .clang-tidy.
test_pkgs+=(clang-tidy-14)
# The web page: Debian's Emscripten (no emsdk download), headless Chromium for
# its tests, and npm for puppeteer-core; a node that came with its own npm (as
# NodeSource's does) is kept.
web_pkgs=(emscripten chromium)
command -v npm >/dev/null || web_pkgs+=(nodejs npm)

# make bench times the tool beside glpsol (glpk-utils), networkx and SciPy
# (Debian's Python 3), and LEMON in the benchmark binary.
bench_pkgs=(libbenchmark-dev glpk-utils python3 python3-networkx python3-scipy python3-numpy)

pkgs=("${run_pkgs[@]}")
case "${1:-run}" in
  package) pkgs+=("${package_pkgs[@]}") ;;
  test) pkgs+=("${package_pkgs[@]}" "${test_pkgs[@]}") ;;
  web) pkgs+=("${web_pkgs[@]}") ;;
  bench) pkgs+=("${bench_pkgs[@]}") ;;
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
