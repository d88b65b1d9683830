# take_shot UPDATE OUTPUT: the scenario with the input script, under its own X server, held at
# the update; the game's window scaled down to 160x96. Needs common.sh sourced first.
take_shot() {
  local update="$1" out="$2"
  rm -f "$work/held" "$work/full.png"
  # Every shot starts from the scenario's own per-user files (kept by common.sh before any run):
  # the recording, or a run held and stopped at one point, may already have saved profiles or
  # settings that would change the next run's start.
  rm -rf "$user"
  cp -r "$work/user.start" "$user"
  RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_HOLD_AT="$update" RAVENMOOR_HOLD_MARKER="$work/held" \
    SDL_AUDIODRIVER=dummy \
    "$(dirname "${BASH_SOURCE[0]}")/../../../../tools/screenshot/screenshot" "$work/full.png" --size 1600x1000 --wait 120 \
    --until "$work/held" --window -- "$program" >"$work/shot.log" 2>&1 || { cat "$work/shot.log"; return 1; }
  convert "$work/full.png" -resize '160x96!' -strip "$out"
}
