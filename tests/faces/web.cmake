# The web face's test program: a test page of the browsers (tests/web/inprocess.mjs,
# run by scripts/web-tests beside the site's own suite).
include(${CMAKE_CURRENT_LIST_DIR}/cross-built.cmake)
add_executable(game_tests ${LAYER_TESTS} test_main_web.cpp driver.cpp driver_web.cpp exceptions_web_test.cpp
                          timer_web_test.cpp waiting_windows_web_test.cpp)
target_compile_options(gtest PRIVATE -fexceptions)
target_include_directories(game_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/kit/web)
target_link_libraries(game_tests PRIVATE game gtest)
kelmora_web_program(game_tests ${CMAKE_BINARY_DIR}/tests)
# Every wait of a test for the page (its driver's and its modal windows') returns
# to the browser and comes back, through the deeper calls of a test.
target_link_options(game_tests PRIVATE ${KELMORA_ASYNCIFY_PRINTING} -sASYNCIFY_STACK_SIZE=1048576)
foreach(file game_tests.html game_tests_start.js)
  configure_file(web/${file} ${CMAKE_BINARY_DIR}/tests/${file} COPYONLY)
endforeach()
