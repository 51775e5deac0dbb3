# The Qt face's test program, on Qt's offscreen platform, and what only the Qt
# build runs: the soak, the leak check and the end-to-end tests of the real program.
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
include(GoogleTest)
# These reach into the Qt face's widgets and window system, each for its reason:
#   qt_menu_test.cpp    what the menus draw (the toolkit's style options of their lines)
#   qt_dialog_test.cpp  what the error box's label shows and copies, the fonts the toolkit resolved
#   display_test.cpp    the choice of the window system (X11, Wayland, none) from the environment
#   line_box_test.cpp   the face's own edit widget under the toolkit's key and input-method events
#   qt_scheme_test.cpp  the desktop's colour scheme, read through a platform theme (run on its own, below)
set(QT_FACE_TESTS
  qt_scheme_test.cpp
  qt_menu_test.cpp
  qt_dialog_test.cpp
  display_test.cpp
  line_box_test.cpp
)

# The test main and the face's driver are built once for the suite and the
# soak, and the headers every test reads are parsed once.
add_library(qt_test_base OBJECT test_main_qt.cpp driver.cpp driver_qt.cpp)
target_link_libraries(qt_test_base PUBLIC game GTest::gtest Qt6::Widgets Qt6::Test)
target_include_directories(qt_test_base PUBLIC ${CMAKE_SOURCE_DIR}/src/kit ${CMAKE_SOURCE_DIR}/src/kit/qt)
target_precompile_headers(qt_test_base PUBLIC <gtest/gtest.h> <QApplication> <QTest> <QTimer> <QElapsedTimer>
                                              <functional> <string> <vector>)
add_executable(game_tests ${LAYER_TESTS} ${QT_FACE_TESTS})
target_link_libraries(game_tests PRIVATE qt_test_base)
target_precompile_headers(game_tests REUSE_FROM qt_test_base)
gtest_discover_tests(game_tests
  DISCOVERY_TIMEOUT 60 TEST_FILTER "-DesktopScheme.*"
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
# The player's colour scheme: a high-contrast palette given by Debian's qt6ct
# platform theme, from a configuration home of the test's own.
set(scheme_home ${CMAKE_CURRENT_BINARY_DIR}/qt6ct-home)
set(SCHEME ${CMAKE_CURRENT_SOURCE_DIR}/qt6ct/high-contrast.conf)
configure_file(qt6ct/qt6ct/qt6ct.conf.in ${scheme_home}/qt6ct/qt6ct.conf @ONLY)
# One entry for the cases: a discovered test's environment keeps only its first variable.
add_test(NAME qt_desktop_scheme COMMAND game_tests --gtest_filter=DesktopScheme.*)
set_tests_properties(qt_desktop_scheme PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;QT_QPA_PLATFORMTHEME=qt6ct;XDG_CONFIG_HOME=${scheme_home};ASAN_OPTIONS=detect_leaks=0")
# A board larger than a 1920 x 1080 screen at the toolkit's scale 2 (a logical
# 960 x 540) still fits in a window that scrolls it.
add_test(NAME qt_scale_2 COMMAND game_tests --gtest_filter=GameTest.ABoardLargerThanTheScreen*)
set_tests_properties(qt_scale_2 PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/qt-screens/full-hd.json;QT_SCALE_FACTOR=2;ASAN_OPTIONS=detect_leaks=0")

# The soak: a seeded random player; KELMORA_SOAK_ACTIONS sets its length.
set(KELMORA_SOAK_ACTIONS 20000 CACHE STRING "Moves of the soak test's random player")
add_executable(soak_tests soak_test.cpp)
target_link_libraries(soak_tests PRIVATE qt_test_base)
target_precompile_headers(soak_tests REUSE_FROM qt_test_base)
add_test(NAME soak COMMAND soak_tests)
set_tests_properties(soak PROPERTIES TIMEOUT 1800
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;KELMORA_SOAK_ACTIONS=${KELMORA_SOAK_ACTIONS}")

# The leak check: a scripted run of the program under LeakSanitizer, with only
# the toolkit's known one-time allocations suppressed.
if(KELMORA_SANITIZE)
  add_executable(leak_run leak_run.cpp)
  target_link_libraries(leak_run PRIVATE game Qt6::Widgets)
  add_test(NAME leaks COMMAND leak_run)
  set_tests_properties(leaks PROPERTIES TIMEOUT 600 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=1")
endif()

# End-to-end: the built program in a real X server (Xvfb) with a window manager,
# driven by XTest input and judged by screenshots. The whole suite runs under
# openbox; where the windows land and what their frames offer is checked under
# the other managers Debian ships, and with none.
option(KELMORA_E2E "Run the end-to-end tests in a real X server" ON)
if(KELMORA_E2E)
  set(e2e_script ${CMAKE_CURRENT_SOURCE_DIR}/e2e/test_e2e.py)
  add_test(NAME e2e COMMAND python3 ${e2e_script} --binary $<TARGET_FILE:kelmora-saper>)
  # Where the windows land under each manager is the same program's placement
  # whatever it was built with: checked in the plain build, not again under the sanitizers.
  set(placement_wms)
  if(NOT KELMORA_SANITIZE)
    set(placement_wms icewm fluxbox metacity none)
  endif()
  foreach(wm ${placement_wms})
    add_test(NAME e2e_placement_${wm}
             COMMAND python3 ${e2e_script} --binary $<TARGET_FILE:kelmora-saper> --wm ${wm} --only-placement)
    set_tests_properties(e2e_placement_${wm} PROPERTIES TIMEOUT 900 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endforeach()
  # A GNOME Wayland session: the game on its X server beside the compositor.
  add_test(NAME e2e_session_mutter COMMAND python3 ${e2e_script} --binary $<TARGET_FILE:kelmora-saper> --wm mutter)
  # Native Wayland, with no X server: sway (driven by a virtual pointer and keyboard) and weston.
  foreach(session sway weston)
    add_test(NAME e2e_wayland_${session}
             COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/test_wayland.py --binary $<TARGET_FILE:kelmora-saper>
                     --session ${session})
  endforeach()
  # What a screen reader reads: the AT-SPI tree and its events, on a D-Bus session of the test's own.
  add_test(NAME e2e_atspi COMMAND dbus-run-session -- /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/test_atspi.py
                                  --binary $<TARGET_FILE:kelmora-saper>)
  # What a screen reader says: Debian's Orca beside the game, its speech read from its log.
  add_test(NAME e2e_orca COMMAND dbus-run-session -- /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/test_orca.py
                                 --binary $<TARGET_FILE:kelmora-saper>)
  set_tests_properties(e2e e2e_session_mutter e2e_wayland_sway e2e_wayland_weston e2e_atspi e2e_orca
                       PROPERTIES TIMEOUT 900 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  # cmake --install into a prefix of its own, and its menu entry starting the game there:
  # the same install rules whatever the build, so in the plain build only.
  if(NOT KELMORA_SANITIZE)
    add_test(NAME install COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/install_check.sh ${CMAKE_BINARY_DIR})
    # The virtual X server of the install and package checks: one display each, however many start at once.
    add_test(NAME xvfb_session COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/xvfb_session_check.sh)
    set_tests_properties(install PROPERTIES TIMEOUT 300)
  endif()
endif()
