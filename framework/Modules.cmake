# The framework's modules, lowest first, and what each may use; the layering
# test (engine/CheckLayers.cmake) refuses an include that points anywhere
# else. The framework may use the whole engine and nothing above it.
#
# A module's folder is its name under framework/.
set(ORV_FRAMEWORK_MODULES
  app
  ext
  prefs
  pool
  sound
  screen
  ui
  activity
  components
)
set(ORV_FRAMEWORK_USES_app)
set(ORV_FRAMEWORK_USES_ext app)
set(ORV_FRAMEWORK_USES_prefs ext)
set(ORV_FRAMEWORK_USES_pool app)
set(ORV_FRAMEWORK_USES_sound prefs)
set(ORV_FRAMEWORK_USES_screen)
set(ORV_FRAMEWORK_USES_ui pool screen sound)
set(ORV_FRAMEWORK_USES_activity ui)
set(ORV_FRAMEWORK_USES_components activity)
