#!/usr/bin/env bash
# The application base under a real X server: the test application opens a real window, draws
# its frames with the software device, turns a second start away while it runs, and exits 0
# when its window is closed the way a desktop's close button closes it (WM_DELETE_WINDOW, sent
# by the project's xwindow tool). Skips (exit 77) when Xvfb is not installed.
#   appcheck_xvfb_test.sh BUILD_DIR
set -uo pipefail
build="$1"
program="$build/tools/appcheck/appcheck"
xwindow="$build/tools/xwindow/xwindow"
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed"; exit 77; }
source "$(dirname "$0")/../../support/x_session.sh"
[ -x "$program" ] || { echo "appcheck is not built: $program"; exit 1; }
[ -x "$xwindow" ] || { echo "xwindow is not built: $xwindow"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
# In a sanitizer build: the X11 video driver's system libraries keep a few allocations of
# their own to the end (the session bus library); they are not the program's.
printf 'leak:libdbus-1.so\nleak:libX11.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Everything that needs the display runs inside one X session of its own.
cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -uo pipefail
program="$1"; work="$2"; xwindow="$3"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
"$program" >"$work/first.log" 2>&1 &
first=$!
for _ in $(seq 1 300); do
  grep -q "frame drawn" "$work/first.log" && break
  kill -0 "$first" 2>/dev/null || break
  sleep 0.1
done
grep -q "frame drawn" "$work/first.log" || { echo "no frame drawn"; cat "$work/first.log"; kill "$first"; exit 1; }
xwininfo -root -tree >"$work/windows.txt" 2>&1
grep -q '"appcheck"' "$work/windows.txt" || { echo "no window named appcheck on the X server"; cat "$work/windows.txt"; kill "$first"; exit 1; }

# A second start while the first runs ends at once without a window of its own.
timeout 20 "$program" >"$work/second.log" 2>&1
second=$?
[ "$second" -eq 0 ] || { echo "second start exited $second"; cat "$work/second.log"; kill "$first"; exit 1; }
grep -q "not started" "$work/second.log" || { echo "the second start ran"; cat "$work/second.log"; kill "$first"; exit 1; }

"$xwindow" close appcheck || { echo "could not send the close"; kill "$first"; exit 1; }
for _ in $(seq 1 200); do
  kill -0 "$first" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$first" 2>/dev/null; then echo "still running after its window was closed"; kill -KILL "$first"; exit 1; fi
wait "$first"
code=$?
[ "$code" -eq 0 ] || { echo "exit code $code after close"; cat "$work/first.log"; exit 1; }
grep -q "closed" "$work/first.log" || { echo "the main loop did not end by the close"; cat "$work/first.log"; exit 1; }
echo "window opened, frame drawn, second start turned away, closed with exit code 0"
SESSION
x_session 1280x1024 bash "$work/session.sh" "$program" "$work" "$xwindow"
