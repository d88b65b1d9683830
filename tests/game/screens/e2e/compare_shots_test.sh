#!/usr/bin/env bash
# The comparison of the screenshot tests (compare.sh) tells a real change from none: a reference
# shot compared with itself passes, and copies with one word painted over with the background
# beside it, or with a building moved by 4 px, fail. Skips (exit 77) without ImageMagick.
#   compare_shots_test.sh BUILD_DIR
set -uo pipefail
for tool in compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
e2e="$(cd "$(dirname "$0")" && pwd)"
game="$e2e/../.."
source "$e2e/compare.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }

# expect_result WHAT REFERENCE CHANGED PASSES(0|1)
expect_result() {
  local what="$1" reference="$2" changed="$3" passes="$4" count
  count="$(shot_difference "$reference" "$changed")"
  local result=$?
  if [ "$result" -eq 2 ]; then
    fail "$what: could not be compared: $count"
  elif [ "$passes" -eq 1 ] && [ "$result" -ne 0 ]; then
    fail "$what: $count pixels differ, over the $shot_allowed allowed"
  elif [ "$passes" -eq 0 ] && [ "$result" -eq 0 ]; then
    fail "$what: only $count pixels differ; the change passed as no change"
  else
    echo "$what: $count pixels differ ($([ "$result" -eq 0 ] && echo passes || echo fails))"
  fi
}

# The place of a word or a building in a reference shot (x y width height, in the 640-wide shot)
# and a second x on the same rows: a word is covered with the patch found there (the plain
# background beside it, so only the word goes), a building is drawn again there, 4 px to the
# right. When the shots are re-made with another layout, the check below says so before the case
# runs.
#  shot                                       x   y   w   h  x2   kind      what
cases=(
  "level/play/shots/farms_at_work.png        114 362  18   9 230   word      Food, in the level's task list"
  "screens/frontend/shots/options.png        306  93  24  11 270   word      Music, in the options dialog"
  "level/play/shots/farms_at_work.png        435 140 110  78 439   building  the farm"
  "town/play/shots/people.png                520 186  62  84 524   building  the tree"
)
for row in "${cases[@]}"; do
  read -r shot x y w h x2 kind what <<<"$row"
  reference="$game/$shot"
  [ -f "$reference" ] || { fail "no reference shot $shot"; continue; }
  # The region must hold something (a word or a building, not an even patch), or the case would
  # prove nothing.
  spread="$(convert "$reference" -crop "${w}x${h}+$x+$y" +repage -colorspace gray -format '%[fx:standard_deviation]' info:)"
  if ! awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }'; then
    fail "$shot: the region ${w}x${h}+$x+$y of $what is nearly even (spread $spread); place it again"
    continue
  fi
  expect_result "$shot unchanged" "$reference" "$reference" 1
  changed="$work/changed.png"
  if [ "$kind" = word ]; then
    convert "$reference" \( +clone -crop "${w}x${h}+$x2+$y" +repage \) -geometry "+$x+$y" -composite "$changed"
  else
    convert "$reference" \( +clone -crop "${w}x${h}+$x+$y" +repage \) -geometry "+$x2+$y" -composite "$changed"
  fi
  expect_result "$shot: $what changed" "$reference" "$changed" 0
done
[ "$status" -eq 0 ] && echo "ok"
exit "$status"
