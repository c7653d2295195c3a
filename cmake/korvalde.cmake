# Flags shared by every target. The simulation, the art and the view must agree bit for
# bit, so floating-point contraction and fast-math are off everywhere.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
if(KORVALDE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "the fuzz targets need clang's libFuzzer (use the fuzz preset)")
  endif()
  # Coverage for the fuzzer in every library; only the fuzz programs link its runtime.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(KORVALDE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The code that must be bit-exact also warns on silent float -> double promotion.
function(korvalde_exact_floats target)
  target_compile_options(${target} PRIVATE -Wdouble-promotion)
endfunction()

# Layering. Every include is written from the repository root, so the compiler alone would
# let any file include any header. Instead each area (a library, a test folder, a folder of
# benchmarks) owns folders or single files, relative to the root; a file belongs to the area
# with the longest matching path. An area may include its own headers and those of the areas
# it reaches: the libraries it links, directly or through them, and the test folders it
# names. A build step per area scans the #include "..." lines of its files and fails on any
# other include, so the link graph and the include graph stay the same graph.
set_property(GLOBAL PROPERTY KORVALDE_AREAS "")

# korvalde_area(name PATHS path... REACH area...): declares the area and what it may include.
function(korvalde_area name)
  cmake_parse_arguments(ARG "" "" "PATHS;REACH" ${ARGN})
  set(reach ${name})
  foreach(other IN LISTS ARG_REACH)
    get_property(known GLOBAL PROPERTY KORVALDE_REACH_${other} SET)
    if(known)
      get_property(through GLOBAL PROPERTY KORVALDE_REACH_${other})
      list(APPEND reach ${through})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL APPEND PROPERTY KORVALDE_AREAS ${name})
  set_property(GLOBAL PROPERTY KORVALDE_PATHS_${name} ${ARG_PATHS})
  set_property(GLOBAL PROPERTY KORVALDE_REACH_${name} ${reach})
endfunction()

# The build step that checks one area's includes; `target` is built only after it passes.
function(korvalde_check_includes target area)
  set(stamp ${PROJECT_BINARY_DIR}/layering/${area}.stamp)
  if(NOT TARGET ${area}_includes)
    get_property(paths GLOBAL PROPERTY KORVALDE_PATHS_${area})
    set(files)
    foreach(path IN LISTS paths)
      if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${path})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${path}/*.cpp ${PROJECT_SOURCE_DIR}/${path}/*.hpp)
        list(APPEND files ${found})
      else()
        list(APPEND files ${PROJECT_SOURCE_DIR}/${path})
      endif()
    endforeach()
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DAREAS=${PROJECT_BINARY_DIR}/layering/areas.cmake
              -DAREA=${area} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
      DEPENDS ${files} ${PROJECT_BINARY_DIR}/layering/areas.cmake ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
      COMMENT "Checking the includes of ${area}"
      VERBATIM)
    add_custom_target(${area}_includes DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${area}_includes)
endfunction()

# Written once every area is declared: what the check step reads.
function(korvalde_write_areas)
  get_property(areas GLOBAL PROPERTY KORVALDE_AREAS)
  set(content "set(KORVALDE_AREAS \"${areas}\")\n")
  foreach(area IN LISTS areas)
    get_property(paths GLOBAL PROPERTY KORVALDE_PATHS_${area})
    get_property(reach GLOBAL PROPERTY KORVALDE_REACH_${area})
    string(APPEND content "set(KORVALDE_PATHS_${area} \"${paths}\")\nset(KORVALDE_REACH_${area} \"${reach}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layering/areas.cmake CONTENT "${content}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL korvalde_write_areas)

# A static library from every .cpp under the given folders (globbed, so adding a file
# needs no edit here) and the given single files. It owns those folders and files, less
# what EXCLUDE leaves to another library, and reaches what it links.
function(korvalde_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;EXCLUDE;LINK" ${ARGN})
  set(sources)
  set(paths)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    list(APPEND paths ${path})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    list(APPEND paths ${path})
    if(file MATCHES "\\.cpp$")
      list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endif()
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  korvalde_area(${name} PATHS ${paths} REACH ${ARG_LINK})
  korvalde_check_includes(${name} ${name})
endfunction()

# One GoogleTest executable per library area, from every .cpp in a folder. The folder must
# exist and hold tests: a missing one stops the configure instead of leaving an area
# untested. HELPERS names other test executables whose folders' headers these tests use.
function(korvalde_tests name dir)
  if(NOT KORVALDE_WITH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GL" "" "LINK;HELPERS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no tests in ${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KORVALDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  korvalde_area(${name} PATHS ${path} REACH ${ARG_LINK} ${ARG_HELPERS})
  korvalde_check_includes(${name} ${name})
  if(ARG_GL)
    # GL tests share the CPU rasteriser; keep them from oversubscribing the machine.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2" LABELS gl)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS headless)
  endif()
endfunction()
