#!/usr/bin/env bash
# The whole game by keyboard alone in a real window on a virtual X display:
# from launch, Enter plays level 1 (Play has the focus on the home screen);
# Escape pauses, Enter resumes; Escape and Down, Down, Enter leave by the
# pause menu's "Levels" for the map; Enter opens the play dialog of the
# icon's level, Escape closes it and Escape again goes home; Escape asks
# "Quit?", Enter (No) keeps playing, Escape, Right, Enter (Yes) quits with
# exit code 0. Every step is checked in the game's event log.
# Usage: window_keys_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
name="window keys test"
tools=""
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

key() { xdotool key "$@"; sleep 0.4; }
# Presses key $1 until the count of lines matching $2 reaches $3, trying up
# to $4 times 2 s apart: a screen that is still fading in takes no key.
key_until() {
  for _ in $(seq "$4"); do
    key "$1"
    wait_for 2 "$2" "$3" && return 0
  done
  return 1
}

SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
xdotool windowfocus --sync "$window"

wait_for 20 '"name":"HomeScene"' || fail "the boot scene did not lead home"
key Return
wait_for 20 '"event":"start".*"level":1' || fail "Enter on the home screen did not start level 1"
wait_for 30 '"event":"ready"' || fail "level 1 never became ready"

key Escape
wait_for 5 '"name":"PauseMenu","open":true' || fail "Escape did not pause"
key Return
wait_for 5 '"name":"PauseMenu","open":false' || fail "Enter on Resume did not close the pause menu"

key Escape
wait_for 5 '"name":"PauseMenu","open":true' 2 || fail "Escape did not pause again"
key Down
key Down
key Return
wait_for 10 '"name":"LevelSelect"' || fail "Down, Down, Enter in the pause menu did not go to the map"

key_until Return '"name":"ConfirmPlayMenu","open":true' 1 5 || fail "Enter on the map did not open the play dialog"
key Escape
wait_for 5 '"name":"ConfirmPlayMenu","open":false' || fail "Escape did not close the play dialog"
key Escape
wait_for 10 '"name":"HomeScene"' 2 || fail "Escape on the map did not go home"

key_until Escape '"name":"QuitDialog","open":true' 1 5 || fail "Escape at home did not ask to quit"
key Return
wait_for 5 '"name":"QuitDialog","open":false' || fail "Enter on No did not close the dialog"
key Escape
wait_for 5 '"name":"QuitDialog","open":true' 2 || fail "Escape did not ask again"
key Right
xdotool key Return

expect_clean_exit 10 "Yes was pressed in the Quit? dialog"
echo "window keys test: home, level, pause, map, dialog and quit all by keyboard"
