# An end-to-end test: a script run through scripts/run, against a data folder of its own
# for each run, under DATA in this folder's build tree (scripts/lib/own-data-dir: two
# ctest runs of one tree at once do not share it; a failed run's folder stays). SCRIPT is relative to this folder unless it is absolute
# (the windows' folders run the scripts their feature keeps); ARGS follow scripts/run.
#
#   island_end_to_end(attack_spin_to_result_end_to_end SCRIPT tests/e2e/attack_once.sh
#                     DATA e2e-data COST 7 LABELS attack)
#
# PROCESSORS defaults to 2 and TIMEOUT to 300 seconds. Every one carries the label e2e too
# (ctest -L e2e runs them all).
function(island_end_to_end name)
  cmake_parse_arguments(E2E "" "SCRIPT;DATA;COST;PROCESSORS;TIMEOUT" "LABELS;ARGS" ${ARGN})
  if(NOT E2E_PROCESSORS)
    set(E2E_PROCESSORS 2)
  endif()
  if(NOT E2E_TIMEOUT)
    set(E2E_TIMEOUT 300)
  endif()
  if(NOT IS_ABSOLUTE "${E2E_SCRIPT}")
    set(E2E_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/${E2E_SCRIPT})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ISLAND_BUILD_DIR=${CMAKE_BINARY_DIR}
            bash ${PROJECT_SOURCE_DIR}/scripts/lib/own-data-dir ${CMAKE_CURRENT_BINARY_DIR}/${E2E_DATA}
            bash ${E2E_SCRIPT} ${PROJECT_SOURCE_DIR}/scripts/run ${E2E_ARGS})
  set_tests_properties(${name} PROPERTIES PROCESSORS ${E2E_PROCESSORS} COST ${E2E_COST} LABELS "e2e;${E2E_LABELS}"
                       TIMEOUT ${E2E_TIMEOUT})
endfunction()
