# A cross-built face's googletest, from its sources, without threads: the page
# has none, and none is needed under Wine.
if(NOT EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
  message(FATAL_ERROR "The ${KELMORA_FACE} face's tests need googletest's sources: apt-get install googletest")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
