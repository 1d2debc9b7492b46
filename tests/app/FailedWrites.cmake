# cmake -DGAME=orvtiles -DDATA=folder -P: a file the game cannot write (a full
# disk) fails the run with the reason, whichever option asked for it.
file(MAKE_DIRECTORY ${DATA})
file(WRITE ${DATA}/shot.txt "wait 0.1\nscreenshot /dev/full\n")
foreach(case "--native-log;/dev/full" "--screenshot;/dev/full" "--script;${DATA}/shot.txt")
  execute_process(COMMAND ${GAME} --headless --frames 2 --data-dir ${DATA} ${case}
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE said)
  if(code EQUAL 0 OR NOT said MATCHES "write /dev/full: No space left on device")
    message(FATAL_ERROR "${case}: exit ${code}, said: ${said}")
  endif()
endforeach()
