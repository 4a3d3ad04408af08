# cmake -DSOURCE=<fixture tree> -DBINARY=<build folder> [-DCHECKER=<layout checker>] -P BuildFixture.cmake
# Configures and builds a small tree that breaks one layout rule: the build must stop at
# the layout check, whose report is printed for the test to match.
file(REMOVE_RECURSE ${BINARY})
set(checker)
if(CHECKER)
  set(checker -DISLAND_LAYOUT_CHECK_PROGRAM=${CHECKER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja ${checker}
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT configured EQUAL 0)
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(built EQUAL 0)
  message(FATAL_ERROR "the fixture built: its broken rule went unnoticed")
endif()
