# The game in a real window on a virtual X display (xvfb-run, xdotool): a
# click fires a shot and closing the window quits cleanly.
if(TARGET engine_sdl)
  add_test(NAME window_play_click_and_close
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_play_click_and_close PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The window's own keys and limits under a window manager (openbox): desktop
# fullscreen, the minimum size, the pause overlay and its click, the size
# remembered between runs.
if(TARGET engine_sdl)
  add_test(NAME window_fullscreen_pause_and_size
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_feel_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_fullscreen_pause_and_size PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
