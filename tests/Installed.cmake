# Installs the game into a fresh prefix and has the installed binary check
# every asset it finds there; then damages one installed file, which it must
# notice: proof that it reads its own copy, not the build.
# cmake -DBUILD=DIR -DPREFIX=DIR -P Installed.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "install failed")
endif()
foreach(file bin/orvtiles share/applications/orvtiles.desktop share/icons/hicolor/128x128/apps/orvtiles.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/orvtiles --validate --data-dir ${PREFIX}/data
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE failed)
if(failed OR NOT out MATCHES " 0 problems" OR err MATCHES "trees it was built from")
  message(FATAL_ERROR "the installed game does not stand alone:\n${out}${err}")
endif()
file(WRITE ${PREFIX}/share/orvtiles/data/guide.json "{")
execute_process(COMMAND ${PREFIX}/bin/orvtiles --validate --data-dir ${PREFIX}/data
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE failed)
if(NOT failed OR NOT err MATCHES "${PREFIX}/share/orvtiles/data/guide.json")
  message(FATAL_ERROR "the installed game did not read its own guide.json:\n${out}${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
