# The bot plays the committed levels with the real game and checks the
# content rules (app/bot/CampaignRules.h): the expert wins every level, the
# human model's sample keeps every world above half, and bot runs replay
# with the simulator.
#
# The full calibration (300 levels, the human model on ten seeds and the
# expert on five) is run by hand and its output committed (docs/bot.md);
# CI plays a sample that fits a few minutes on two cores. A sanitizer or
# debug build plays ten times slower, so it only runs the first levels as
# a smoke test of the bot itself.
#
# This file is also the script of the replay test (cmake -P).

if(CMAKE_SCRIPT_MODE_FILE)
  # Five bot wins of every world, played again by `sim --script` from the
  # script the bot wrote: each must be won again with the same score, on
  # the same frame.
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${CLI} --data-dir ${WORK}/data bot --levels 1-300 --seeds 1 --jobs ${JOBS}
                          --scripts ${WORK}/scripts
                  OUTPUT_FILE ${WORK}/runs.jsonl ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the bot failed: ${rc}")
  endif()
  file(STRINGS ${WORK}/runs.jsonl lines REGEX "^{")
  set(replayed 0)
  foreach(line IN LISTS lines)
    string(JSON level GET "${line}" level)
    string(JSON outcome GET "${line}" outcome)
    math(EXPR world "(${level} - 1) / 10 + 1")
    if(NOT outcome STREQUAL "won" OR "${taken_${world}}" GREATER_EQUAL 5)
      continue()
    endif()
    string(JSON score GET "${line}" score)
    string(JSON frames GET "${line}" frames)
    execute_process(COMMAND ${CLI} --data-dir ${WORK}/sim-data sim --level ${level} --seed 1
                            --script ${WORK}/scripts/level-${level}-seed-1.txt
                    OUTPUT_VARIABLE events RESULT_VARIABLE rc)
    string(REGEX MATCH "{\"event\":\"end\"[^\n]*" end "${events}")
    if(NOT rc EQUAL 0 OR NOT end)
      message(FATAL_ERROR "sim could not replay level ${level}: ${rc}")
    endif()
    string(JSON simOutcome GET "${end}" outcome)
    string(JSON simScore GET "${end}" score)
    string(JSON simFrame GET "${end}" frame)
    if(NOT simOutcome STREQUAL "won" OR NOT simScore EQUAL score OR NOT simFrame EQUAL frames)
      message(FATAL_ERROR "level ${level}: the bot won ${score} on frame ${frames}, "
                          "the replay ${simOutcome} ${simScore} on frame ${simFrame}")
    endif()
    math(EXPR taken_${world} "${taken_${world}} + 1")
    math(EXPR replayed "${replayed} + 1")
  endforeach()
  foreach(world RANGE 1 30)
    if(NOT "${taken_${world}}" EQUAL 5)
      message(FATAL_ERROR "world ${world}: ${taken_${world}} bot wins to replay, not 5")
    endif()
  endforeach()
  message(STATUS "${replayed} bot wins replayed exactly")
  return()
endif()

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
  add_test(NAME bot.expert_levels_1_10_smoke COMMAND ${bot_cli} --levels 1-10 --model expert)
  set_tests_properties(bot.levels_1_10_smoke bot.expert_levels_1_10_smoke
                       PROPERTIES TIMEOUT 900 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
elseif(BL_BOT_CAMPAIGN)
  add_test(NAME bot.expert_levels_1_300_seed_1 COMMAND ${bot_cli} --model expert --levels 1-300 --seeds 1)
  add_test(NAME bot.human_levels_1_300_seeds_1_2 COMMAND ${bot_cli} --model human --levels 1-300 --seeds 2)
  add_test(NAME bot.replays_exactly
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:bubble-lanterns> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/bot-replays
            -DJOBS=${bot_cores} -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(bot.expert_levels_1_300_seed_1 bot.human_levels_1_300_seeds_1_2 bot.replays_exactly
                       PROPERTIES TIMEOUT 1800)
endif()
