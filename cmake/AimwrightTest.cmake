# add_aimwright_test(NAME SOURCES ... LIBS ...): one Qt Test executable registered with ctest.

if(AIMWRIGHT_SANITIZE)
  # A report stops the test with a stack; the fault shim is preloaded ahead of the sanitizer's
  # runtime on purpose.
  set(AIMWRIGHT_SANITIZER_ENV
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_stack_use_after_return=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp")
endif()

function(add_aimwright_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE AIMWRIGHT_TEST_DATA="${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;${AIMWRIGHT_SANITIZER_ENV}")
endfunction()
