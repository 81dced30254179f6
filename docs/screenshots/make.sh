#!/usr/bin/env bash
# Makes the pictures of the README from the game itself (offscreen, no
# display needed): bash docs/screenshots/make.sh [PATH/TO/bubble-lanterns]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=${1:-$root/build/release/app/bubble-lanterns}
fixtures=$root/tests/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() { "$bin" --data-dir "$work/data" screenshot "$@"; }

echo "shoot 105" >"$work/burst.txt"
echo "shoot 85" >"$work/drop.txt"

shot --level 1 --out "$here/level-1.png" --after 4
shot --level 47 --aim 100 --after 5 --out "$here/level-47.png"
shot --level 215 --after 5 --out "$here/level-215.png"
# Level 1, a shot into the greens: the group at the peak of its burst.
shot --level 1 --script "$work/burst.txt" --after 4.05 --out "$here/burst.png"
# Level 4: a burst cuts four bubbles loose; both show their points.
shot --level 4 --script "$work/drop.txt" --after 4.55 --out "$here/drop.png"
# 10,500 points on level 1 (targets 6,010 / 10,020 / 11,260): two stars.
shot --level 1 --score 10500 --after 7 --out "$here/star-bar-two-stars.png"
shot --level 1 --score 9876543 --after 7 --out "$here/score-seven-digits.png"
# 2,850 points against 3,000 / 6,000 / 9,000: won, with one star.
shot --level-file "$fixtures/levels/victory_one_star.json" --script "$fixtures/scripts/rescue.txt" --after 10.5 \
  --out "$here/victory-one-star.png"
shot --level-file "$fixtures/levels/sim_out_of_shots.json" --script "$fixtures/scripts/out_of_shots.txt" --after 8.5 \
  --out "$here/defeat.png"
shot --level 10 --paused --after 5 --out "$here/paused.png"
shot --level-file "$fixtures/levels/render_full.json" --greyscale --after 4 --out "$here/kids-greyscale.png"
echo "pictures written to $here"
