#!/usr/bin/env bash
# The home screen's shop and its back key in a real window on a virtual X
# display: a click on the coin box opens the store, Return buys a rainbow
# there (the store's first item has the focus), Escape closes the store;
# then Escape asks "Quit?" and a second Escape within 3 s says yes. The game
# quits with exit code 0 and what it did is saved: the rainbow, the coins,
# and the time it quit.
# Usage: window_home_quit_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
name="window home quit test"
tools=""
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

store() { "$bin" --data-dir "$work/data" store "$@"; }
store set coin int 50 >/dev/null || fail "cannot set up the coins"
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
xdotool windowsize "$window" 480 800
xdotool windowfocus --sync "$window"
wait_for 20 '"name":"HomeScene"' || fail "the boot scene did not lead home"
eval "$(xdotool getwindowgeometry --shell "$window")"

key() { xdotool key --window "$window" "$1"; sleep 0.4; }

# The coin box stands at (150, 352) from the centre of the screen.
sleep 1
read -r cx cy < <(at 390 48)
xdotool mousemove --window "$window" "$cx" "$cy"
sleep 0.5
xdotool click --window "$window" 1
wait_for 5 '"name":"StorePopup","open":true' || fail "a click on the coin box did not open the store"
sleep 0.6
key Return
wait_for 5 '"item":"RAINBOW","price":20' || fail "Return in the store bought nothing"
[ "$(grep -c '"event":"buy"' "$work/events.log")" -eq 1 ] || fail "one Return bought more than once"
# The home screen takes no back key while a popup is still opening: on a
# slow machine the first press may come too early, so it is tried again.
closed=""
for _ in 1 2 3; do
  key Escape
  if wait_for 3 '"name":"StorePopup","open":false'; then closed=1; break; fi
done
[ -n "$closed" ] || fail "Escape did not close the store"
grep -q '"name":"QuitDialog"' "$work/events.log" && fail "the Escape that closed the store also asked to quit"

sleep 0.6
key Escape
wait_for 5 '"name":"QuitDialog","open":true' || fail "Escape at home did not ask to quit"
xdotool key --window "$window" Escape
expect_clean_exit 10 "Escape was pressed again within 3 s of the question"

[ "$(store get rainbow)" = 1 ] || fail "the rainbow bought was not saved"
[ "$(store get coin)" = 30 ] || fail "the coins paid were not saved"
store get __last_time__ >/dev/null || fail "the time the game quit was not saved"
echo "window home quit test: the home store by mouse and keys, and two back presses quit with everything saved"
