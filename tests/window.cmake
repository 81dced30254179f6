# The game in a real window on a virtual X display (xvfb-run, xdotool): a
# click fires a shot and closing the window quits cleanly; the whole game
# goes by keyboard alone; from launch the mouse works the menus and the
# keyboard wins level 1 and goes on to level 2; the home screen's store by
# mouse and keys, and two back presses that quit with everything saved.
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
  add_test(NAME window_shop_mouse_and_keys
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_shop_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_shop_mouse_and_keys PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME window_home_shop_and_double_back_quit
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_home_quit_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_home_shop_and_double_back_quit PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME window_whole_game_by_keyboard
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_keys_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_whole_game_by_keyboard PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME window_levels_by_mouse_and_keyboard
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_levels_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_levels_by_mouse_and_keyboard PROPERTIES
    TIMEOUT 240
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The promotion's screens by mouse and keyboard, their pictures from a web
# server on 127.0.0.1 the test starts.
if(TARGET engine_sdl)
  add_test(NAME window_promotion_mouse_and_keys
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_promotion_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_promotion_mouse_and_keys PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The window's own keys and limits under a window manager (openbox): desktop
# fullscreen, the minimum size, the pause overlay and its click, the size
# remembered between runs.
if(TARGET engine_sdl)
  # The window's pixels as the X server has them against the game's own
  # snapshot of the frame, before and after a resize.
  add_test(NAME window_shows_the_frames_drawn
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_picture_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_shows_the_frames_drawn PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME window_fullscreen_pause_and_size
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_feel_test.sh $<TARGET_FILE:bubble-lanterns>)
  set_tests_properties(window_fullscreen_pause_and_size PROPERTIES
    TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
