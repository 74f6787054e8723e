#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fuzzers need,
# asking apt only for those not installed yet.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  liballegro4-dev libaldmb1-dev libdumb1-dev libjpgalleg4-dev
  libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick clang libclang-rt-14-dev
  libfreetype-dev fonts-dejavu-core sox espeak-ng
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
