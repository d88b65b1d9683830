# Compiler launcher, warnings, the standard headers first and sanitizer flags shared by every
# target of ours.

find_program(RAVEN_CCACHE ccache)
if(RAVEN_CCACHE)
  # Paths are keyed relative to the checkout, and objects built with the test programs'
  # precompiled header are cached too (no source of ours uses the date or time macros).
  set(_launcher env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_SLOPPINESS=pch_defines,time_macros
      ${RAVEN_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

# The debug information names the checkout's folder as "." and so does not depend on where
# the checkout lies: with the compiler cache's base directory set to the checkout
# (scripts/build does), a clone in another folder reuses the objects any other clone built.
string(APPEND CMAKE_C_FLAGS " -fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.")
string(APPEND CMAKE_CXX_FLAGS " -fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.")

if(RAVEN_SANITIZE)
  set(_san "-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
  string(APPEND CMAKE_C_FLAGS " ${_san}")
  string(APPEND CMAKE_CXX_FLAGS " ${_san}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fsanitize=address,undefined")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -fsanitize=address,undefined")
  # Sanitized code at -O0 makes the rasteriser and codec tests needlessly slow.
  string(APPEND CMAKE_C_FLAGS_DEBUG " -O1")
  string(APPEND CMAKE_CXX_FLAGS_DEBUG " -O1")
  # The sanitizers' reports need functions, files and lines, not variables and types: line
  # tables alone make the sanitizer tree's objects smaller and quicker to build and link.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    string(APPEND CMAKE_C_FLAGS_DEBUG " -gline-tables-only")
    string(APPEND CMAKE_CXX_FLAGS_DEBUG " -gline-tables-only")
  endif()
endif()

if(RAVEN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "RAVEN_FUZZ needs clang")
  endif()
  # Coverage instrumentation everywhere; only the fuzz programs link libFuzzer's main.
  string(APPEND CMAKE_C_FLAGS " -fsanitize=fuzzer-no-link")
  string(APPEND CMAKE_CXX_FLAGS " -fsanitize=fuzzer-no-link")
endif()

# lld links the many test programs in a fraction of the default linker's time.
find_program(RAVEN_LLD ld.lld)
if(RAVEN_LLD)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=lld")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -fuse-ld=lld")
endif()

# Frame pointers keep the crash report's stack walk meaningful in optimised builds.
string(APPEND CMAKE_C_FLAGS " -fno-omit-frame-pointer")
string(APPEND CMAKE_CXX_FLAGS " -fno-omit-frame-pointer")

set(RAVEN_STANDARD_HEADERS ${CMAKE_SOURCE_DIR}/cmake/StandardHeaders.h)

# raven_own_code(TARGET [PRECOMPILED]): what every target of ours is compiled with.
# The standard library's most used headers come first in every C++ file (cmake/StandardHeaders.h):
# a file then reads the same declarations alone as in a batch, and the files-compile-alone check
# reads them precompiled once instead of once per file. PRECOMPILED: the target's precompiled
# header reads them first instead (a precompiled header is used only when it is the first thing
# a file reads).
# Warnings are errors in our own code (not in the libraries we call). -Wshadow keeps a local
# name, a parameter or a nested type from hiding another of the same name (a member of the
# class or of a test's fixture among them).
function(raven_own_code target)
  cmake_parse_arguments(O "PRECOMPILED" "" "" ${ARGN})
  if(NOT O_PRECOMPILED)
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-include${RAVEN_STANDARD_HEADERS}>")
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow)
  # gcc 12 at -O3 and -Os reports -Wrestrict inside the standard library's own string code
  # (std::string concatenation inlined into our callers): a known false positive of that
  # version, silenced there only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:$<$<CONFIG:Release,MinSizeRel>:-Wno-restrict>>)
  endif()
endfunction()
