# Body of a scenario's screenshots_xvfb_test.sh, sourced with the build folder in $build; the scenario's
# own script says what it checks.
set -uo pipefail
for tool in Xvfb xwininfo import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
e2e="$(dirname "${BASH_SOURCE[0]}")"
source "$e2e/common.sh"
source "$e2e/shots.sh"
source "$e2e/compare.sh"

# A failed shot is kept with its difference picture in build/screenshot-failures, named after
# the scenario's folder: several scenarios have a shot of the same name.
failures="$build/screenshot-failures"
scenario="$(echo "${here#*/tests/}" | tr / _)"
status=0
# Every shot comes from one replay, held at each update of shots.txt in turn.
take_shots || status=1
for i in "${!shot_names[@]}"; do
  update="${shot_updates[$i]}"
  name="${shot_names[$i]}"
  if [ ! -f "$work/$name.png" ]; then
    echo "FAILED: $name (update $update): no screenshot"
    status=1
    continue
  fi
  [ -f "$here/shots/$name.png" ] || fail "$name: no reference picture shots/$name.png (make_fixtures.sh makes it)"
  # The difference picture only for a shot that fails: most pass, and writing it costs more
  # than the comparison.
  count="$(shot_difference "$here/shots/$name.png" "$work/$name.png")"
  result=$?
  [ "$result" -eq 0 ] || shot_difference "$here/shots/$name.png" "$work/$name.png" "$work/$name.difference.png" >/dev/null
  if [ "$result" -eq 0 ]; then
    echo "$name (update $update): $count pixels differ by more than $shot_fuzz"
    continue
  fi
  if [ "$result" -eq 1 ]; then
    echo "FAILED: $name (update $update): $count pixels differ by more than $shot_fuzz (at most $shot_allowed may)"
  else
    echo "FAILED: $name (update $update): the pictures could not be compared: $count"
  fi
  mkdir -p "$failures"
  cp "$work/$name.png" "$failures/${scenario}_$name.png"
  [ -f "$work/$name.difference.png" ] && cp "$work/$name.difference.png" "$failures/${scenario}_$name.difference.png"
  echo "  kept in $failures: ${scenario}_$name.png and its .difference.png"
  status=1
done
[ "$status" -eq 0 ] && echo "ok"
exit "$status"
