#!/usr/bin/env bash
# The boundary check: each planted use of SDL or POSIX outside platform/ makes it fail and
# names the file and line; the same code inside platform/ or tools/, in comments and strings,
# and member functions that happen to share a POSIX name pass. Inside game/, each planted
# include against the table of directions is named by file and line, a planted folder cycle
# names its folders, and downward includes pass. Then the real tree passes.
#   check_boundary_test.sh BUILD_DIR
set -uo pipefail
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$source_root/scripts/check-boundary"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# plant FOLDER FILE TEXT: a fresh tree holding one engine file (so the check has something to
# scan) and FILE with TEXT.
plant() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/engine" "$work/tree/$(dirname "$1")"
  printf 'int clean() { return 0; }\n' >"$work/tree/engine/Clean.cpp"
  printf '%s\n' "$2" >>"$work/tree/$1"
}

expect_caught() {
  local file="$1" text="$2"
  plant "$file" "$text"
  local out
  if out="$("$check" "$work/tree" 2>&1)"; then
    echo "FAIL: not caught in $file: $text"
    failures=$((failures + 1))
  elif ! grep -q "^$file:[0-9]*:" <<<"$out"; then
    echo "FAIL: caught but $file is not named: $out"
    failures=$((failures + 1))
  fi
}

expect_passed() {
  local file="$1" text="$2"
  plant "$file" "$text"
  local out
  if ! out="$("$check" "$work/tree" 2>&1)"; then
    echo "FAIL: wrongly refused $file: $text"
    echo "$out"
    failures=$((failures + 1))
  fi
}

while IFS='|' read -r file text; do
  [ -n "$file" ] && expect_caught "$file" "$text"
done <<'CASES'
engine/window/Presenter.cpp|#include <SDL2/SDL.h>
framework/app/Loop.cpp|#include "SDL.h"
game/Main.cpp|  #  include <sys/stat.h>
engine/resource/Tar.cpp|#include <unistd.h>
engine/resource/Tar.h|#include <fcntl.h>
framework/util/Scan.cpp|#include <dirent.h>
engine/window/Presenter.cpp|void show(SDL_Window* window);
engine/window/Presenter.cpp|    SDL_UpdateWindowSurface(window);
engine/resource/Direct.cpp|    if (::stat(path, &st) != 0) return;
framework/util/Writer.cpp|    int fd = ::open(path, 0);
framework/util/Writer.cpp|    ok = ::rename(from, to) == 0;
engine/resource/Tar.cpp|    n = pread(fd, buffer, size, offset);
game/Main.cpp|    if (fork() == 0) run();
tests/engine/resource/Archive_test.cpp|#include <sys/mman.h>
tests/framework/util/Folders_test.cpp|    ::chmod(folder, 0777);
tests/framework/data/Buffer_test.cpp|    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
CASES

while IFS='|' read -r file text; do
  [ -n "$file" ] && expect_passed "$file" "$text"
done <<'CASES'
platform/window/Window.cpp|#include <SDL2/SDL.h>
platform/system/FileSystem.cpp|    if (::stat(path, &st) != 0) return;
tools/windowcheck/main.cpp|    SDL_Window* sdl = nullptr;
tests/platform/system/Files_test.cpp|#include <sys/stat.h>
tests/support/Child.cpp|    pid_t child = fork();
engine/window/Presenter.cpp|// SDL_BlitScaled and ::stat( are mentioned here only
framework/app/Loop.cpp|    setenv("SDL_VIDEODRIVER", "dummy", 0);
engine/resource/Resource.cpp|    return archive.stat(name, info) && file->read(buffer, 4) && ZResource::stat(name, info);
engine/graphic/List.h|    void unlink(Node* node) { node->next = nullptr; }
CASES

# Include directions inside game/: FILE|TEXT planted beside a clean tree of every area.
plant_game() {
  rm -rf "$work/tree"
  local area
  for area in foundation/xml world/objects screens/dialogs level/board town/board; do
    mkdir -p "$work/tree/game/$area"
    printf 'int clean() { return 0; }\n' >"$work/tree/game/$area/Clean.h"
  done
  mkdir -p "$work/tree/$(dirname "$1")"
  printf '%s\n' "$2" >>"$work/tree/$1"
}

while IFS='|' read -r file text; do
  [ -n "$file" ] || continue
  plant_game "$file" "$text"
  if out="$("$check" "$work/tree" 2>&1)"; then
    echo "FAIL: wrong direction not caught in $file: $text"
    failures=$((failures + 1))
  elif ! grep -q "^$file:1: .*may not include" <<<"$out"; then
    echo "FAIL: wrong direction caught but $file:1 is not named: $out"
    failures=$((failures + 1))
  fi
done <<'CASES'
game/foundation/xml/Node.cpp|#include "game/world/objects/Clean.h"
game/foundation/xml/Node.h|  #  include <game/screens/dialogs/Clean.h>
game/world/objects/Thing.cpp|#include "game/screens/dialogs/Clean.h"
game/world/objects/Thing.cpp|#include "game/level/board/Clean.h"
game/screens/dialogs/Dialog.cpp|#include "game/level/board/Clean.h"
game/screens/dialogs/Dialog.cpp|#include "game/town/board/Clean.h"
game/level/board/Board.cpp|#include "game/town/board/Clean.h"
game/town/board/Board.cpp|#include "game/level/board/Clean.h"
game/foundation/xml/Node.cpp|#include "game/main.h"
CASES

while IFS='|' read -r file text; do
  [ -n "$file" ] || continue
  plant_game "$file" "$text"
  if ! out="$("$check" "$work/tree" 2>&1)"; then
    echo "FAIL: wrongly refused $file: $text"
    echo "$out"
    failures=$((failures + 1))
  fi
done <<'CASES'
game/world/objects/Thing.cpp|#include "game/foundation/xml/Clean.h"
game/screens/dialogs/Dialog.cpp|#include "game/world/objects/Clean.h"
game/level/board/Board.cpp|#include "game/screens/dialogs/Clean.h"
game/town/board/Board.cpp|#include "game/world/objects/Clean.h"
game/main.cpp|#include "game/level/board/Clean.h"
game/Composition.cpp|#include "game/town/board/Clean.h"
game/foundation/xml/Node.cpp|// #include "game/world/objects/Clean.h" in a comment
CASES

# A cycle of folders inside one area, each include allowed on its own.
plant_game game/world/objects/A.h '#include "game/world/route/B.h"'
mkdir -p "$work/tree/game/world/route"
printf '#include "game/world/animation/C.h"\n' >"$work/tree/game/world/route/B.h"
mkdir -p "$work/tree/game/world/animation"
printf '#include "game/world/objects/A.h"\n' >"$work/tree/game/world/animation/C.h"
if out="$("$check" "$work/tree" 2>&1)"; then
  echo "FAIL: a folder cycle was not caught"
  failures=$((failures + 1))
else
  for folder in game/world/objects game/world/route game/world/animation; do
    if ! grep -q "^  $folder\$" <<<"$out"; then
      echo "FAIL: the cycle's folder $folder is not named: $out"
      failures=$((failures + 1))
    fi
  done
fi
# Breaking the cycle at one place passes.
printf '\n' >"$work/tree/game/world/animation/C.h"
if ! out="$("$check" "$work/tree" 2>&1)"; then
  echo "FAIL: a chain of folders without a cycle was refused: $out"
  failures=$((failures + 1))
fi

if ! out="$("$check" "$source_root" 2>&1)"; then
  echo "FAIL: the source tree itself reaches past platform/:"
  echo "$out"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "boundary check: every planted use caught, every allowed use passed"
