# Read by ctest before it runs the tests of a folder: one test per test
# function of a QTest executable, as the executable lists them
# (`-functions`). The list is kept beside it until the executable changes.
# Set by the includer: qtest_name, qtest_executable, qtest_list,
# qtest_environment, qtest_cmake.
if(NOT EXISTS "${qtest_executable}")
  add_test("${qtest_name}_NOT_BUILT" "${qtest_name}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${qtest_list}" OR "${qtest_executable}" IS_NEWER_THAN "${qtest_list}")
  # Listing builds the application object and nothing else; what it keeps
  # at exit is no finding of any test.
  execute_process(
    COMMAND "${qtest_cmake}" -E env ${qtest_environment} ASAN_OPTIONS=detect_leaks=0
            "${qtest_executable}" -functions
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listing_failed)
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listing}")
  if(listing_failed OR NOT functions)
    # The whole executable as one test, so that its run shows what is wrong.
    add_test("${qtest_name}" "${qtest_executable}")
    set_tests_properties("${qtest_name}" PROPERTIES ENVIRONMENT "${qtest_environment}" TIMEOUT 300)
    return()
  endif()
  string(REPLACE "()" "" functions "${functions}")
  file(WRITE "${qtest_list}" "${functions}")
endif()

file(READ "${qtest_list}" functions)
foreach(function IN LISTS functions)
  add_test("${qtest_name}.${function}" "${qtest_executable}" "${function}")
  set_tests_properties("${qtest_name}.${function}" PROPERTIES ENVIRONMENT "${qtest_environment}" TIMEOUT 300)
endforeach()
