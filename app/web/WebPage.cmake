# The page: build/web/index.html with its script, its wasm and the packed
# asset bundle (index.data) beside it, its manifest and icons, and the
# service worker that keeps them all for offline play (sw.js).

# The bundle is packed again whenever a desktop build changed an asset.
file(GLOB_RECURSE orv_host_asset_files CONFIGURE_DEPENDS ${ORV_HOST_ASSETS}/*)

add_executable(orvtiles ${CMAKE_CURRENT_LIST_DIR}/../WebMain.cpp ${CMAKE_CURRENT_LIST_DIR}/../WebTesters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../WebPageState.cpp)
target_link_libraries(orvtiles PRIVATE orv_app orv_platform_web)
set_target_properties(orvtiles PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/precompress.cjs;${CMAKE_CURRENT_LIST_DIR}/shell.html;${CMAKE_CURRENT_LIST_DIR}/tabs.js;${CMAKE_CURRENT_LIST_DIR}/saves.js;${CMAKE_CURRENT_LIST_DIR}/bundle.js;${CMAKE_CURRENT_LIST_DIR}/tester.js;${CMAKE_CURRENT_LIST_DIR}/frames.js;${orv_host_asset_files}")
target_link_options(orvtiles PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web
  # This release's HTML minifier call is broken (it hands the tool a list); the page is small as it is.
  -sMINIFY_HTML=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # Atlas images are decoded by the browser while the bundle loads.
  --use-preload-plugins
  "SHELL:--preload-file ${ORV_HOST_ASSETS}@/assets"
  # Text is drawn from the glyphs baked beside the font; the font stays home.
  "SHELL:--exclude-file *.ttf"
  # The level table is the tools' and the bench's; the game reads the levels' JSON.
  "SHELL:--exclude-file *.csv"
  "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/bundle.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/tester.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/tabs.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/saves.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/frames.js")

# Beside a linked page: its manifest, its icons (baked by the desktop build)
# and its service worker, named after the hash of all of them.
set(orv_page_icons favicon.png apple-touch-icon.png icon-192.png icon-512.png icon-maskable-512.png)
function(orv_page_files target dir)
  set(files index.html index.js index.wasm index.data manifest.webmanifest ${orv_page_icons})
  list(JOIN files "," files)
  set(copies "")
  foreach(icon IN LISTS orv_page_icons)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORV_HOST_ASSETS}/../page-icons/${icon} ${dir})
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/manifest.webmanifest ${dir}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DTEMPLATE=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sw.js.in "-DFILES=${files}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ServiceWorker.cmake
    ${ARGN}
    VERBATIM)
endfunction()
# The shipped page also gets its files precompressed, as a server sends them.
find_program(ORV_NODE node REQUIRED)
orv_page_files(orvtiles ${PROJECT_BINARY_DIR}
  COMMAND ${ORV_NODE} ${CMAKE_CURRENT_LIST_DIR}/precompress.cjs ${PROJECT_BINARY_DIR} index.html index.js index.wasm
          index.data manifest.webmanifest sw.js)
list(TRANSFORM orv_page_icons PREPEND ${ORV_HOST_ASSETS}/../page-icons/ OUTPUT_VARIABLE orv_page_icon_files)
set_property(TARGET orvtiles APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest ${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${orv_page_icon_files})
