# The committed levels and tutorial list are the generator's output: the
# generator is run into a scratch folder and every file is compared byte for
# byte, so a hand edit of content/ or a generator change without a fresh run
# of `ninja regenerate-content` fails here.
#
# This file is also the script that test runs (cmake -P).

if(CMAKE_SCRIPT_MODE_FILE AND MODE STREQUAL "range")
  # A range of levels comes out exactly as in the full run.
  file(REMOVE_RECURSE ${WORK})
  execute_process(COMMAND ${LEVELGEN} --out ${WORK} --levels 95-112 --tuning ${TUNING} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "levelgen failed: ${rc}")
  endif()
  file(GLOB made RELATIVE ${WORK} ${WORK}/*.json)
  list(LENGTH made count)
  if(NOT count EQUAL 18)
    message(FATAL_ERROR "levelgen --levels 95-112 wrote ${count} files")
  endif()
  foreach(name ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${CONTENT}/levels/json/${name}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      message(FATAL_ERROR "${name} differs when built on its own")
    endif()
  endforeach()
  return()
elseif(CMAKE_SCRIPT_MODE_FILE AND MODE STREQUAL "tuning")
  # An override line replaces the budget and the stars it names; the star
  # left to the formula follows the new budget.
  file(REMOVE_RECURSE ${WORK})
  # Against the formula alone: the committed table may calibrate level 5 itself.
  file(WRITE ${WORK}/empty.tsv "# no overrides\n")
  execute_process(COMMAND ${LEVELGEN} --print-tuning --levels 5-5 --tuning ${WORK}/empty.tsv
                  OUTPUT_VARIABLE before RESULT_VARIABLE rc)
  file(WRITE ${WORK}/tuning.tsv "# override\n5\t41\t-\t-\t99900\n")
  execute_process(COMMAND ${LEVELGEN} --print-tuning --levels 5-5 --tuning ${WORK}/tuning.tsv
                  OUTPUT_VARIABLE after RESULT_VARIABLE rc2)
  if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "levelgen failed: ${rc} ${rc2}")
  endif()
  string(REGEX MATCH "^5\t([0-9]+)\t([0-9]+)\t([0-9]+)\t([0-9]+)" m1 "${before}")
  set(star2_before ${CMAKE_MATCH_3})
  string(REGEX MATCH "^5\t41\t([0-9]+)\t([0-9]+)\t99900" m2 "${after}")
  if(NOT m1 OR NOT m2)
    message(FATAL_ERROR "override not applied:\n${before}${after}")
  endif()
  if(NOT CMAKE_MATCH_2 GREATER star2_before)
    message(FATAL_ERROR "the second star did not follow the larger budget:\n${before}${after}")
  endif()
  return()
endif()

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${WORK})
  execute_process(
    COMMAND ${LEVELGEN} --out ${WORK}/levels/json --tutorials ${WORK}/TutorialList.json --tuning ${TUNING}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "levelgen failed: ${rc}")
  endif()
  file(GLOB made RELATIVE ${WORK}/levels/json ${WORK}/levels/json/*.json)
  file(GLOB committed RELATIVE ${CONTENT}/levels/json ${CONTENT}/levels/json/*.json)
  list(SORT made)
  list(SORT committed)
  list(LENGTH made count)
  if(NOT count EQUAL 300)
    message(FATAL_ERROR "levelgen wrote ${count} level files, not 300")
  endif()
  if(NOT made STREQUAL committed)
    message(FATAL_ERROR "content/levels/json does not hold the generator's files:\n${committed}")
  endif()
  set(differ "")
  foreach(name ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/levels/json/${name}
                            ${CONTENT}/levels/json/${name} RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND differ ${name})
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/TutorialList.json ${CONTENT}/TutorialList.json
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ TutorialList.json)
  endif()
  if(differ)
    message(FATAL_ERROR "committed content differs from the generator's output: ${differ}")
  endif()
  message(STATUS "${count} level files and the tutorial list match the generator")
  return()
endif()

if(TARGET levelgen)
  add_test(NAME levelgen.content_matches_generator
    COMMAND ${CMAKE_COMMAND} -DLEVELGEN=$<TARGET_FILE:levelgen> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levelgen-check
            -DCONTENT=${BL_CONTENT_DIR} -DTUNING=${CMAKE_SOURCE_DIR}/tools/levelgen/tuning.tsv
            -P ${CMAKE_CURRENT_LIST_FILE})
  add_test(NAME levelgen.range_matches_full_run
    COMMAND ${CMAKE_COMMAND} -DMODE=range -DLEVELGEN=$<TARGET_FILE:levelgen>
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levelgen-range -DCONTENT=${BL_CONTENT_DIR}
            -DTUNING=${CMAKE_SOURCE_DIR}/tools/levelgen/tuning.tsv -P ${CMAKE_CURRENT_LIST_FILE})
  add_test(NAME levelgen.tuning_overrides
    COMMAND ${CMAKE_COMMAND} -DMODE=tuning -DLEVELGEN=$<TARGET_FILE:levelgen>
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levelgen-tuning -DTUNING=${CMAKE_SOURCE_DIR}/tools/levelgen/tuning.tsv
            -P ${CMAKE_CURRENT_LIST_FILE})
endif()

# The generator's pieces on small fixtures.
if(TARGET levelgen_core)
  bl_test_binary(levelgen levelgen_core)
endif()
