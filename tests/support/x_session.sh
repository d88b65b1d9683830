# x_session WxH COMMAND [ARGS...]: runs COMMAND with DISPLAY set to an X server of its own
# (Xvfb, no window manager, WxH at 24 bits), stops the server afterwards and returns COMMAND's
# status. The server picks a display number nobody uses and says it once it accepts clients,
# so tests may start their servers at the same time: a number chosen by looking for a free one
# first could be taken by another test in between, and one program would draw on the other's
# screen. Needs Xvfb.
x_session() {
  local size="$1" display_file xvfb_pid display="" status
  shift
  display_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 200); do
    display="$(tr -dc 0-9 <"$display_file")"
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$display_file"
  if [ -z "$display" ]; then
    echo "x_session: Xvfb did not start" >&2
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    return 1
  fi
  DISPLAY=":$display" "$@"
  status=$?
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  return "$status"
}
