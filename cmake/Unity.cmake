# Batched ("unity") compilation for cold builds such as CI's: the sources of one folder are compiled
# a few at a time as one unit, so the large shared headers are parsed once per batch instead of once
# per file. Off by default, as one edited file then recompiles its whole batch.
#
# CMake's own UNITY_BUILD writes absolute paths into its batch files, so no two checkouts could
# share a compiler-cache entry; these batch files include their sources by a path relative to the
# batch file, which is the same in every checkout. A batch never spans two folders, so adding a file
# changes only its own folder's batches.
#
# A source is compiled on its own when it carries SKIP_UNITY_BUILD_INCLUSION (for names that clash
# with a neighbour's) or any per-source flags (defines, options, include folders), as with CMake's.
option(RUMPUS_UNITY "Compile the libraries, test programs and benchmarks in per-folder batches" OFF)
set(RUMPUS_UNITY_BATCH_SIZE 12 CACHE STRING "Most sources in one batch of RUMPUS_UNITY")

# Batches a target's sources at the end of the calling folder's CMakeLists, so that source
# properties set after the target was declared still count.
function(rumpus_unity target)
  if(RUMPUS_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL rumpus_unity_batch [[${target}]])")
  endif()
endfunction()

function(rumpus_unity_batch target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_dir ${CMAKE_BINARY_DIR}/unity/${target})
  set(kept)
  set(folders)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    set(alone FALSE)
    if(NOT path MATCHES "\\.cpp$")
      set(alone TRUE)
    else()
      foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES)
        get_source_file_property(value ${path} ${property})
        if(value)
          set(alone TRUE)
        endif()
      endforeach()
    endif()
    if(alone)
      list(APPEND kept ${source})
      continue()
    endif()
    get_filename_component(folder ${path} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED members_${key})
      list(APPEND folders ${folder})
      set(members_${key})
    endif()
    list(APPEND members_${key} ${path})
  endforeach()

  set(batches)
  foreach(folder ${folders})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(SORT members_${key})
    file(RELATIVE_PATH name ${source_dir} ${folder})
    string(MAKE_C_IDENTIFIER "top/${name}" name)
    set(index 0)
    set(count 0)
    set(content "")
    list(LENGTH members_${key} left)
    foreach(path ${members_${key}})
      file(RELATIVE_PATH relative ${batch_dir} ${path})
      string(APPEND content "#include \"${relative}\"\n")
      math(EXPR count "${count} + 1")
      math(EXPR left "${left} - 1")
      if(count EQUAL RUMPUS_UNITY_BATCH_SIZE OR left EQUAL 0)
        set(batch ${batch_dir}/${name}_${index}.cpp)
        # Written only when the content changes, so a reconfigure rebuilds nothing needlessly.
        file(GENERATE OUTPUT ${batch} CONTENT "${content}")
        list(APPEND batches ${batch})
        math(EXPR index "${index} + 1")
        set(count 0)
        set(content "")
      endif()
    endforeach()
  endforeach()
  # GCC takes an included source for a header and warns when its classes hold types of the
  # anonymous namespace; in a batch that is as safe as it was in the source compiled alone.
  if(batches AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${batches} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()
