#!/usr/bin/env bash
# From launch in a real window on a virtual X display: the mouse plays
# (Play on the home screen, the pause button, Resume), then the keyboard
# wins level 1 (the arrows aim, Space shoots, with the shots `bot --level 1`
# found for seed 1), Enter takes the win menu's Next to the map's dialog of
# level 2 and Enter again starts level 2. Checked in the game's event log.
# Usage: window_levels_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
name="window levels test"
tools=""
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

# A click at a point of the 480 x 800 window (reference pixels, y down).
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  xdotool click --window "$window" 1
}

SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --seed 1 --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
xdotool windowfocus --sync "$window"
wait_for 20 '"name":"HomeScene"' || fail "the boot scene did not lead home"
sleep 1.5  # the home screen loads the levels

click 240 510  # Play
wait_for 20 '"event":"start".*"level":1' || fail "a click on Play did not start level 1"
wait_for 30 '"event":"ready"' || fail "level 1 never became ready"
click 445 48  # the pause button
wait_for 5 '"name":"PauseMenu","open":true' || fail "a click on the pause button did not pause"
click 240 304  # Resume
wait_for 5 '"name":"PauseMenu","open":false' || fail "a click on Resume did not resume"
sleep 1

angle=90
for a in 29 57 107 31; do
  d=$((angle - a))
  if [ "$d" -gt 0 ]; then xdotool key --delay 40 --repeat "$d" Right; else xdotool key --delay 40 --repeat $((-d)) Left; fi
  angle=$a
  sleep 0.5
  xdotool key space
  sleep 4
done
wait_for 20 '"event":"victory"' || fail "the four shots did not win level 1"
wait_for 30 '"name":"WinMenu","open":true' || fail "no win menu"
sleep 1
xdotool key Return
wait_for 10 '"name":"ConfirmPlayMenu","open":true' || fail "Next did not open the map's play dialog"
sleep 1
xdotool key Return
wait_for 20 '"event":"start".*"level":2' || fail "Play in the dialog did not start level 2"
echo "window levels test: mouse through the menus, level 1 won by keyboard, on to level 2"
