#!/usr/bin/env bash
# The desktop window's own behaviour, in a real window on a virtual X display
# with a window manager (openbox): F11 and Alt+Enter switch desktop
# fullscreen on and off (and Alt+Enter fires no shot), the window refuses to
# shrink below 320x533, losing the focus pauses the game under its overlay,
# the first click afterwards only resumes it (no shot) while the next one
# shoots, and the window's size comes back on the next run.
# Usage: window_feel_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
name="window test"
tools="python3 openbox"
# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"

# The window manager goes with the game.
wm=""
finish() {
  # The game saves as it quits: let it finish before its folder goes.
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  if [ -n "$wm" ] && kill -0 "$wm" 2>/dev/null; then kill "$wm" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

# The window's client size as "WxH".
size_of() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "${WIDTH}x${HEIGHT}"
}

# Waits up to 5 s for the window to reach a size test ($2: an awk condition on w and h).
wait_for_size() {
  for _ in $(seq 50); do
    read -r w h < <(size_of "$1" | tr x ' ')
    awk -v w="$w" -v h="$h" "BEGIN { exit !($2) }" && return 0
    sleep 0.1
  done
  return 1
}

# Hands the keyboard focus to window $1 (0: to nobody), as another window taking it would.
focus() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x.XFlush.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
x.XSetInputFocus(display, int(sys.argv[1]), 1, 0)  # revert to the pointer's window, at once
x.XFlush(display)
PY
}

# Mean brightness (0..255) of the middle third of an F12 picture.
brightness() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG layout"
bpp = 3 if colour == 2 else 4
raw, stride = zlib.decompress(idat), w * bpp
rows, prev = [], bytearray(stride)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
total = count = 0
for y in range(h // 3, 2 * h // 3):
    for x in range(w // 3, 2 * w // 3):
        r, g, b = rows[y][x * bpp:x * bpp + 3]
        total += (r + g + b) / 3
        count += 1
print(int(total / count))
PY
}

# The window manager is up once it has put its mark on the root window.
wm_ready() {
  python3 - <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XListProperties.restype = ctypes.POINTER(ctypes.c_ulong)
x.XListProperties.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_int)]
display = x.XOpenDisplay(None)
if not display:
    sys.exit(1)
mark = x.XInternAtom(display, b"_NET_SUPPORTING_WM_CHECK", 1)
n = ctypes.c_int(0)
props = x.XListProperties(display, x.XDefaultRootWindow(display), ctypes.byref(n))
sys.exit(0 if mark and any(props[i] == mark for i in range(n.value)) else 1)
PY
}

openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do wm_ready && break; sleep 0.1; done
wm_ready || fail "the window manager did not start"

SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --level 1 --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
wait_for 60 '"event":"ready"' || fail "the level never became ready"
xdotool windowfocus --sync "$window"
windowed=$(size_of "$window")
[ "$windowed" = "480x800" ] || fail "the window opened at $windowed, not 480x800"

# Fullscreen fills the 720x1000 screen; the same key gives the window back.
xdotool key F11
wait_for_size "$window" 'w == 720 && h == 1000' || fail "F11 left the window at $(size_of "$window")"
xdotool key F11
wait_for_size "$window" 'w == 480 && h == 800' || fail "F11 again left the window at $(size_of "$window")"
xdotool key alt+Return
wait_for_size "$window" 'w == 720 && h == 1000' || fail "Alt+Enter left the window at $(size_of "$window")"
xdotool key alt+Return
wait_for_size "$window" 'w == 480 && h == 800' || fail "Alt+Enter again left the window at $(size_of "$window")"
sleep 0.5
grep -q '"event":"shot"' "$work/events.log" && fail "Alt+Enter fired a shot"

# Too small to read: the window stops at the minimum.
xdotool windowsize "$window" 200 150
sleep 1
wait_for_size "$window" 'w >= 320 && h >= 533' || fail "the window shrank to $(size_of "$window")"
xdotool windowsize "$window" 360 600
wait_for_size "$window" 'w == 360 && h == 600' || fail "the window did not take 360x600 ($(size_of "$window"))"

# A picture of play, for the overlay's to be compared with.
xdotool key F12
for _ in $(seq 30); do [ -f "$work/data/screenshot-1.png" ] && break; sleep 0.1; done
[ -f "$work/data/screenshot-1.png" ] || fail "F12 saved no picture"
playing=$(brightness "$work/data/screenshot-1.png")

focus 0
wait_for 5 '"event":"paused"' || fail "losing the focus did not pause the game"
focus "$window"
sleep 0.5
grep -q '"event":"resumed"' "$work/events.log" && fail "the focus alone resumed the game"
xdotool key F12
for _ in $(seq 30); do [ -f "$work/data/screenshot-2.png" ] && break; sleep 0.1; done
[ -f "$work/data/screenshot-2.png" ] || fail "F12 saved no picture while paused"
paused=$(brightness "$work/data/screenshot-2.png")
awk -v p="$paused" -v q="$playing" 'BEGIN { exit !(p < q * 0.6) }' ||
  fail "the paused picture (brightness $paused) is not dimmed against play ($playing)"

# The click that ends the pause lands on the play area, yet fires nothing.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
sleep 0.6
xdotool click --window "$window" 1
wait_for 5 '"event":"resumed"' || fail "a click did not resume the game"
sleep 1
grep -q '"event":"shot"' "$work/events.log" && fail "the click that resumed the game fired a shot"
shot=no
for _ in 1 2 3; do
  xdotool click --window "$window" 1
  if wait_for 5 '"event":"shot"'; then shot=yes; break; fi
done
[ "$shot" = yes ] || fail "a click after the pause fired no shot"

kill "$game"
wait "$game" || true
game=""
grep -q '"WindowWidth": 360' "$work/data/preferences.json" || fail "the window's width was not remembered"
grep -q '"WindowHeight": 600' "$work/data/preferences.json" || fail "the window's height was not remembered"

# The next run opens at the size the player left.
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --level 1 >"$work/game2.txt" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared the second time"
wait_for_size "$window" 'w == 360 && h == 600' || fail "the second run opened at $(size_of "$window"), not 360x600"
kill "$game"
wait "$game" || true
game=""
echo "window test: fullscreen on and off, minimum size, pause overlay and the resuming click, size remembered"
