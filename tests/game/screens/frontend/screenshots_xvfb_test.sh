#!/usr/bin/env bash
# The front-end screens in a real window on an X server of its own (tools/screenshot): held at fixed
# updates (shots.txt), the game's window is compared with small reference pictures (shots/,
# made by make_fixtures.sh) within a tolerance that allows for the compilers' rounding in the
# generated pictures. Skips (exit 77) without Xvfb or ImageMagick.
#   screenshots_xvfb_test.sh BUILD_DIR
set -uo pipefail
build="$1"
for tool in Xvfb xwininfo import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/common.sh"
source "$here/shots.sh"

# Root-mean-square difference of the channels, 0 to 1.
limit=0.03
status=0
while read -r update name; do
  case "$update" in ''|'#'*) continue ;; esac
  take_shot "$update" "$work/$name.png" || fail "no screenshot at update $update"
  difference="$(compare -metric RMSE "$here/shots/$name.png" "$work/$name.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')"
  [ -n "$difference" ] || fail "$name: the pictures could not be compared"
  if awk -v d="$difference" -v l="$limit" 'BEGIN { exit !(d <= l) }'; then
    echo "$name (update $update): difference $difference"
  else
    echo "FAILED: $name (update $update): difference $difference over $limit"
    mkdir -p "$build/screenshot-failures"
    cp "$work/$name.png" "$build/screenshot-failures/$name.png"
    status=1
  fi
done <"$here/shots.txt"
[ "$status" -eq 0 ] && echo "ok"
exit "$status"
