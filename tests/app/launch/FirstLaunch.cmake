# A first launch on a fresh profile, played by a script from the home screen
# to a board that takes taps; then the save holds what the build stored of
# the player's consent: KEY = 1, and NOT_KEY absent.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${DATA} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${rc}: ${err}")
endif()
file(READ ${DATA}/prefs.json prefs)
string(JSON agreed ERROR_VARIABLE none GET "${prefs}" int ${KEY})
if(NOT agreed EQUAL 1)
  message(FATAL_ERROR "the save holds ${KEY} = ${agreed}, not 1")
endif()
string(JSON other ERROR_VARIABLE absent GET "${prefs}" int ${NOT_KEY})
if(NOT absent)
  message(FATAL_ERROR "the save holds ${NOT_KEY} = ${other}")
endif()
