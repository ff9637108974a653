#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are skipped; `apt-get update` runs at most once per call.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev clang-format
  # test and benchmark frameworks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # platform layer back ends
  libsqlite3-dev sqlite3
  # transfers: the headers at build time; the library itself is loaded when the first transfer starts
  libcurl4-openssl-dev libcurl4
  libcairo2-dev
  libfreetype-dev
  libfontconfig-dev
  libpng-dev
  libx11-dev libxext-dev
  libgif-dev
  libjpeg62-turbo-dev
  fonts-liberation2
  fonts-dejavu-core
  # web update: cabinet and LZ expansion, and the tools that make test cabinets
  libmspack-dev
  gcab
  mscompress
  # test peers
  imagemagick
  python3 python3-pyftpdlib procps
  xvfb xdotool x11-xserver-utils
  poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
