# The libraries' and tools' files are compiled in batches: one generated file includes up to
# RAVEN_BATCH files of one folder (by default all of them), so the headers they share (ours and the standard library's,
# the larger part of a file's compile) are read once per batch instead of once per file. The
# generated file names each source by its path relative to the generated file itself, never by
# an absolute path, so the compiler cache still shares the objects between checkouts (CMake's
# own unity build writes absolute paths, which would not).
#
# A batch holds files of one folder only: files of one folder are written together and keep
# their file-local names (helpers in unnamed namespaces, static functions) apart. A file that
# cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION on itself and is compiled alone, as is
# every file with compile options or definitions of its own (set anywhere in the folder's
# CMakeLists.txt: the batches are made when the folder has been read). The files themselves
# stay in the target as sources that are not compiled, for editors and compile_commands.json.
# RAVEN_BATCH=1 compiles every file on its own.
# RAVEN_BATCH_REVERSED lists each batch's files last to first. The test command's two trees put
# them in opposite orders, so that a batch's first file in one tree and its last in the other
# both compile with nothing before them: the build itself shows that they compile alone, and
# scripts/check-alone compiles only the files in between.
# A coverage tree (scripts/coverage) compiles every file alone: its report maps each object's
# notes back to the one source it was built from.
set(_raven_batch_default 32)
if(CMAKE_BUILD_TYPE STREQUAL "Coverage")
  set(_raven_batch_default 1)
endif()
set(RAVEN_BATCH ${_raven_batch_default} CACHE STRING
    "Library and tool files compiled together in one batch (1: each alone)")
option(RAVEN_BATCH_REVERSED "Each batch, of libraries, tools and tests, lists its files last to first" OFF)

# raven_batch_add(VAR LINE): LINE joins the batch text in VAR, in the order RAVEN_BATCH_REVERSED
# asks for.
function(raven_batch_add var line)
  if(RAVEN_BATCH_REVERSED)
    set(${var} "${line}${${var}}" PARENT_SCOPE)
  else()
    set(${var} "${${var}}${line}" PARENT_SCOPE)
  endif()
endfunction()

# raven_batch(TARGET): TARGET's files are batched once its folder has been read.
function(raven_batch target)
  if(RAVEN_BATCH GREATER 1)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _raven_make_batches [[${target}]])")
  endif()
endfunction()

function(_raven_make_batches target)
  get_target_property(srcs ${target} SOURCES)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/batches)
  set(folders "")
  foreach(src ${srcs})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(options ${src} COMPILE_OPTIONS)
    get_source_file_property(defs ${src} COMPILE_DEFINITIONS)
    get_source_file_property(flags ${src} COMPILE_FLAGS)
    if(skip OR options OR defs OR flags)
      continue()
    endif()
    get_filename_component(folder ${src} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED files_${key})
      list(APPEND folders ${folder})
    endif()
    list(APPEND files_${key} ${src})
  endforeach()

  # A folder of one file joins its parent folder's batch: compiled alone it would read all the
  # headers for that one file.
  set(single "")
  foreach(folder ${folders})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(LENGTH files_${key} n)
    if(n EQUAL 1 AND NOT folder STREQUAL "")
      list(APPEND single ${folder})
    endif()
  endforeach()
  foreach(folder ${single})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    get_filename_component(parent "${folder}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${parent}" parent_key)
    if(NOT DEFINED files_${parent_key})
      list(APPEND folders "${parent}")
    endif()
    list(APPEND files_${parent_key} ${files_${key}})
    list(REMOVE_ITEM folders ${folder})
    unset(files_${key})
  endforeach()

  set(batched "")
  set(batches "")
  foreach(folder ${folders})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    set(files ${files_${key}})
    list(LENGTH files n)
    if(n LESS_EQUAL 1)
      continue()
    endif()
    list(SORT files)
    # Even batches: nine files give batches of five and four, not of eight and one.
    math(EXPR count "(${n} + ${RAVEN_BATCH} - 1) / ${RAVEN_BATCH}")
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${target}_${name}" name)
    set(index 0)
    foreach(file ${files})
      math(EXPR batch "${index} * ${count} / ${n}")
      file(RELATIVE_PATH rel ${out_dir} ${file})
      raven_batch_add(content_${batch} "#include \"${rel}\"\n")
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last "${count} - 1")
    foreach(batch RANGE ${last})
      set(path ${out_dir}/${name}_${batch}.cpp)
      file(CONFIGURE OUTPUT ${path} CONTENT "${content_${batch}}")
      unset(content_${batch})
      list(APPEND batches ${path})
    endforeach()
    list(APPEND batched ${files})
  endforeach()
  if(NOT batches)
    return()
  endif()
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  # gcc takes the included files for headers and would report every class that holds a type
  # from an unnamed namespace, which is right for a file compiled on its own.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
