# Levels 1-10 from launch with the hints on, each won with the bot's moves
# of the levels as they are now (tests/tutorial_levels_test.sh).
add_test(NAME tutorials.levels_1_10_from_launch
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tutorial_levels_test.sh $<TARGET_FILE:bubble-lanterns>
                 ${CMAKE_CURRENT_BINARY_DIR}/tutorial-levels)
set_tests_properties(tutorials.levels_1_10_from_launch PROPERTIES TIMEOUT 600 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
