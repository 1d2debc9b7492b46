# The page: build/web/index.html with its script, its wasm and the packed
# asset bundle (index.data) beside it.
add_executable(orvtiles ${CMAKE_CURRENT_LIST_DIR}/../WebMain.cpp)
target_link_libraries(orvtiles PRIVATE orv_app orv_platform_web)
set_target_properties(orvtiles PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/shell.html;${CMAKE_CURRENT_LIST_DIR}/saves.js")
target_link_options(orvtiles PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # Atlas images are decoded by the browser while the bundle loads.
  --use-preload-plugins
  "SHELL:--preload-file ${ORV_HOST_ASSETS}@/assets"
  "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/saves.js")
