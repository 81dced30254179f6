#!/usr/bin/env bash
# The promotion's screens in a real window on a virtual X display, with an
# sdk.json naming a promotion whose pictures a web server on 127.0.0.1
# serves: on home the more-apps panel opens by a click on its button and
# closes by its close button, and opens by Tab and Enter and closes by
# Escape; on the map the level promotion opens by a click and by Tab and
# Enter, and closes by Escape; the SDK's exit dialog then quits the game.
# Every step is checked in the game's event log.
# Usage: window_promotion_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
name="window promotion test"
tools="python3"
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool click --window "$window" 1
  sleep 0.3
}
key() { xdotool key "$@"; sleep 0.4; }

mkdir -p "$work/data" "$work/pictures"
python3 "$(dirname "$0")/../docs/screenshots/promotion/pictures.py" "$work/pictures"
python3 "$(dirname "$0")/../docs/screenshots/promotion/serve.py" "$work/pictures" "$work/port" &
server=$!
trap 'kill $server 2>/dev/null || true; finish' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
base="http://127.0.0.1:$(cat "$work/port")"
cat >"$work/data/sdk.json" <<JSON
{"promotion": {
  "dataInfo": {"levelAds": {"url": "https://example.org/kite", "image": "$base/level-ad.png"}},
  "MoreApp": [{"title": "Kite Garden", "description": "Fly kites.", "star": "4", "thumbnailUrl": "$base/kite-garden.png"},
              {"title": "Moon Post", "description": "Letters by night.", "star": "5", "thumbnailUrl": "$base/moon-post.png"}]}}
JSON
"$bin" --data-dir "$work/data" prefs set LevelUnlocked-2 bool true >/dev/null

SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
xdotool windowfocus --sync "$window"
wait_for 20 '"name":"HomeScene"' || fail "the boot scene did not lead home"
sleep 1

click 280 752  # the more-apps button
wait_for 5 '"name":"MoreAppPanel","open":true' || fail "a click on the more-apps button did not open the panel"
click 430 62  # its close button
wait_for 5 '"name":"MoreAppPanel","open":false' || fail "a click on close did not close the panel"

# The first key only shows the focus ring (on Play); Tab then goes by the
# exit button to the more-apps button.
key Tab
key Tab
key Tab
key Return
wait_for 5 '"name":"MoreAppPanel","open":true' 2 || fail "Tab, Tab, Enter did not open the panel"
key Escape
wait_for 5 '"name":"MoreAppPanel","open":false' 2 || fail "Escape did not close the panel"

click 240 510  # Play: level 2 is open, so the map
wait_for 10 '"name":"LevelSelect"' || fail "Play did not go to the map"
sleep 2
click 44 110  # the level promotion's button
wait_for 5 '"name":"LevelAds","open":true' || fail "a click on the promotion's button did not open it"
key Escape
wait_for 5 '"name":"LevelAds","open":false' || fail "Escape did not close the level promotion"
# The ring shows since Escape, on the icon's level (2); Tab goes on to
# level 1, round to the back button, the coins (the store) and then to the
# promotion's button.
key Tab
key Tab
key Tab
key Tab
key Return
wait_for 5 '"name":"LevelAds","open":true' 2 || fail "Tab, Enter did not open the level promotion"
key Escape
wait_for 5 '"name":"LevelAds","open":false' 2 || fail "Escape did not close it again"

# Home, and out through the SDK's exit dialog (on the desktop the game's "Quit?").
key Escape
wait_for 10 '"name":"HomeScene"' 2 || fail "Escape on the map did not go home"
sleep 1
key Escape
wait_for 5 '"name":"QuitDialog","open":true' || fail "Escape at home did not ask to quit"
key Right
xdotool key Return
expect_clean_exit 10 "Yes was pressed in the Quit? dialog"
echo "window promotion test: the more-apps panel and the level promotion by mouse and keyboard"
