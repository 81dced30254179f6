#!/bin/sh
# Levels 1 to 10 from launch with the hints on, each won. The moves come from
# the bot (which plays with the hints off) at test time, so the test follows
# the levels as they are regenerated; the hints only delay the moves and tap
# themselves away. Usage: tutorial_levels_test.sh BUBBLE_LANTERNS WORK_DIR
set -eu
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
"$game" --data-dir "$work/bot" bot --levels 1-10 --jobs 4 --scripts "$work/moves" > "$work/bot.jsonl"

script=$work/run.txt
{
  echo "wait 5"
  echo "press PlayHome"
  level=1
  while [ "$level" -le 10 ]; do
    grep -v '^#' "$work/moves/level-$level-seed-1.txt"
    # The board clears and the shots left fly out before the win menu.
    echo "wait 14"
    # Every fifth win in a row asks for a rating first.
    if [ "$level" -eq 5 ]; then
      echo "press HideRateMenu"
      echo "wait 2"
    fi
    if [ "$level" -lt 10 ]; then
      echo "press NextLevel"
      echo "wait 4"
      echo "press PlayButton"
    fi
    level=$((level + 1))
  done
} > "$script"

"$game" --data-dir "$work/run" run --script "$script" --max-seconds 2400 > "$work/run.jsonl"
victories=$(grep -c '"event":"victory"' "$work/run.jsonl" || true)
hints=$(grep -c '"event":"tutorial".*"shown":true' "$work/run.jsonl" || true)
echo "$victories of 10 levels won, $hints hints shown"
if [ "$victories" -ne 10 ]; then
  grep '"event":"\(victory\|defeat\|end\|scene\)"' "$work/run.jsonl" >&2
  exit 1
fi
[ "$hints" -ge 10 ]
