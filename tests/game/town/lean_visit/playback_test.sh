#!/usr/bin/env bash
# The recorded lean town visit (recording/, made with `ravenmoor record` by make_fixtures.sh)
# replays with `ravenmoor play 0` to the recorded digests and the same final state, with a
# sound device and without one: the shower, the purchase nobody goes to build and the stars
# found too few come out the same.
#   playback_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/playback.sh"
