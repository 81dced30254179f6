#!/usr/bin/env bash
# Makes the README's pictures of the promotion screens from the game itself,
# with a local sdk.json naming a promotion whose pictures a web server on
# 127.0.0.1 serves (drawn by pictures.py; nothing comes from outside):
#   bash docs/screenshots/promotion/make.sh [PATH/TO/bubble-lanterns]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
bin=${1:-$root/build/release/app/bubble-lanterns}
out=$here/..
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/pictures" "$work/data"
python3 "$here/pictures.py" "$work/pictures"
python3 "$here/serve.py" "$work/pictures" "$work/port" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
base="http://127.0.0.1:$(cat "$work/port")"
sed "s|@BASE@|$base|g" "$here/sdk.json.in" >"$work/data/sdk.json"

shot() { "$bin" --data-dir "$work/data" screenshot --from-boot --backend desktop "$@"; }
run() { "$bin" --data-dir "$work/data" run --backend desktop "$@" >/dev/null; }
# A first run fetches every picture into the game's cache; the pictures
# below then come from there, the same in every frame.
printf 'wait 6\n' >"$work/fetch.txt"
run --script "$work/fetch.txt"
printf 'wait 5\npress CloseFullScreen\npress MoreAppBTN\nwait 3\n' >"$work/fetch.txt"
run --script "$work/fetch.txt"
"$bin" --data-dir "$work/data" prefs set LevelUnlocked-2 bool true >/dev/null
printf 'wait 5\npress CloseFullScreen\npress PlayHome\nwait 4\n' >"$work/map.txt"
run --script "$work/map.txt"

shot --after 5 --out "$out/promotion-full-screen.png"
printf 'wait 5\npress CloseFullScreen\npress MoreAppBTN\nwait 2\n' >"$work/grid.txt"
shot --script "$work/grid.txt" --after 8 --out "$out/more-apps.png"
printf 'wait 5\npress CloseFullScreen\npress PlayHome\nwait 4\n' >"$work/button.txt"
shot --script "$work/button.txt" --after 10 --out "$out/map-level-promotion.png"
printf 'wait 5\npress CloseFullScreen\npress PlayHome\nwait 4\npress PopupLevelAds\nwait 1\n' >"$work/panel.txt"
shot --script "$work/panel.txt" --after 12 --out "$out/level-promotion.png"
echo "pictures written to $out"
