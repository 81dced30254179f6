# Shared by the window tests: run under a virtual X display, a scratch
# folder, failing with the game's log, and waiting for an event line.
# The sourcing script sets `bin`, `name` (its name in messages), `screen`
# (the virtual screen, e.g. 720x1000) and `tools` (what it needs), and
# passes its own path and arguments: source window_common.sh "$0" "$@".
if [ -z "${BL_WINDOW_TEST_DISPLAY:-}" ]; then
  for tool in xvfb-run $tools; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
  done
  exec env BL_WINDOW_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 ${screen}x24" "$@"
fi

work=$(mktemp -d)
game=""
finish() {
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then kill "$game" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "$name: $*" >&2
  echo "--- events" >&2; cat "$work/events.log" >&2 2>/dev/null || true
  echo "--- game output" >&2; tail -n 30 "$work/game.txt" >&2 2>/dev/null || true
  exit 1
}

# Waits up to $1 seconds for a line matching $2 in the event log.
wait_for_event() {
  local tries=$(($1 * 10))
  for _ in $(seq "$tries"); do
    grep -q "$2" "$work/events.log" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
