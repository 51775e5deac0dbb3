# The Windows program: the game units on the layer's Windows face, one
# self-contained kelmora-saper.exe (the C++ runtime linked in) with its icon,
# its flag picture as resources.
enable_language(RC)
add_compile_options(-Wall -Wextra)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

add_library(kit STATIC
  ${KIT_COMMON_SOURCES}
  src/kit/win32/controls.cpp
  src/kit/win32/graphics.cpp
  src/kit/win32/stdctrls.cpp
  src/kit/win32/extctrls.cpp
  src/kit/win32/imglist.cpp
  src/kit/win32/menus.cpp
  src/kit/win32/forms.cpp
  src/kit/win32/application.cpp
)
target_include_directories(kit PUBLIC src/kit PRIVATE src/kit/win32)
target_link_libraries(kit PUBLIC user32 gdi32 comctl32)

add_library(game STATIC src/Unit1.cpp src/Unit2.cpp src/Unit3.cpp)
target_include_directories(game PUBLIC src)
target_link_libraries(game PUBLIC kit)

# The icon, made from the program's own picture during the build.
find_program(KELMORA_CONVERT convert REQUIRED)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/kelmora-saper.ico)
add_custom_command(OUTPUT ${icon}
  COMMAND ${KELMORA_CONVERT} ${CMAKE_CURRENT_SOURCE_DIR}/resources/kelmora-saper.png
          -define icon:auto-resize=64,48,32,16 ${icon}
  DEPENDS resources/kelmora-saper.png VERBATIM)
configure_file(packaging/windows/kelmora-saper.rc.in kelmora-saper.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/kelmora-saper.rc PROPERTIES OBJECT_DEPENDS ${icon})

add_executable(kelmora-saper WIN32 src/Project1.cpp ${CMAKE_CURRENT_BINARY_DIR}/kelmora-saper.rc)
target_link_libraries(kelmora-saper PRIVATE game)
target_link_options(kelmora-saper PRIVATE -static -static-libgcc -static-libstdc++)

# The in-process tests that speak only the layer's own terms, as a Windows
# program run under Wine: googletest built from its sources for the target.
option(KELMORA_WINDOWS_TESTS "Build the in-process tests for Windows" ON)
if(KELMORA_WINDOWS_TESTS AND EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_executable(game_tests
    tests/test_main_win32.cpp
    tests/driver_win32.cpp
    tests/system_test.cpp
    tests/newgame_test.cpp
    tests/render_test.cpp
    tests/play_test.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/kelmora-saper.rc)
  target_include_directories(game_tests PRIVATE src/kit/win32)
  target_link_libraries(game_tests PRIVATE game gtest)
  target_link_options(game_tests PRIVATE -static -static-libgcc -static-libstdc++)
endif()
