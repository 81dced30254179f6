#!/usr/bin/env bash
# Plays level 3 (play --level) in a real window on a virtual X display. The window is made
# wider than the game's screen, so the game sits between bars; a click on the
# play area must fire a shot at the angle of the clicked point (which only
# holds if the click went through the same letterbox as the picture), and
# closing the window must end the game cleanly (exit code 0, a "quit" line
# in its event log).
# Usage: window_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
name="window test"
tools="python3"
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"


"$bin" --data-dir "$work/data" prefs set LevelUnlocked-3 bool true || fail "cannot set up the saves"
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --level 3 --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!

window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
xdotool windowsize "$window" 720 800
wait_for 60 '"event":"ready"' || fail "the level never became ready"
grep -q '"event":"start".*"level":3' "$work/events.log" || fail "the game did not open level 3"

# The launcher's bubble is at (240, 707) of the reference screen (480x800, y
# from the top); a point 150 to the left of it and 260 up is at 120 degrees.
# It goes into the window through the letterbox the game draws with.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -gt 480 ] || fail "the window was not widened (${WIDTH}x${HEIGHT})"
read -r cx cy < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x=90 -v y=447 'BEGIN {
  s = (w / 480 < h / 800) ? w / 480 : h / 800
  printf "%d %d\n", (w - 480 * s) / 2 + x * s, (h - 800 * s) / 2 + y * s }')

# The pointer arrives first: a press right after the window takes the focus
# is not a tap, by design.
xdotool mousemove --window "$window" "$cx" "$cy"
sleep 0.6
shot=no
for _ in 1 2 3; do
  xdotool click --window "$window" 1
  if wait_for 5 '"event":"shot"'; then shot=yes; break; fi
done
[ "$shot" = yes ] || fail "a click on the play area fired no shot"
angle=$(grep -m1 '"event":"shot"' "$work/events.log" | sed 's/.*"angle":\([-0-9.e]*\).*/\1/')
awk -v a="$angle" 'BEGIN { exit !(a > 119 && a < 121) }' || fail "the shot went at $angle degrees, not 120"

# Close the window the way a window manager asks a client to.
python3 - "$window" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(ClientMessage)]
x.XFlush.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
e = ClientMessage(type=33, window=int(sys.argv[1]), format=32)  # 33: ClientMessage
e.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
e.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, e.window, 0, 0, ctypes.byref(e))
x.XFlush(display)
PY

expect_clean_exit 15 "its window was closed"
grep -q '"event":"quit"' "$work/events.log" || fail "the game did not get to its quit"
echo "window test: shot fired, window closed, exit code 0"
