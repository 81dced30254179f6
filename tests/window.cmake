# The game in a real window on a virtual X display (xvfb-run, xdotool): a
# click fires a shot and closing the window quits cleanly.
if(TARGET engine_sdl)
  add_test(NAME window_play_click_and_close
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_test.sh $<TARGET_FILE:bubble-lanterns>)
  # The desktop's own libraries leak at exit: libdbus (which SDL's input
  # and screensaver code opens) and the GL driver SDL loads and unloads again,
  # whose frames are gone by the time LeakSanitizer looks, so no suppression
  # can name them. Leak checking stays on for every other test.
  set_tests_properties(window_play_click_and_close PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
