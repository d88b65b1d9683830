# take_shots: the scenario's recorded play-through (recording/) replayed once under its own X
# server, held at each update of shots.txt in turn; each held frame is taken, scaled to
# $shot_width pixels wide with its aspect kept (the 1024x768 window gives 640x480), where the
# smallest text of the game is still legible, and written to $work/NAME.png. The X screen is
# $shot_screen (default 1600x1000, where the game opens its wide window; a scenario of a 5:4
# desktop sets 1280x1024). A replay gives the
# recorded state at every update whatever the compiler, the load of the machine or the frames
# drawn on the way, so each shot shows what the recording shows, as a run held at that update
# alone would. Sets shot_updates and shot_names (the lines of shots.txt, in order); false when
# shots.txt does not read or the run did not give every shot (the ones it gave are there).
# The pictures keep 8 bits a channel, as the window has: scaled by a 16-bit ImageMagick they
# would otherwise be written with 16, four times the size and no more exact.
# Needs common.sh sourced first.
shot_width=640
# The reference pictures are kept in the repository, packed tight (make_fixtures.sh sets 9); a
# test's own shots are read once and thrown away.
shot_compression="${shot_compression:-1}"
shot_screen="${shot_screen:-1600x1000}"
take_shots() {
  shot_updates=()
  shot_names=()
  local update name previous=0
  while read -r update name; do
    case "$update" in '' | '#'*) continue ;; esac
    if ! [[ "$update" =~ ^[1-9][0-9]*$ ]] || [ "$update" -le "$previous" ]; then
      echo "shots.txt: update $update is not a whole number after $previous"
      return 1
    fi
    if ! [[ "$name" =~ ^[A-Za-z0-9_.-]+$ ]]; then
      echo "shots.txt: the shot at update $update has no usable name: '$name'"
      return 1
    fi
    shot_updates+=("$update")
    shot_names+=("$name")
    previous="$update"
  done <"$here/shots.txt"
  [ "${#shot_names[@]}" -gt 0 ] || { echo "shots.txt names no shot"; return 1; }

  local full="$work/full" outputs="" i
  rm -rf "$full" "$work/held"
  mkdir -p "$full"
  # The window is taken as raw pixels: writing a compressed picture of the whole window only to
  # read it back for the scaling would take longer than the rest of the shot.
  for name in "${shot_names[@]}"; do
    rm -f "$work/$name.png"
    outputs="${outputs:+$outputs,}$full/$name.ppm"
  done
  # The run starts from the scenario's own per-user files (kept by common.sh before any run):
  # an earlier run in this folder may already have saved settings that would change the start.
  rm -rf "$user"
  cp -r "$work/user.start" "$user"
  rm -f "$data"/record_*
  cp "$here"/recording/record_00* "$data/"
  local holds status=0
  holds="$(IFS=,; echo "${shot_updates[*]}")"
  RAVENMOOR_HOLD_AT="$holds" RAVENMOOR_HOLD_MARKER="$work/held" SDL_AUDIODRIVER=dummy \
    "$(dirname "${BASH_SOURCE[0]}")/../../../../tools/screenshot/screenshot" --shots "$outputs" --size "$shot_screen" \
    --wait 120 --until "$work/held" --window -- "$program" play 0 >"$work/shot.log" 2>&1 || {
    cat "$work/shot.log"
    status=1
  }
  for i in "${!shot_names[@]}"; do
    name="${shot_names[$i]}"
    [ -f "$full/$name.ppm" ] || continue
    convert "$full/$name.ppm" -resize "${shot_width}x" -depth 8 -strip -define png:compression-level="$shot_compression" \
      "$work/$name.png" ||
      status=1
  done
  return "$status"
}
