# The page: build/web/index.html with its script, its wasm and the packed
# asset bundle (index.data) beside it, its manifest and icons, and the
# service worker that keeps them all for offline play (sw.js).

# The bundle is packed again whenever a desktop build changed an asset: the
# assets are staged first as the page sends them (stage.cjs: pictures
# deflated again, sounds in Ogg, no fonts).
file(GLOB_RECURSE orv_host_asset_files CONFIGURE_DEPENDS ${ORV_HOST_ASSETS}/*)
find_program(ORV_NODE node REQUIRED)
find_program(ORV_OGGENC oggenc REQUIRED)
set(orv_staged ${PROJECT_BINARY_DIR}/staged-assets)
# Written again when the list changes: a file gone from the desktop build goes from the page too.
string(REPLACE ";" "\n" orv_host_asset_list "${orv_host_asset_files}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/host-assets.list CONTENT "${orv_host_asset_list}\n")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/staged-assets.stamp
  COMMAND ${ORV_NODE} ${CMAKE_CURRENT_LIST_DIR}/stage.cjs ${ORV_HOST_ASSETS} ${orv_staged} ${ORV_OGGENC}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/staged-assets.stamp
  DEPENDS ${orv_host_asset_files} ${PROJECT_BINARY_DIR}/host-assets.list ${CMAKE_CURRENT_LIST_DIR}/stage.cjs
  COMMENT "Staging the page's assets")
add_custom_target(orv_page_assets DEPENDS ${PROJECT_BINARY_DIR}/staged-assets.stamp)

# What the first screen does not draw comes after the first frame, file by
# file, in this order (late.js): the glyph pages, Latin first (the text the
# game draws asks for its own at once: the first frame waits for them; small
# text is drawn from the large glyphs until the small sizes come), the wheel (its dialog opens by
# itself on a new day's visit, after the sign-in), the tiles, the board's
# sounds, the music (the home screen starts it a second in), the theme
# previews, the themes' pictures (the chosen one at once: the first frame
# draws it). The rest is packed in the bundle.
set(orv_late_patterns "^fonts/.*\\.glyphs-latin-.*\\.png$" "^fonts/.*\\.glyphs-small-latin-.*\\.png$"
    "^fonts/.*\\.glyphs-.*\\.png$" "^atlases/wheel\\.png$" "^atlases/tiles\\.png$" "^audio/sound/"
    "^audio/music/" "^atlases/bgthumbs\\.png$" "^atlases/bg[0-9]+\\.png$")
# The home screen's own sounds stay in the bundle.
set(orv_first_sounds "/(menu|dlgopen|dlgclose)\\.ogg$")
set(orv_late_files "")
foreach(pattern IN LISTS orv_late_patterns)
  foreach(file IN LISTS orv_host_asset_files)
    file(RELATIVE_PATH rel ${ORV_HOST_ASSETS} ${file})
    string(REGEX REPLACE "\\.wav$" ".ogg" rel ${rel})
    if(rel MATCHES "${pattern}" AND NOT rel MATCHES "${orv_first_sounds}" AND NOT rel IN_LIST orv_late_files)
      list(APPEND orv_late_files ${rel})
    endif()
  endforeach()
endforeach()
set(orv_late_excludes "")
set(orv_late_js "")
foreach(rel IN LISTS orv_late_files)
  list(APPEND orv_late_excludes "SHELL:--exclude-file ${orv_staged}/${rel}")
  string(APPEND orv_late_js "  \"/assets/${rel}\",\n")
endforeach()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/late-files.js
  CONTENT "// Written by the build: the files late.js fetches after the first frame, first first.\nModule[\"orvLateFiles\"] = [\n${orv_late_js}];\n")

add_executable(orvtiles ${CMAKE_CURRENT_LIST_DIR}/../WebMain.cpp ${CMAKE_CURRENT_LIST_DIR}/../WebTesters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../WebPageState.cpp)
target_link_libraries(orvtiles PRIVATE orv_app orv_platform_web)
set_target_properties(orvtiles PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/precompress.cjs;${CMAKE_CURRENT_LIST_DIR}/shell.html;${CMAKE_CURRENT_LIST_DIR}/tabs.js;${CMAKE_CURRENT_LIST_DIR}/saves.js;${CMAKE_CURRENT_LIST_DIR}/bundle.js;${CMAKE_CURRENT_LIST_DIR}/tester.js;${CMAKE_CURRENT_LIST_DIR}/frames.js;${CMAKE_CURRENT_LIST_DIR}/late.js;${PROJECT_BINARY_DIR}/late-files.js;${PROJECT_BINARY_DIR}/staged-assets.stamp")
add_dependencies(orvtiles orv_page_assets)
target_link_options(orvtiles PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web
  # This release's HTML minifier call is broken (it hands the tool a list); the page is small as it is.
  -sMINIFY_HTML=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # Atlas images are decoded by the browser while the bundle loads.
  --use-preload-plugins
  "SHELL:--preload-file ${orv_staged}@/assets"
  ${orv_late_excludes}
  "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/bundle.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/tester.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/tabs.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/saves.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/frames.js"
  "SHELL:--pre-js ${PROJECT_BINARY_DIR}/late-files.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/late.js")

# Beside a linked page: its manifest, its icons (baked by the desktop build)
# and its service worker, named after the hash of all of them.
set(orv_page_icons favicon.png apple-touch-icon.png icon-192.png icon-512.png icon-maskable-512.png)
function(orv_page_files target dir)
  set(files index.html index.js index.wasm index.data manifest.webmanifest ${orv_page_icons})
  set(copies "")
  foreach(icon IN LISTS orv_page_icons)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORV_HOST_ASSETS}/../page-icons/${icon} ${dir})
  endforeach()
  foreach(rel IN LISTS orv_late_files)
    get_filename_component(folder ${dir}/assets/${rel} DIRECTORY)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${orv_staged}/${rel} ${folder})
    list(APPEND files assets/${rel})
  endforeach()
  list(JOIN files "," files)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/manifest.webmanifest ${dir}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DTEMPLATE=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sw.js.in "-DFILES=${files}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ServiceWorker.cmake
    ${ARGN}
    VERBATIM)
endfunction()
# The shipped page also gets its files precompressed, as a server sends them
# (the late ones are pictures and Ogg, compressed already).
orv_page_files(orvtiles ${PROJECT_BINARY_DIR}
  COMMAND ${ORV_NODE} ${CMAKE_CURRENT_LIST_DIR}/precompress.cjs ${PROJECT_BINARY_DIR} index.html index.js index.wasm
          index.data manifest.webmanifest sw.js)
list(TRANSFORM orv_page_icons PREPEND ${ORV_HOST_ASSETS}/../page-icons/ OUTPUT_VARIABLE orv_page_icon_files)
set_property(TARGET orvtiles APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest ${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${orv_page_icon_files})
