# The page: build/web/index.html with its script, its wasm and the packed
# asset bundle (index.data) beside it.

# The bundle is packed again whenever a desktop build changed an asset.
file(GLOB_RECURSE orv_host_asset_files CONFIGURE_DEPENDS ${ORV_HOST_ASSETS}/*)

add_executable(orvtiles ${CMAKE_CURRENT_LIST_DIR}/../WebMain.cpp ${CMAKE_CURRENT_LIST_DIR}/../WebTesters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../WebPageState.cpp)
target_link_libraries(orvtiles PRIVATE orv_app orv_platform_web)
set_target_properties(orvtiles PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/shell.html;${CMAKE_CURRENT_LIST_DIR}/tabs.js;${CMAKE_CURRENT_LIST_DIR}/saves.js;${CMAKE_CURRENT_LIST_DIR}/bundle.js;${CMAKE_CURRENT_LIST_DIR}/tester.js;${CMAKE_CURRENT_LIST_DIR}/frames.js;${orv_host_asset_files}")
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
  "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/bundle.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/tester.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/tabs.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/saves.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/frames.js")
