# Body of a scenario's screenshots_xvfb_test.sh, sourced with the build folder in $build; the scenario's
# own script says what it checks.
set -uo pipefail
for tool in Xvfb xwininfo import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
e2e="$(dirname "${BASH_SOURCE[0]}")"
source "$e2e/common.sh"
source "$e2e/shots.sh"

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
