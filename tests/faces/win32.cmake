# The Windows face's test program, run under Wine (scripts/wine-tests).
include(${CMAKE_CURRENT_LIST_DIR}/cross-built.cmake)
# Beside the layer's tests: the text boxes as GDI draws them, beside the shared
# canvas; what a screen reader reads of the layer's own controls through MSAA;
# the player's colour scheme, set through the system's colours.
add_executable(game_tests ${LAYER_TESTS} test_main_win32.cpp driver.cpp driver_win32.cpp win32_text_test.cpp
                          win32_msaa_test.cpp win32_scheme_test.cpp ${KELMORA_RESOURCES_RC})
add_dependencies(game_tests kelmora-resources)
target_include_directories(game_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/kit/win32)
target_link_libraries(game_tests PRIVATE game gtest oleacc ole32 oleaut32 uuid)
target_link_options(game_tests PRIVATE -static -static-libgcc -static-libstdc++)
# A screen reader's view from outside the game, for the end-to-end suite under Wine.
add_executable(msaa_reader win32_msaa_reader.cpp)
target_link_libraries(msaa_reader PRIVATE oleacc ole32 oleaut32)
target_link_options(msaa_reader PRIVATE -municode -static -static-libgcc -static-libstdc++)
