# The pages the game opens in the browser (the store page, the published
# terms) are compiled into it: only an http or https address, and nothing
# that could end the C++ text it becomes. Empty is none.
function(orv_web_address_problem name value out)
  if(value STREQUAL "" OR value MATCHES "^https?://[^\"\\\\ ]+$")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "${name} must be an http:// or https:// address, not '${value}'" PARENT_SCOPE)
  endif()
endfunction()
