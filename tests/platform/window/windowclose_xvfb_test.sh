#!/usr/bin/env bash
# A window destroyed from outside the program under a real X server: the window check's
# window is destroyed by the project's xwindow tool while it paints, and the program sees the
# close its window procedure handles and ends cleanly, instead of being killed by the X error
# of its next request. Skips (exit 77) when Xvfb is not installed or xwindow was not built
# (no X11 development files).
#   windowclose_xvfb_test.sh BUILD_DIR
set -uo pipefail
build="$1"
program="$build/tools/windowcheck/windowcheck"
xwindow="$build/tools/xwindow/xwindow"
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed"; exit 77; }
source "$(dirname "$0")/../../support/x_session.sh"
[ -x "$xwindow" ] || { echo "skipped: xwindow is not built"; exit 77; }
[ -x "$program" ] || { echo "windowcheck is not built: $program"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
# In a sanitizer build: the X11 driver's OpenGL libraries, which SDL loads and unloads, keep
# allocations of their own to the end; once unloaded, their stacks cannot be named, so no
# suppression can single them out. This test is about the window, not leaks: leak checking is
# off for it (every other test still checks).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -uo pipefail
program="$1"; work="$2"; xwindow="$3"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# Line-buffered, so that the log shows the window as soon as it is there.
stdbuf -oL "$program" --seconds 60 >"$work/run.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
  grep -q "window of class found" "$work/run.log" && break
  sleep 0.1
done
destroyed=1
for _ in $(seq 1 100); do
  "$xwindow" destroy "Ravenmoor window check" && { destroyed=0; break; }
  sleep 0.1
done
[ "$destroyed" -eq 0 ] || { echo "no window to destroy"; cat "$work/run.log"; kill "$pid"; exit 1; }
# Well before the program's own time is up (a sanitizer build on a busy machine is slow).
for _ in $(seq 1 450); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not notice its window was gone"; kill "$pid"; cat "$work/run.log"; exit 1
fi
wait "$pid"
status=$?
echo "$status" >"$work/status"
SESSION

x_session 1280x1024 bash "$work/session.sh" "$program" "$work" "$xwindow"
session=$?
cat "$work/run.log" 2>/dev/null
[ "$session" -eq 0 ] || { echo "FAIL: the session failed"; exit 1; }
status="$(cat "$work/status" 2>/dev/null || echo missing)"
[ "$status" = "0" ] || { echo "FAIL: the program ended with status $status"; exit 1; }
grep -q "close requested" "$work/run.log" || { echo "FAIL: no close message reached the window"; exit 1; }
grep -q "^closed" "$work/run.log" || { echo "FAIL: the program did not finish its clean exit"; exit 1; }
echo "a window destroyed from outside became a close"
