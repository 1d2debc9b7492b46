# The page: build/web/index.html with its script, its wasm and the packed
# asset bundle (index.data) beside it.
set(orv_web_font ${PROJECT_BINARY_DIR}/web-fonts/ui.ttf)
add_custom_command(OUTPUT ${orv_web_font}
  COMMAND ${ORV_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/first_face.py ${ORV_HOST_ASSETS}/fonts/ui.ttc ${orv_web_font}
  DEPENDS ${ORV_HOST_ASSETS}/fonts/ui.ttc ${CMAKE_CURRENT_LIST_DIR}/first_face.py
  COMMENT "Taking the UI font's first face for the page")
add_custom_target(orv_web_font DEPENDS ${orv_web_font})

# The bundle is packed again whenever a desktop build changed an asset.
file(GLOB_RECURSE orv_host_asset_files CONFIGURE_DEPENDS ${ORV_HOST_ASSETS}/*)

add_executable(orvtiles ${CMAKE_CURRENT_LIST_DIR}/../WebMain.cpp ${CMAKE_CURRENT_LIST_DIR}/../WebTesters.cpp)
add_dependencies(orvtiles orv_web_font)
target_link_libraries(orvtiles PRIVATE orv_app orv_platform_web)
set_target_properties(orvtiles PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/shell.html;${CMAKE_CURRENT_LIST_DIR}/saves.js;${CMAKE_CURRENT_LIST_DIR}/bundle.js;${CMAKE_CURRENT_LIST_DIR}/tester.js;${CMAKE_CURRENT_LIST_DIR}/frames.js;${orv_web_font};${orv_host_asset_files}")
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
  # Browsers take no font collections: the UI font goes as the collection's first face.
  "SHELL:--exclude-file *.ttc"
  "SHELL:--preload-file ${orv_web_font}@/assets/fonts/ui.ttf"
  "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/bundle.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/tester.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/saves.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/frames.js")
