#!/usr/bin/env bash
# The opening on the sample data, headless on the virtual clock: the splash screens, the
# opening cut scene, a click that completes a caption, the skip button straight to the first
# level, and a clean exit when the window is closed.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/../e2e/common.sh"

run_headless 6000

list_boards
# update kind file, one line per board that became current
board_at() { awk -v n="$1" 'NR == n { print $2 }' "$work/boards.txt"; }
board_line() { awk -v n="$1" 'NR == n { print $3, $4 }' "$work/boards.txt"; }
[ "$(wc -l <"$work/boards.txt")" -eq 3 ] || fail "not the three boards of the opening"
[ "$(board_line 1)" = '7 data\splashes\splashes.xml' ] && [ "$(board_at 1)" -eq 1 ] || fail "the splash screens are not first"
[ "$(board_line 2)" = '6 data\cut_scenes\start_cut_scene\start_cut_scene_1.xml' ] || fail "the cut scene does not follow the splashes"
# Three splashes of five seconds less the last fade-out, after the first board's fade-in.
cut="$(board_at 2)"
[ "$cut" -ge 1500 ] && [ "$cut" -le 1620 ] || fail "the cut scene came at update $cut"
# One press of the skip button reaches the first level.
[ "$(board_line 3)" = '1 data\levels\level_0.xml' ] || fail "the skip button did not lead to the first level"
skip="$(board_at 3)"
[ "$skip" -gt 2310 ] && [ "$skip" -le 2400 ] || fail "the skip took until update $skip"
# The close at update 3000 ended the run, not the update limit.
updates="$(wc -l <"$work/digests.txt")"
[ "$updates" -ge 3000 ] && [ "$updates" -le 3010 ] || fail "the run ended after $updates updates"
echo "ok"
