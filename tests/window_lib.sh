# Shared by the window tests: sourced after $work (the scratch folder, with
# events.log and game.txt) is made; $game is the game's process id.

fail() {
  echo "window test: $*" >&2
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
