#!/usr/bin/env bash
# Re-makes the whole-game play-through's end-to-end fixtures after a change of behaviour on
# purpose (of the opening, any of the campaign's levels, the town, the level map, the trophy
# room or the credits): the recorded play-through (recording/record_00.*, made with
# `ravenmoor record` and the input script) and the small reference screenshots (shots/*.png,
# 160x96). Commit them with a message that says why they changed.
#   tests/game/playthrough/make_fixtures.sh build/release
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../screens/e2e/make_fixtures.sh"
