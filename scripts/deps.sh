#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fuzzers need,
# asking apt only for those not installed yet; installing needs root or sudo.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  liballegro4-dev libaldmb1-dev libdumb1-dev libjpgalleg4-dev
  libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick libx11-dev libxdamage-dev clang libclang-rt-14-dev
  libfreetype-dev fonts-dejavu-core sox espeak-ng python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  # sudo resets the environment, so the setting travels on the command line.
  if [ "$(id -u)" -eq 0 ]; then
    as_root=(env DEBIAN_FRONTEND=noninteractive)
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
  else
    echo "qv: need root or sudo to install: ${missing[*]}; run as root or install sudo" >&2
    exit 1
  fi
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
