#!/usr/bin/env bash
# Installs the Debian packages that are missing (as root). Sourced by the
# test and play scripts: deps_install PACKAGE...
deps_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "run as root (or install the packages above) to continue" >&2
    return 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the game needs.
game_packages=(cmake g++ make pkg-config libicu-dev libzip-dev libjpeg-dev libsdl2-dev libsdl2-ttf-dev
               fonts-dejavu-core librsvg2-dev libcairo2-dev)
# What the tests need besides (the CLDR annotations check the sample words).
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev mono-mcs mono-runtime
               xvfb xauth unicode-cldr-core)

# The emoji artwork the sample levels' pictures are drawn from: an npm
# package pinned by tools/artwork/package-lock.json, installed beside it when
# missing (npm itself from Debian when it is not on PATH).
artwork_install() {
  local dir
  dir="$(dirname "${BASH_SOURCE[0]}")/../tools/artwork"
  [ -f "$dir/node_modules/@twemoji/svg/package.json" ] && return 0
  command -v npm >/dev/null 2>&1 || deps_install nodejs npm
  echo "installing the artwork in $dir/node_modules"
  (cd "$dir" && npm ci --no-audit --no-fund)
}
