# take_shot UPDATE OUTPUT: the scenario's recorded play-through (recording/) replayed under its own X
# server and held at the update; the game's window scaled to $shot_width pixels wide with its
# aspect kept (the 1024x768 window gives 640x480), where the smallest text of the game is still
# legible. A replay gives the recorded state at every update whatever the compiler, the load of
# the machine or the frames drawn on the way, so the shot shows what the recording shows. Needs
# common.sh sourced first.
shot_width=640
take_shot() {
  local update="$1" out="$2"
  rm -f "$work/held" "$work/full.png"
  # Every shot starts from the scenario's own per-user files (kept by common.sh before any run):
  # a run held and stopped at one point may already have saved settings that would change the
  # next run's start.
  rm -rf "$user"
  cp -r "$work/user.start" "$user"
  rm -f "$data"/record_*
  cp "$here"/recording/record_00* "$data/"
  RAVENMOOR_HOLD_AT="$update" RAVENMOOR_HOLD_MARKER="$work/held" SDL_AUDIODRIVER=dummy \
    "$(dirname "${BASH_SOURCE[0]}")/../../../../tools/screenshot/screenshot" "$work/full.png" --size 1600x1000 --wait 120 \
    --until "$work/held" --window -- "$program" play 0 >"$work/shot.log" 2>&1 || { cat "$work/shot.log"; return 1; }
  convert "$work/full.png" -resize "${shot_width}x" -strip -define png:compression-level=9 "$out"
}
