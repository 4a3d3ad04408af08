# Run as a test binary's post-build step (cmake -P): lists the binary's tests and writes
# the ctest file that runs them a few at a time, each batch one process of one suite.
# Starting a test process under the sanitizers costs more than most tests (mapping and
# relocating the sanitizers' data of every library, the leak check's scan at exit), so a
# process per test made that start-up most of the test run.
#   -D TEST_EXECUTABLE=binary -D CTEST_FILE=out.cmake -D TEST_LABELS=label
#   -D TEST_WORKING_DIR=dir -D TEST_BATCH=n -D TEST_SUITE_BATCH=Suite=n;Suite=n...
#   -D TEST_DISCOVERY_TIMEOUT=s
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT ${TEST_DISCOVERY_TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}\n${listing_errors}")
endif()

# The listing: "Suite." lines (a typed suite adds "  # TypeParam = ..."), then its tests
# indented by two spaces (a parameterised one adds "  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ #]+)")
    set(name "${CMAKE_MATCH_1}")
    # Disabled tests are not run, as before.
    if(NOT name MATCHES "^DISABLED_" AND NOT suite MATCHES "^(.*/)?DISABLED_")
      list(APPEND tests_${suite_id} "${name}")
    endif()
  elseif(line MATCHES "^([^ #]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(LENGTH suites suite_id)
    list(APPEND suites "${suite}")
    set(tests_${suite_id})
  endif()
endforeach()

set(script "")
set(suite_id 0)
foreach(suite IN LISTS suites)
  set(tests ${tests_${suite_id}})
  math(EXPR suite_id "${suite_id} + 1")
  list(LENGTH tests count)
  if(count EQUAL 0)
    continue()
  endif()
  set(batch ${TEST_BATCH})
  foreach(entry IN LISTS TEST_SUITE_BATCH)
    if(entry MATCHES "^(.+)=([1-9][0-9]*)$" AND CMAKE_MATCH_1 STREQUAL suite)
      set(batch ${CMAKE_MATCH_2})
    endif()
  endforeach()
  # A suite that fits one batch runs as "Suite"; a larger one as "Suite/1", "Suite/2"...
  math(EXPR batches "(${count} + ${batch} - 1) / ${batch}")
  foreach(index RANGE 1 ${batches})
    math(EXPR first "(${index} - 1) * ${batch}")
    list(SUBLIST tests ${first} ${batch} members)
    if(batch EQUAL 1)
      set(filter "${suite}.${members}")
      set(name "${filter}")
    elseif(batches EQUAL 1)
      set(filter "${suite}.*")
      set(name "${suite}")
    else()
      list(TRANSFORM members PREPEND "${suite}.")
      list(JOIN members ":" filter)
      set(name "${suite}/${index}")
    endif()
    string(APPEND script
      "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
      " LABELS [==[${TEST_LABELS}]==])\n")
  endforeach()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
