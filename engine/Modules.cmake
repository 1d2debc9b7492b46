# The engine's modules, lowest first, and what each may use. This list is the
# one place the arrows are drawn: the build links each module only to what it
# names here (and what those use), and the layering test refuses an include
# that points anywhere else. A module may use only modules listed before it,
# so no arrow can run back up.
#
# A module's folder is its name under engine/, with "_" for "/".
set(ORV_ENGINE_MODULES
  core
  prefs
  audio
  render
  tween
  input
  scene2d
  physics
  ui
  anim
  localization
  layout
  runtime
  platform
  platform_sdl
  platform_web
)
set(ORV_ENGINE_USES_core)
set(ORV_ENGINE_USES_prefs core)
set(ORV_ENGINE_USES_audio core)
set(ORV_ENGINE_USES_render core)
set(ORV_ENGINE_USES_tween core)
set(ORV_ENGINE_USES_input core)
set(ORV_ENGINE_USES_scene2d render)
set(ORV_ENGINE_USES_physics render)
set(ORV_ENGINE_USES_ui scene2d tween input)
set(ORV_ENGINE_USES_anim ui)
set(ORV_ENGINE_USES_localization ui)
set(ORV_ENGINE_USES_layout anim localization physics)
set(ORV_ENGINE_USES_runtime audio prefs physics ui)
set(ORV_ENGINE_USES_platform runtime)
set(ORV_ENGINE_USES_platform_sdl platform)
set(ORV_ENGINE_USES_platform_web platform)

# The same rules serve every layer above the engine (framework/Modules.cmake,
# game/Modules.cmake): LAYER is the prefix of its lists, ENGINE, FRAMEWORK or GAME.

# Fails unless every module uses only modules listed before it.
function(orv_check_order layer)
  set(seen)
  foreach(module IN LISTS ORV_${layer}_MODULES)
    foreach(used IN LISTS ORV_${layer}_USES_${module})
      if(NOT used IN_LIST seen)
        message(FATAL_ERROR "${layer} module '${module}' uses '${used}', which is not listed below it")
      endif()
    endforeach()
    list(APPEND seen ${module})
  endforeach()
endfunction()

# Everything `module` may include: itself and all it uses, directly or not.
function(orv_reach layer module out)
  set(reach ${module})
  set(todo ${ORV_${layer}_USES_${module}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${ORV_${layer}_USES_${next}})
    endif()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()
