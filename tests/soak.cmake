# The invariant soak: in the sanitizer build the board checks itself after
# every resolution (BoardInvariants) and a broken board stops the process,
# so the bot playing levels from across the campaign on one seed is a soak
# of the rules under real play. The bot's own smoke test covers levels
# 1-10; this one samples every twentieth level after them, which keeps it
# within a few minutes on two cores.
if(BL_SANITIZE)
  set(soak_levels "")
  foreach(level RANGE 21 300 20)
    list(APPEND soak_levels "${level}")
  endforeach()
  list(APPEND soak_levels 300)
  string(REPLACE ";" "," soak_levels "${soak_levels}")
  cmake_host_system_information(RESULT soak_cores QUERY NUMBER_OF_LOGICAL_CORES)
  add_test(NAME bot.invariant_soak
    COMMAND $<TARGET_FILE:bubble-lanterns> --data-dir ${CMAKE_CURRENT_BINARY_DIR}/soak-data
            bot --levels ${soak_levels} --seeds 1 --jobs ${soak_cores})
  set_tests_properties(bot.invariant_soak PROPERTIES TIMEOUT 1200)
endif()
