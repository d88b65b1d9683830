# The comparison of a shot with its reference, shared by the screenshot tests and the test of the
# comparison itself. Needs ImageMagick's compare.
#
# A pixel counts as different when its colour is more than $shot_fuzz away from the reference's
# (the distance over all channels); a shot passes with at most $shot_allowed such pixels. Measured
# at 640x384 (compare_shots_test.sh): a short word of the smallest text covered with the
# background beside it changes 79 pixels, a word of a dialog 108, a building moved by 4 px 1,190
# to 2,368; the same state drawn by another build changes none. Over all 49 shots of the ten
# scenarios, the release tree (gcc, optimised) and the sanitizer tree (clang, unoptimised) gave
# shots identical pixel for pixel, and so did two runs of the release tree. (Before the sample
# data was drawn the same by every compiler, the two trees' shots differed in up to 67,800
# pixels, 3,500 of them by more than 15%: a mean difference over the picture cannot tell that
# from a missing word, a count of differing pixels can.) The allowance is for a few isolated
# pixels of rounding, far below any word.
shot_fuzz=10%
shot_allowed=8

# shot_difference REFERENCE SHOT [DIFFERENCE_PICTURE]: prints the number of differing pixels (or
# why the pictures could not be compared, such as a shot of another size) and returns 0 when the
# shot passes, 1 when it does not, 2 when the pictures could not be compared. With a third
# argument the difference picture (the differing pixels in red) is written there.
shot_difference() {
  local reference="$1" shot="$2" picture="${3:-null:}" count
  count="$(compare -metric AE -fuzz "$shot_fuzz" "$reference" "$shot" "$picture" 2>&1)"
  if ! [[ "$count" =~ ^[0-9]+$ ]]; then
    echo "${count:-no answer from compare}" | head -1
    return 2
  fi
  echo "$count"
  [ "$count" -le "$shot_allowed" ]
}
