# The browser build. Only Emscripten's built-in libraries are used (its ports
# cannot be fetched), so the page has no SDL: the engine's web platform talks
# to WebGL and the page's events directly. The art, sounds and levels are the
# ones a desktop build made (ORV_HOST_ASSETS), packed into one bundle.
set(ORV_HOST_ASSETS "${PROJECT_SOURCE_DIR}/build/default/assets" CACHE PATH
    "The assets of a desktop build, packed into the page's bundle")
if(NOT IS_DIRECTORY "${ORV_HOST_ASSETS}/atlases" OR NOT IS_DIRECTORY "${ORV_HOST_ASSETS}/layouts")
  message(FATAL_ERROR "the web build packs the assets of a desktop build, and ${ORV_HOST_ASSETS} has none: "
                      "build the default preset first (cmake --workflow --preset default)")
endif()

# nlohmann's JSON is all headers: the web build reads Debian's through a folder
# of its own, so that no other system header enters the browser's sysroot.
set(orv_web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${orv_web_include})
if(NOT EXISTS ${orv_web_include}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${orv_web_include}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${orv_web_include})

# The toolchain's JavaScript optimizer needs Debian's acorn, which node finds
# only on NODE_PATH: each link gets it there, however the build was started.
foreach(modules IN ITEMS /usr/share/nodejs /usr/lib/nodejs)
  if(EXISTS ${modules}/acorn)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${modules})
    break()
  endif()
endforeach()

# The game catches parse errors as exceptions; the browser's code must too.
# WebAssembly's own exceptions (every browser of the last years has them)
# rather than JavaScript's: a smaller page (the wasm 6 % smaller sent) with
# no call through JavaScript around each call that may throw.
target_compile_options(orv_warnings INTERFACE -fwasm-exceptions)
target_link_options(orv_warnings INTERFACE -fwasm-exceptions)
# Its compiler takes the experimental coroutines (engine/core/Coroutine.h) with a
# warning that they go in a later release than this toolchain's.
target_compile_options(orv_warnings INTERFACE -Wno-deprecated-experimental-coroutine)

# Nothing to make: the app target waits on this one, as on the desktop.
add_custom_target(orv_assets)

add_subdirectory(engine)
add_subdirectory(framework)
add_subdirectory(bridge)
add_subdirectory(game)
add_subdirectory(app)

# The desktop build's game draws the home screen the page is compared with.
set(ORV_HOST_GAME "${ORV_HOST_ASSETS}/../app/orvtiles" CACHE FILEPATH "The desktop build's game, for the browser test")
enable_testing()
# The toolchain's own readings of numbers, run by node (whose fetch the glue must not use).
find_program(ORV_NODE node REQUIRED)
add_executable(orv_web_numbers ${PROJECT_SOURCE_DIR}/tests/web/NumbersTest.cpp)
target_link_libraries(orv_web_numbers PRIVATE orv_warnings)
target_include_directories(orv_web_numbers PRIVATE ${PROJECT_SOURCE_DIR})
add_test(NAME web.numbers COMMAND ${ORV_NODE} --no-experimental-fetch $<TARGET_FILE:orv_web_numbers>)
# The pages in a headless Chromium, driven through playwright-core (scripts/setup.sh web): the
# home screen against the desktop's picture, then the first level played by mouse.
add_test(NAME web.play COMMAND ${ORV_NODE} ${PROJECT_SOURCE_DIR}/tests/web/browser_test.mjs
  --page ${PROJECT_BINARY_DIR} --desktop ${ORV_HOST_GAME} --out ${PROJECT_BINARY_DIR}/browser-test)
set_tests_properties(web.play PROPERTIES TIMEOUT 300)
add_test(NAME web.tester_saves COMMAND ${ORV_NODE} ${PROJECT_SOURCE_DIR}/tests/web/tester_saves_test.cjs)
add_test(NAME web.late_files COMMAND ${ORV_NODE} ${PROJECT_SOURCE_DIR}/tests/web/late_files_test.cjs)
# The page's server: its own files alone, precompressed copies with their encoding.
find_program(ORV_PYTHON python3 REQUIRED)
add_test(NAME web.serve COMMAND ${ORV_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/serve_test.py ${PROJECT_BINARY_DIR})
# The bench's sizes alone, with no visit: it ends cleanly.
add_test(NAME web.bench_sizes COMMAND ${PROJECT_SOURCE_DIR}/scripts/bench-web.sh --runs 0 --seconds 0 ${PROJECT_BINARY_DIR})
