# The generated sound effects and music: the checker's own unit tests, then
# a real run of the generator checked file by file and run twice to prove
# it writes the same bytes every time.
#
# This file is also the script those runs execute (cmake -P), so it has two
# halves: the script part below and the test definitions after it.

if(CMAKE_SCRIPT_MODE_FILE)
  # Every name the game plays, as the game's code spells it.
  set(expected
    DeathActive DeathHit PopupApprear Win BanditLaugh Explosion BanditHit MorphChange Fail ReadyGo
    Swap TapButton ReleaseButton Throw Bounce BounceHit Pop MetaPop SpikePop SpikeHit Land TallyStar
    LanternTap LanternFill LanternFull MamaHappy MamaSad Cry UnLockEnd
    Vine Fire Sun Water Dragon1 Dragon2 Combo1 Combo2 Combo3 Combo4 Burst Shoot
    menuMusic gameMusic fadeClip)

  if(MODE STREQUAL "generate")
    file(REMOVE_RECURSE ${WORK})
    execute_process(COMMAND ${SOUNDGEN} ${WORK}/first RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "soundgen failed: ${rc}")
    endif()
    file(READ ${WORK}/first/manifest.json manifest)
    foreach(cue ${expected})
      string(JSON file ERROR_VARIABLE missing GET "${manifest}" ${cue})
      if(missing)
        message(FATAL_ERROR "manifest has no entry for ${cue}")
      endif()
      if(NOT EXISTS ${WORK}/first/${file})
        message(FATAL_ERROR "${cue}: ${file} was not written")
      endif()
    endforeach()
  elseif(MODE STREQUAL "repeat")
    execute_process(COMMAND ${SOUNDGEN} ${WORK}/second RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "soundgen failed on the second run: ${rc}")
    endif()
    file(GLOB first RELATIVE ${WORK}/first ${WORK}/first/*)
    file(GLOB second RELATIVE ${WORK}/second ${WORK}/second/*)
    list(LENGTH first count)
    if(count LESS 2 OR NOT first STREQUAL second)
      message(FATAL_ERROR "the two runs wrote different files:\n${first}\n${second}")
    endif()
    foreach(name ${first})
      file(SHA256 ${WORK}/first/${name} a)
      file(SHA256 ${WORK}/second/${name} b)
      if(NOT a STREQUAL b)
        message(FATAL_ERROR "${name} differs between two runs")
      endif()
    endforeach()
    message(STATUS "${count} files identical over two runs")
  else()
    message(FATAL_ERROR "unknown MODE '${MODE}'")
  endif()
  return()
endif()

if(TARGET soundgen)
  file(GLOB soundgen_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/soundgen/*.cpp)
  add_executable(soundgen_tests ${soundgen_test_sources})
  target_link_libraries(soundgen_tests PRIVATE soundgen_core GTest::gtest GTest::gtest_main)
  gtest_discover_tests(soundgen_tests DISCOVERY_TIMEOUT 60)

  set(work ${CMAKE_CURRENT_BINARY_DIR}/soundcheck)
  set(script_args -DSOUNDGEN=$<TARGET_FILE:soundgen> -DWORK=${work})
  add_test(NAME soundgen.generate
    COMMAND ${CMAKE_COMMAND} ${script_args} -DMODE=generate -P ${CMAKE_CURRENT_LIST_FILE})
  add_test(NAME soundgen.check COMMAND soundgen --check ${work}/first)
  add_test(NAME soundgen.same_bytes_every_run
    COMMAND ${CMAKE_COMMAND} ${script_args} -DMODE=repeat -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(soundgen.generate PROPERTIES FIXTURES_SETUP soundgen_output)
  set_tests_properties(soundgen.check soundgen.same_bytes_every_run PROPERTIES FIXTURES_REQUIRED soundgen_output)
endif()
