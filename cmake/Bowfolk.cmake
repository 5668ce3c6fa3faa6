# Shared compile settings and the helpers that make one library per layer folder
# and one test executable per layer.

add_library(bowfolk_options INTERFACE)
target_compile_options(bowfolk_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
# The game's formulas rely on IEEE infinities and NaN: never fast-math.
target_compile_options(bowfolk_options INTERFACE -fno-fast-math)
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(bowfolk_options INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(BOWFOLK_WERROR)
  target_compile_options(bowfolk_options INTERFACE -Werror)
endif()
if(BOWFOLK_SANITIZE)
  target_compile_options(bowfolk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(bowfolk_options INTERFACE -fsanitize=address,undefined)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  target_compile_definitions(bowfolk_options INTERFACE BOWFOLK_DEVELOPMENT=1)
endif()

# bowfolk_add_layer(<folder> [DEPENDS <layers>...] [LIBS <targets>...] [PRIVATE_LIBS <targets>...])
# Builds every .cpp under <folder>/ into the library bowfolk_<folder>. LIBS are outside libraries
# the layer's headers expose to the layers above; PRIVATE_LIBS are used only inside its sources.
function(bowfolk_add_layer folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  string(REPLACE "/" "_" target ${folder})
  set(target bowfolk_${target})
  if(NOT sources)
    # A layer folder not written yet: an empty interface library keeps the links valid.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE bowfolk_options)
    foreach(dep IN LISTS ARG_DEPENDS)
      string(REPLACE "/" "_" dep ${dep})
      target_link_libraries(${target} INTERFACE bowfolk_${dep})
    endforeach()
    return()
  endif()
  add_library(${target} ${BOWFOLK_LAYER_LIBRARY_TYPE} ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC bowfolk_options)
  foreach(dep IN LISTS ARG_DEPENDS)
    string(REPLACE "/" "_" dep ${dep})
    target_link_libraries(${target} PUBLIC bowfolk_${dep})
  endforeach()
  if(ARG_LIBS)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  endif()
  if(ARG_PRIVATE_LIBS)
    target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
endfunction()

# bowfolk_add_tests(<folder> LINK <targets>...)
# One test executable per layer: every *_test.cpp under tests/<folder>/.
function(bowfolk_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  string(REPLACE "/" "_" target ${folder})
  set(target ${target}_tests)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;BOWFOLK_DATA_SOURCE=${CMAKE_SOURCE_DIR}/data"
    DISCOVERY_TIMEOUT 60)
endfunction()
