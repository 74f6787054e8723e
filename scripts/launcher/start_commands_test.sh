#!/usr/bin/env bash
# The commands that start the game: scripts/play.sh and the installed
# launchers. Each is run with the program replaced by a stand-in that notes
# the folder it was started in and its arguments, so the test sees exactly
# what the player's game would get.
#
#   start_commands_test.sh SOURCE-FOLDER BUILD-FOLDER
set -euo pipefail
source_folder=$1
build_folder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {
  local what=$1 got=$2 wanted=$3
  if [ "$got" != "$wanted" ]; then
    echo "FAIL $what: got '$got', wanted '$wanted'" >&2
    failures=$((failures + 1))
  fi
}

# A program that writes where it runs and what it got.
stand_in() {
  printf '#!/usr/bin/env bash\n{ pwd; printf "%%s\\n" "$@"; } > "%s"\n' "$2" >"$1"
  chmod +x "$1"
}

# play.sh in a checkout of its own, with the install and build steps
# stood in for, so only its own handling of folders and arguments runs.
checkout="$work/checkout"
mkdir -p "$checkout/scripts" "$checkout/build/release/game" "$work/tools"
cp "$source_folder/scripts/play.sh" "$checkout/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$checkout/scripts/deps.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/tools/cmake"
chmod +x "$work/tools/cmake"
stand_in "$checkout/build/release/game/qv" "$work/play.txt"
user="$work/user"
mkdir -p "$user/replays"
(cd "$user" && PATH="$work/tools:$PATH" bash "$checkout/scripts/play.sh" replays/mine.qvm --help /abs/one.qvm)
expect "play.sh runs qv in the build's game folder" "$(sed -n 1p "$work/play.txt")" \
  "$(cd "$checkout/build/release/game" && pwd)"
expect "play.sh finds a replay from the player's folder" "$(sed -n 2p "$work/play.txt")" "$user/replays/mine.qvm"
expect "play.sh passes an option as it is" "$(sed -n 3p "$work/play.txt")" "--help"
expect "play.sh passes an absolute path as it is" "$(sed -n 4p "$work/play.txt")" "/abs/one.qvm"

# The game's files land in the build's game folder, which git ignores.
for kept in qv.ini qvsnap.bmp demo.qvm; do
  if ! git -C "$source_folder" check-ignore -q "build/release/game/$kept"; then
    echo "FAIL git does not ignore the game's $kept in the build's game folder" >&2
    failures=$((failures + 1))
  fi
done

# The launchers, installed under a prefix of their own.
prefix="$work/prefix"
cmake --install "$build_folder" --prefix "$prefix" --component Unspecified >/dev/null
game="$prefix/games/qv"
for program in qv qv041 qv036; do
  [ -x "$prefix/bin/$program" ] || { echo "FAIL no launcher for $program" >&2; failures=$((failures + 1)); continue; }
  stand_in "$game/$program" "$work/$program.txt"
  (cd "$user" && PATH="$prefix/bin:$PATH" "$program" replays/mine.qvm)
done
# qv finds its own folder and keeps its files per user: the player's folder
# and names are left as they are.
expect "qv starts where the player is" "$(sed -n 1p "$work/qv.txt")" "$user"
expect "qv gets the name as given" "$(sed -n 2p "$work/qv.txt")" "replays/mine.qvm"
for program in qv041 qv036; do
  expect "$program starts in the game's folder" "$(sed -n 1p "$work/$program.txt")" "$game"
  expect "$program finds a replay from the player's folder" "$(sed -n 2p "$work/$program.txt")" \
    "$user/replays/mine.qvm"
done

if ((failures)); then exit 1; fi
echo "start commands: all checks passed"
