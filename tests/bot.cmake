# The bot plays the committed levels with the real game and checks the
# content rules: every level loads and is won (levels 1-20 on every seed,
# the rest on three seeds of five), star targets in order and, where five
# seeds are played, calibrated on the bot (its median win earns two stars,
# three stars within reach on most levels).
#
# The full campaign (300 levels x 5 seeds) is too long for every CI run; the
# optimised build runs all 300 on seed 1 and levels 1-20 on seeds 1-5. A
# sanitizer or debug build plays ten times slower, so it only runs the
# first levels as a smoke test of the bot itself. The full run is in the
# README (bot section).
cmake_host_system_information(RESULT bot_cores QUERY NUMBER_OF_LOGICAL_CORES)
set(bot_data ${CMAKE_CURRENT_BINARY_DIR}/bot-data)
set(bot_cli $<TARGET_FILE:bubble-lanterns> --data-dir ${bot_data} bot --jobs ${bot_cores} --check)

string(TOUPPER "${CMAKE_BUILD_TYPE}" bot_build_type)
# The campaign is the content's acceptance run: every level is calibrated to
# pass it. A change to the rules that moves the bot's results shows here
# first; -DBL_BOT_CAMPAIGN=OFF leaves it out while the levels are re-tuned.
option(BL_BOT_CAMPAIGN "Run the bot over the whole campaign as part of the tests" ON)
if(BL_SANITIZE OR bot_build_type STREQUAL "DEBUG" OR bot_build_type STREQUAL "")
  add_test(NAME bot.levels_1_10_smoke COMMAND ${bot_cli} --levels 1-10)
  set_tests_properties(bot.levels_1_10_smoke PROPERTIES TIMEOUT 900)
elseif(BL_BOT_CAMPAIGN)
  add_test(NAME bot.levels_1_300_seed_1 COMMAND ${bot_cli} --levels 1-300 --seeds 1)
  add_test(NAME bot.levels_1_20_seeds_1_5 COMMAND ${bot_cli} --levels 1-20 --seeds 5)
  set_tests_properties(bot.levels_1_300_seed_1 bot.levels_1_20_seeds_1_5 PROPERTIES TIMEOUT 1800)
endif()
