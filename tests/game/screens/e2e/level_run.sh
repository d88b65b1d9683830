# Shared checks of a level played by clicks, sourced by a level scenario's headless_test.sh after
# its scenario.sh, with the build folder in $build. The game runs headless on the virtual clock
# with the scenario's script.txt; the digest of every update goes to $work/digests.txt, whose
# lines are "update r=... b=... w=... p=... i=..." (the board in column 3, the profiles in 5).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

run_headless "$max_updates"

# expect_only_board FILE: the level (kind 1) is the first board and the only one, with no fall
# back to the town or the opening.
expect_only_board() {
  list_boards
  [ "$(awk '{ print $3, $4 }' "$work/boards.txt")" = "1 $1" ] || fail "not the level alone: $(cat "$work/boards.txt")"
}

# expect_town_alone: the town (kind 3) is the first board and the only one.
expect_town_alone() {
  list_boards
  [ "$(awk '{ print $3, $4 }' "$work/boards.txt")" = '3 data\town\town.xml' ] ||
    fail "not the town alone: $(cat "$work/boards.txt")"
}

column_between() { awk -v from="$1" -v to="$2" -v c="$3" '$1 >= from && $1 <= to { print $c }' "$work/digests.txt"; }

# expect_still FROM TO: the board did not change in those updates (the loading screen holds the
# level until the click that takes its tip away).
expect_still() {
  [ "$(column_between "$1" "$2" 3 | sort -u | wc -l)" -eq 1 ] || fail "the level moved between updates $1 and $2"
}

# expect_moving FROM TO: the board changed on every one of those updates (people walk and work on
# their own between clicks).
expect_moving() {
  local still
  still="$(column_between "$1" "$2" 3 | uniq -d | wc -l)"
  [ "$still" -eq 0 ] || fail "the level stood still for $still updates without input"
}

# widget_changes FROM TO [DIGESTS]: the updates between FROM and TO at which the widget tree
# (column 4) changed, one a line, in $work/digests.txt or the digests file given.
widget_changes() {
  awk -v from="$1" -v to="$2" 'prev != "" && $1 >= from && $1 <= to && $4 != prev { print $1 } { prev = $4 }' \
    "${3:-$work/digests.txt}"
}

# expect_dialog_between FROM TO: with no input in those updates, the widget tree changed exactly
# once: a dialog the game opened by itself (a level script's). Sets $dialog to that update.
expect_dialog_between() {
  local changes
  changes="$(widget_changes "$1" "$2")"
  [ "$(wc -l <<<"$changes")" -eq 1 ] && [ -n "$changes" ] ||
    fail "the widgets changed other than once between updates $1 and $2: $changes"
  dialog="$changes"
}

# expect_won_once FIRST LAST: the profiles changed exactly once, when the level was won, between
# those updates; sets $won to that update.
expect_won_once() {
  local changes
  changes="$(profile_changes)"
  [ "$(wc -l <<<"$changes")" -eq 1 ] && [ -n "$changes" ] || fail "the profiles changed other than once: $changes"
  won="${changes%% *}"
  [ "$won" -ge "$1" ] && [ "$won" -le "$2" ] || fail "the level was won at update $won"
}

# expect_result LEVEL STARS: the level's result stands in the player's profile.
expect_result() {
  grep -q "<level_result level_id=\"$1\" result=\"$2\" />" "$user/profiles.xml" ||
    fail "no result $2 for level $1: $(cat "$user/profiles.xml")"
}

# expect_results COUNT: the profile holds that many level results (none lost, none doubled) and
# the scenario's player (the one active in its profiles.xml) is still the active one.
expect_results() {
  local player
  player="$(grep -o 'active_user="[^"]*"' "$work/user.start/profiles.xml")" || fail "the scenario has no player"
  grep -qF "$player" "$user/profiles.xml" || fail "another player is active"
  [ "$(grep -c '<level_result ' "$user/profiles.xml")" -eq "$1" ] || fail "not $1 results: $(cat "$user/profiles.xml")"
}

# expect_closed_at UPDATE: the script's close ended the run, not the update limit.
expect_closed_at() {
  local updates
  updates="$(wc -l <"$work/digests.txt")"
  [ "$updates" -ge "$1" ] && [ "$updates" -le "$(($1 + 10))" ] || fail "the run ended after $updates updates"
}

# run_without PATTERN COUNT NAME: the same input without the COUNT lines of script.txt that match
# the grep PATTERN, from the same starting profiles, to show that what they do matters. Its
# digests go to $work/NAME_digests.txt; $without holds the last one's state columns.
run_without() {
  grep -v "$1" "$here/script.txt" >"$work/$3.txt"
  [ "$(wc -l <"$work/$3.txt")" -eq "$(($(wc -l <"$here/script.txt") - $2))" ] ||
    fail "the script has not $2 lines like '$1'"
  rm -rf "$user" && cp -r "$work/user.start" "$user"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_INPUT_SCRIPT="$work/$3.txt" \
    RAVENMOOR_MAX_UPDATES="$max_updates" RAVENMOOR_DIGEST_LOG="$work/$3_digests.txt" "$program" \
    >"$work/$3.log" 2>&1 || fail "the run $3 ended with $?"
  without="$(tail -1 "$work/$3_digests.txt" | cut -d' ' -f2-4)"
}
