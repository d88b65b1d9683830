#!/usr/bin/env bash
# The level map and the first level on a 5:4 desktop in a real window on an X server of its
# own (1280x1024, tools/screenshot): held at fixed updates (shots.txt), the game's 1024-wide
# window is compared with small reference pictures (shots/, made by make_fixtures.sh): the map
# with its first icon and hint inside the screen and its compass rose, "Click to start" clear
# of the pine and the camp, the whole hard-mode clock with the medals beside it. Skips (exit
# 77) without Xvfb or ImageMagick.
#   screenshots_xvfb_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../e2e/screenshots.sh"
