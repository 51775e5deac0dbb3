# The program on the null face: it builds and runs, with no window to show.
add_executable(kelmora-saper src/Project1.cpp)
target_link_libraries(kelmora-saper PRIVATE game)
