# The test page: build/web/test/index.html, the shipped page with the browser
# test's window on the game linked in (TestHooks.cpp). It takes whatever the
# shipped page is made of, so the two never drift apart.
get_target_property(orv_page_sources orvtiles SOURCES)
get_target_property(orv_page_dir orvtiles SOURCE_DIR)
set(orv_test_page_sources ${CMAKE_CURRENT_LIST_DIR}/TestHooks.cpp)
foreach(source IN LISTS orv_page_sources)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${orv_page_dir})
  list(APPEND orv_test_page_sources ${source})
endforeach()
add_executable(orvtiles_test ${orv_test_page_sources})
# After the shipped page: whatever that waits for (the page's font) is there.
add_dependencies(orvtiles_test orvtiles)
foreach(property LINK_LIBRARIES LINK_OPTIONS LINK_DEPENDS COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES)
  get_target_property(value orvtiles ${property})
  if(value)
    set_property(TARGET orvtiles_test PROPERTY ${property} "${value}")
  endif()
endforeach()
set_target_properties(orvtiles_test PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test)
orv_page_files(orvtiles_test ${PROJECT_BINARY_DIR}/test)
