#!/usr/bin/env bash
# What the window shows is the frame the game drew: the window's pixels as
# the X server has them (read back with XGetImage) against the game's own
# F12 snapshot of the same frame, in level 286 after a few shots with the
# game paused (under the pause menu only the lamplighter still breathes: his
# corner is left out), and again after the window was made larger, which
# gives the software renderer a new image.
# Usage: window_picture_test.sh PATH/TO/bubble-lanterns
set -euo pipefail

bin=$1
name="window picture test"
tools="python3"
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" play --level 286 --window-height 800 \
  --events-log "$work/events.log" >"$work/game.txt" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Bubble Lanterns$' | head -n 1) || fail "no window appeared"
wait_for 60 '"event":"ready"' || fail "the level never became ready"
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
sleep 0.6
for x in 150 330 200 300; do
  read -r cx cy < <(at "$x" 420)
  xdotool mousemove --window "$window" "$cx" "$cy" click 1
  sleep 0.7
done
wait_for 5 '"event":"shot"' || fail "no shot was fired"
xdotool key --window "$window" Escape
sleep 1.5

# Takes an F12 snapshot and compares it with the window's pixels; $1 names the moment.
compare() {
  local before
  before=$(find "$work/data" -name 'screenshot-*.png' | wc -l)
  xdotool key --window "$window" F12
  for _ in $(seq 50); do
    [ "$(find "$work/data" -name 'screenshot-*.png' | wc -l)" -gt "$before" ] && break
    sleep 0.1
  done
  local png
  png=$(find "$work/data" -name "screenshot-$((before + 1)).png")
  [ -n "$png" ] || fail "no snapshot was saved ($1)"
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$window")"
  python3 - "$window" "$png" "$1" "$WIDTH" "$HEIGHT" <<'PY' || fail "the window does not show the frame the game drew ($1)"
import ctypes, struct, sys, zlib

def png_rows(path):
    b = open(path, "rb").read()
    p, idat = 8, b""
    while p < len(b):
        n = struct.unpack(">I", b[p:p + 4])[0]
        kind, data = b[p + 4:p + 8], b[p + 8:p + 8 + n]
        p += 12 + n
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", data[:10])
        elif kind == b"IDAT":
            idat += data
    raw, bpp = zlib.decompress(idat), {2: 3, 6: 4}[colour]
    stride, rows, prev, i = w * bpp, [], bytearray(w * bpp), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            up = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + up) & 255
            elif f == 3: line[x] = (line[x] + ((a + up) >> 1)) & 255
            elif f == 4:
                pa, pb, pc = abs(up - c), abs(a - c), abs(a + up - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else up if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
class Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]
x.XGetImage.restype = ctypes.POINTER(Image)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
display = x.XOpenDisplay(None)
w, h, bpp, rows = png_rows(sys.argv[2])
if (w, h) != (int(sys.argv[4]), int(sys.argv[5])):
    sys.exit(f"{sys.argv[3]}: the frame is {w}x{h}, the window {sys.argv[4]}x{sys.argv[5]}")
image = x.XGetImage(display, int(sys.argv[1]), 0, 0, w, h, 0xFFFFFFFF, 2)  # 2: ZPixmap
if not image or image.contents.bits_per_pixel != 32:
    sys.exit("cannot read the window's pixels")
img = image.contents
pixels = ctypes.string_at(img.data, img.bytes_per_line * img.height)
# The lamplighter's corner of the 480x800 picture, letterboxed into the window.
s = min(w / 480, h / 800)
corner_x, corner_y = (w - 480 * s) / 2 + 300 * s, (h - 800 * s) / 2 + 590 * s
differ, box = 0, [w, h, -1, -1]
for y in range(h):
    shown, drawn = pixels[y * img.bytes_per_line:], rows[y]
    for col in range(w):
        if col >= corner_x and y >= corner_y:
            continue
        b, g, r = shown[col * 4], shown[col * 4 + 1], shown[col * 4 + 2]  # BGRX
        if max(abs(r - drawn[col * bpp]), abs(g - drawn[col * bpp + 1]), abs(b - drawn[col * bpp + 2])) > 2:
            differ += 1
            box = [min(box[0], col), min(box[1], y), max(box[2], col), max(box[3], y)]
print(f"{sys.argv[3]}: {w}x{h}, {differ} pixels differ" + (f" within {box}" if differ else ""))
sys.exit(1 if differ else 0)
PY
}

compare "paused after four shots"
xdotool windowsize "$window" 600 900
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 600 ] || fail "the window was not resized (${WIDTH}x${HEIGHT})"
compare "the window made larger"
echo "window picture test: the window shows the frames the game drew, before and after a resize"
