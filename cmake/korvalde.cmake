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

# A static library from every .cpp under the given folders (globbed, so adding a file
# needs no edit here).
function(korvalde_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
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
endfunction()

# One GoogleTest executable per library area, from every .cpp in a folder.
function(korvalde_tests name dir)
  if(NOT KORVALDE_WITH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GL" "" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KORVALDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_GL)
    # GL tests share the CPU rasteriser; keep them from oversubscribing the machine.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2" LABELS gl)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS headless)
  endif()
endfunction()
