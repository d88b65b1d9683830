#!/usr/bin/env bash
# Re-makes the end of the game's end-to-end fixtures after a change of behaviour on purpose:
# the recorded play-through (recording/record_00.*, made with `ravenmoor record` and the input
# script) and the reference screenshots (shots/*.png, 640 pixels wide). Commit them with a
# message that says why they changed.
#   tests/game/town/ending/make_fixtures.sh build/release [--shots-only]
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/make_fixtures.sh"
