# Shared by the window tests: run under a virtual X display, a scratch
# folder, the game's pid, and failing with its event log and output.
# Source it after setting `name` (for messages) and `tools` (what must be
# installed); the test's own arguments follow in "$@".

if [ -z "${BL_WINDOW_TEST_DISPLAY:-}" ]; then
  for tool in xvfb-run xdotool $tools; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
  done
  exec env BL_WINDOW_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 720x1000x24" "$0" "$@"
fi

work=$(mktemp -d)
game=""
finish() {
  # The game saves as it quits: let it finish before its folder goes.
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "$name: $*" >&2
  echo "--- events" >&2; cat "$work/events.log" >&2 2>/dev/null || true
  echo "--- game output" >&2; tail -n 30 "$work/game.txt" >&2 2>/dev/null || true
  exit 1
}

# Waits up to $1 seconds for the count of lines matching $2 in the event log
# to reach $3 (default 1).
wait_for() {
  local tries=$(($1 * 10)) want=${3:-1}
  for _ in $(seq "$tries"); do
    [ "$(grep -c "$2" "$work/events.log" 2>/dev/null || true)" -ge "$want" ] && return 0
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $1 seconds for the game to end and fails unless it did, with
# exit code 0; $2 says what should have ended it.
expect_clean_exit() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game" 2>/dev/null && fail "the game did not quit when $2"
  set +e
  wait "$game"
  local code=$?
  set -e
  game=""
  [ "$code" -eq 0 ] || fail "the game exited with code $code"
}

# A point of the 480x800 reference screen (x from the left, y from the top)
# in the window, letterboxed as the game draws it; needs WIDTH and HEIGHT
# (eval "$(xdotool getwindowgeometry --shell "$window")").
at() {
  awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
    s = (w / 480 < h / 800) ? w / 480 : h / 800
    printf "%d %d\n", (w - 480 * s) / 2 + x * s, (h - 800 * s) / 2 + y * s }'
}
