# The game's modules, lowest first, and what each may use; the layering test
# (engine/CheckLayers.cmake) refuses an include that points anywhere else.
# The game may use the engine, the framework and the bridge, never app/.
#
# A module's folder is its name under game/. The screens a player sees stack
# as their dialogs open one another: the home screen's dialogs open from the
# end of a game too, never the other way round.
set(ORV_GAME_MODULES
  core
  localization
  board
  bot
  shell
  tutorial
  home
  endgame
)
set(ORV_GAME_USES_core)
set(ORV_GAME_USES_localization core)
set(ORV_GAME_USES_board core)
set(ORV_GAME_USES_bot board)
set(ORV_GAME_USES_shell board)
set(ORV_GAME_USES_tutorial shell)
set(ORV_GAME_USES_home localization tutorial)
set(ORV_GAME_USES_endgame home)
