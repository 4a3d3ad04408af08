# cmake -DSOURCE=<fixture tree> -DBINARY=<build folder> [-DCHECKER=<layout checker>] [-DKEEPS=ON]
#       -P BuildFixture.cmake
# Configures and builds a small tree that breaks one layout rule: the build must stop at
# the layout check, whose report is printed for the test to match. With KEEPS the tree
# keeps every rule: it must configure and pass the layout check (nothing else is built).
file(REMOVE_RECURSE ${BINARY})
set(checker)
if(CHECKER)
  set(checker -DISLAND_LAYOUT_CHECK_PROGRAM=${CHECKER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja ${checker}
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(KEEPS)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the fixture did not configure")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target island_layout
                  RESULT_VARIABLE checked OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT checked EQUAL 0)
    message(FATAL_ERROR "the fixture failed the layout check")
  endif()
  return()
endif()
if(NOT configured EQUAL 0)
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(built EQUAL 0)
  message(FATAL_ERROR "the fixture built: its broken rule went unnoticed")
endif()
