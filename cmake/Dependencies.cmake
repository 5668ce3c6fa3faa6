# Every outside library the game uses, found once for all layers.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(simdjson REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
# The profile backend's protocol: Debian's protobuf and gRPC (the gRPC config needs
# protobuf-compiler-grpc for its code generator), and SQLite for the local backend's profiles.
find_package(Protobuf REQUIRED)
find_package(gRPC CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Devanagari runs are shaped over the font files themselves (SDL2_ttf shapes only whole strings).
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
# The game's allocator: a battle's first frames build thousands of objects, components and
# strings, and mimalloc takes about a third less of such a frame than the system's allocator.
# The sanitizers bring their own allocator, so their builds keep it.
if(NOT BOWFOLK_SANITIZE)
  find_package(mimalloc 2.0 REQUIRED)
endif()
# bowfolk_use_game_allocator(<executable>): the program allocates through the game's allocator
# (linked as a shared library, it takes malloc and new over for the whole process).
function(bowfolk_use_game_allocator target)
  if(NOT BOWFOLK_SANITIZE)
    target_link_libraries(${target} PRIVATE mimalloc)
  endif()
endfunction()
if(BOWFOLK_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(BOWFOLK_BENCH)
  find_package(benchmark REQUIRED)
endif()
# The protocol's generated messages and service stubs, built once into one library.
include(${CMAKE_CURRENT_LIST_DIR}/ProfileProtocol.cmake)
