# The null face's test program: with no window system, the face's driver is the
# window system itself. Named by the face's own name throughout, so that a copy
# of this file under a new face's name (a port, src/kit/README.md) builds and
# runs as it stands.
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(game_tests ${LAYER_TESTS} test_main_${KELMORA_FACE}.cpp driver.cpp driver_${KELMORA_FACE}.cpp)
target_include_directories(game_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/kit/${KELMORA_FACE})
target_link_libraries(game_tests PRIVATE game GTest::gtest)
# Left out here: the cases that judge what the platform's own controls paint (a
# panel's bevelled edges, a button's frame, a label's ink), which the null face
# does not draw. They run on every other face.
gtest_discover_tests(game_tests DISCOVERY_TIMEOUT 60 TEST_PREFIX "${KELMORA_FACE}."
  TEST_FILTER "-GameTest.ThePanelsControlsStandWhereTheyArePlaced:GameTest.TheDialogsLabelsShowTheirWholeText:Table/PanelAfterWidening.*")
