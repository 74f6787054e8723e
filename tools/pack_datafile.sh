#!/usr/bin/env bash
# Packs objects into an Allegro datafile with the library's dat tool:
#   pack_datafile.sh DAT OUT.dat LIST...
# Each LIST line is "TYPE NAME FILE" (TYPE FONT, BMP, PAL, SAMP). The tool
# names an object after its file; each is then given its own NAME. The
# grabber's file and date properties are stripped, so a rebuild of the
# same sources gives the same file, and the datafile is built aside and
# moved into place only when complete.
set -euo pipefail
dat=$1 out=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
part="$work/out.dat"
while read -r type name file; do
  [ -n "$type" ] || continue
  # dat derives the object's first name from the file name; copy the file
  # under the wanted name so that name is unique and known.
  ext=${file##*.}
  cp "$file" "$work/$name.$ext"
  "$dat" -s1 -c2 "$part" -a -t "$type" "$work/$name.$ext" >/dev/null
  first=$(echo "${name}_$ext" | tr '[:lower:]' '[:upper:]')
  "$dat" -s1 -c2 "$part" "$first" "NAME=$name" >/dev/null
  rm -f "$work/$name.$ext"
done < <(cat "$@")
mv "$part" "$out"
