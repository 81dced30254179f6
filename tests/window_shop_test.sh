#!/usr/bin/env bash
# The shop and the booster bar in a real window on a virtual X display, by
# mouse and by keyboard: a click on the coin tile opens the store, the keys
# buy a rainbow there and close it, F2 puts the rainbow on the shot, and a
# click on the bar's super-aim button uses it.
# Usage: window_shop_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
if [ -z "${BL_WINDOW_TEST_DISPLAY:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "window shop test: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
  done
  exec env BL_WINDOW_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 600x1000x24" "$0" "$@"
fi

work=$(mktemp -d)
game=""
finish() {
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then kill "$game" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "window shop test: $*" >&2
  echo "--- events" >&2; cat "$work/events.log" >&2 2>/dev/null || true
  echo "--- game output" >&2; tail -n 30 "$work/game.txt" >&2 2>/dev/null || true
  exit 1
}

wait_for_event() {
  local tries=$(($1 * 10))
  for _ in $(seq "$tries"); do
    grep -q "$2" "$work/events.log" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

"$bin" --data-dir "$work/data" store set coin int 30 >/dev/null || fail "cannot set up the coins"
"$bin" --data-dir "$work/data" store set superaim int 1 >/dev/null || fail "cannot set up the boosters"
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --level 1 --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!

window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
xdotool windowsize "$window" 480 800
wait_for_event 60 '"event":"ready"' || fail "the level never became ready"
eval "$(xdotool getwindowgeometry --shell "$window")"

# A point of the 480x800 reference screen (x from the left, y from the top) in the window.
at() {
  awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
    s = (w / 480 < h / 800) ? w / 480 : h / 800
    printf "%d %d\n", (w - 480 * s) / 2 + x * s, (h - 800 * s) / 2 + y * s }'
}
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
wait_for_event 5 '"name":"StorePopup","open":true' || fail "a click on the coin tile did not open the store"
key Down
key Return
wait_for_event 5 '"item":"RAINBOW","price":20' || fail "Return on the store's first item bought nothing"
key Escape
wait_for_event 5 '"name":"StorePopup","open":false' || fail "Escape did not close the store"
sleep 0.5
key F2
wait_for_event 5 '"event":"booster".*"name":"RainbowBubble"' || fail "F2 did not use the rainbow"
# Super aim, the bar's second button: (214, -90) from the centre.
click 454 490
wait_for_event 5 '"event":"booster".*"name":"SuperAim"' || fail "a click on the bar's super aim did nothing"
grep -q '"event":"shot"' "$work/events.log" && fail "a tap on the shop or the bar fired a shot"
echo "window shop test: store by mouse and keys, boosters by key and mouse"
