#!/usr/bin/env bash
# The end of the game in a real window on an X server of its own (tools/screenshot): held at fixed
# updates (shots.txt: the first and the last page of the mayor's end-of-game dialog, and the
# town after it), the game's window is
# compared with small reference pictures (shots/, made by make_fixtures.sh) within a tolerance
# that allows for the compilers' rounding in the generated pictures. Skips (exit 77) without
# Xvfb or ImageMagick.
#   screenshots_xvfb_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/screenshots.sh"
