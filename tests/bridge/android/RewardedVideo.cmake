# Plays level 1 over the Java host with the video script, then reads the save:
# the video paid 100 coins to a fresh player.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --headless --level 0 --bridge jni-test --script ${SCRIPT} --data-dir ${DATA}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${rc}: ${err}")
endif()
file(READ ${DATA}/prefs.json prefs)
string(JSON coins ERROR_VARIABLE none GET "${prefs}" int KeyCoin)
if(NOT coins EQUAL 100)
  message(FATAL_ERROR "the video paid ${coins} coins, not 100")
endif()
