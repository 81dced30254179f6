#!/usr/bin/env bash
# The shop and the booster bar in a real window on a virtual X display, by
# mouse and by keyboard: a click on the coin tile opens the store, the keys
# buy a rainbow there and close it, F2 puts the rainbow on the shot, and a
# click on the bar's super-aim button uses it.
# Usage: window_shop_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
name="window shop test"
tools=""
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

"$bin" --data-dir "$work/data" store set coin int 30 >/dev/null || fail "cannot set up the coins"
"$bin" --data-dir "$work/data" store set superaim int 1 >/dev/null || fail "cannot set up the boosters"
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --level 1 --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!

window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
xdotool windowsize "$window" 480 800
wait_for 60 '"event":"ready"' || fail "the level never became ready"
eval "$(xdotool getwindowgeometry --shell "$window")"

click() {
  read -r cx cy < <(at "$1" "$2")
  xdotool mousemove --window "$window" "$cx" "$cy"
  sleep 0.6
  xdotool click --window "$window" 1
}
key() {
  xdotool key --window "$window" "$1"
  sleep 0.3
}

# The coin tile: (-212, -146) from the centre of the screen.
click 28 546
wait_for 5 '"name":"StorePopup","open":true' || fail "a click on the coin tile did not open the store"
key Down
key Return
wait_for 5 '"item":"RAINBOW","price":20' || fail "Return on the store's first item bought nothing"
key Escape
wait_for 5 '"name":"StorePopup","open":false' || fail "Escape did not close the store"
sleep 0.5
key F2
wait_for 5 '"event":"booster".*"name":"RainbowBubble"' || fail "F2 did not use the rainbow"
# Super aim, the bar's second button: (214, -90) from the centre.
click 454 490
wait_for 5 '"event":"booster".*"name":"SuperAim"' || fail "a click on the bar's super aim did nothing"
grep -q '"event":"shot"' "$work/events.log" && fail "a tap on the shop or the bar fired a shot"
echo "window shop test: store by mouse and keys, boosters by key and mouse"
