#!/usr/bin/env bash
# The structure figures on a planted tree: only a one-call body that passes on nothing but its
# own parameters and literals counts as a forward, not one that clears, counts or resets a list
# of its own; the level board's bases are counted; a town
# class is measured with its own source files but not with a neighbour that has a header of its
# own; public data members of classes count, those of plain structs do not; and strict mode
# fails on each figure over its limit, and passes on the planted tree without them.
#   measure_structure_test.sh BUILD_DIR
set -uo pipefail
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
measure="$source_root/scripts/measure-structure"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# A small tree within every limit.
plant() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/game/level/board" "$work/tree/game/level/routes" "$work/tree/game/town" \
    "$work/tree/game/world/persons"
  cat >"$work/tree/game/level/board/CGameBoard.h" <<'CODE'
class CGameBoard : public CBaseBoard,
                   public CLevelStage {
public:
    int Width() { return width_; }
};
CODE
  cat >"$work/tree/game/level/routes/CLevelRouting.h" <<'CODE'
class CLevelRouting {
public:
    int Passes(int x, float y) { return measures_.Find(x, y); }
    void PassesLiteral(int x) { measures_.Get().Mark(x, true, 0.5f); }
    int Computes(int x) { return measures_.Find(x + 1); }
    int Reads() { return count_; }
    int TwoSteps(int x) {
        Touch();
        return measures_.Find(x);
    }
    int PassesOtherField() { return measures_.Find(count_); }
    void ClearsItsOwn() { trails_.clear(); }
    size_t CountsItsOwn() const { return trails_.size(); }
    void ResetsItsOwn() { finder_.reset(); }
    CLevelRouting(int x) { Init(x); }
};
CODE
  cat >"$work/tree/game/world/persons/CPerson.h" <<'CODE'
struct CPersonLook {
    int frame = 0;
};
class CPerson {
public:
    int Frame() const { return frame_; }

private:
    int frame_ = 0;
};
CODE
  printf 'class CTownBoard {\npublic:\n    void Update();\n};\n' >"$work/tree/game/town/CTownBoard.h"
  printf 'class CTownBoardHud {};\n' >"$work/tree/game/town/CTownBoardHud.h"
}

# lines N: N lines of comment.
lines() {
  for ((i = 0; i < $1; i++)); do echo "// line"; done
}

plant
out="$("$measure" "$work/tree" 2>&1)" || fail "the report itself failed: $out"
grep -q "^forwards in game/level/: 2 " <<<"$out" || fail "forwards not 2 (Passes, PassesLiteral): $out"
grep -q "CLevelRouting.h:3  Passes$" <<<"$out" || fail "Passes not listed: $out"
grep -q "CLevelRouting.h:4  PassesLiteral$" <<<"$out" || fail "PassesLiteral not listed: $out"
grep -q "^level board base classes: 2 " <<<"$out" || fail "bases not 2: $out"
grep -q "^public data members in game/world and game/town classes: 0$" <<<"$out" ||
  fail "a struct's field counted as a class's: $out"
STRUCTURE_STRICT=1 "$measure" "$work/tree" >/dev/null 2>&1 || fail "strict fails on a tree within its limits"

# strict_fails WHAT: the planted change must make strict mode fail.
strict_fails() {
  if STRUCTURE_STRICT=1 "$measure" "$work/tree" >"$work/out" 2>&1; then
    fail "strict passes with $1: $(cat "$work/out")"
  fi
}

plant
sed -i 's/public CLevelStage {/public CLevelStage, public A, public B {/' "$work/tree/game/level/board/CGameBoard.h"
strict_fails "four bases on the level board"

plant
printf 'public:\n    int leaked = 0;\n};\n' >"$work/tree/game/world/persons/CPerson.h"
sed -i '1i class CPerson {' "$work/tree/game/world/persons/CPerson.h"
strict_fails "a public data member on the person"

plant
lines 600 >"$work/tree/game/town/CTownBoard.cpp"
lines 500 >>"$work/tree/game/town/CTownBoardDraw.cpp"
strict_fails "a town board of 1,100 lines in its own files"
out="$("$measure" "$work/tree" 2>&1)"
grep -q "^town board: 1104 lines" <<<"$out" || fail "the town board's own files not summed: $out"

plant
lines 1600 >"$work/tree/game/town/CTownBoardHud.cpp"
out="$("$measure" "$work/tree" 2>&1)"
grep -q "^town board: 4 lines" <<<"$out" || fail "a neighbour class with a header counted as the board's: $out"
strict_fails "a town class over 1,500 lines"

plant
for i in $(seq 1 40); do
  printf 'int F%d(int x) { return g_.F(x); }\n' "$i" >>"$work/tree/game/level/routes/Forwards.cpp"
done
strict_fails "42 forwards in the level"

"$measure" >"$work/real" 2>&1 || fail "the real tree's report failed: $(cat "$work/real")"

[ "$failures" -eq 0 ] && echo "measure-structure: all checks passed"
exit "$failures"
