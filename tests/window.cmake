# The game in a real window on a virtual X display (xvfb-run, xdotool): a
# click fires a shot and closing the window quits cleanly.
if(TARGET engine_sdl)
  add_test(NAME window_play_click_and_close
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_play_click_and_close PROPERTIES
    TIMEOUT 180)
endif()
