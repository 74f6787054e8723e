#!/usr/bin/env bash
# Makes every sample of the game from the effect and voice lists:
#   make_sounds.sh SOUNDS.txt VOICES.txt OUT_DIR LIST
# Effects come from sox's synthesizer, voices from espeak-ng. Each sample
# gets a short fade in and out (no clicks) and the same peak level, and is
# written as 16-bit mono at 22050 Hz. LIST names every sample as the
# datafile packer reads it: "SAMP NAME FILE" per line.
set -euo pipefail
sounds=$1 voices=$2 out=$3 list=$4
sox=${SOX:-sox} espeak=${ESPEAK:-espeak-ng}
rate=22050
finish=(fade h 0.004 reverse fade h 0.03 reverse norm -3)
mkdir -p "$out"
: >"$list.part"

entries() { grep -v '^[[:space:]]*\(#\|$\)' "$1"; }

while read -r name effects; do
  # shellcheck disable=SC2086  # the effects are sox arguments, split on purpose
  "$sox" -R -n -r "$rate" -c 1 -b 16 "$out/$name.wav" $effects "${finish[@]}"
  echo "SAMP $name $out/$name.wav" >>"$list.part"
done < <(entries "$sounds")

while read -r name text; do
  "$espeak" -v en-us -s 150 -w "$out/$name.raw.wav" "$text"
  # Trim the synthesizer's silence at both ends, then resample to the common rate.
  "$sox" -R "$out/$name.raw.wav" -r "$rate" -c 1 -b 16 "$out/$name.wav" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse "${finish[@]}"
  rm -f "$out/$name.raw.wav"
  echo "SAMP $name $out/$name.wav" >>"$list.part"
done < <(entries "$voices")

mv "$list.part" "$list"
