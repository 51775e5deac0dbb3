// Test entry on the null face: no window system, no display needed. A run that
// only lists the tests (CTest's discovery, at build time) starts no platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "application.h"

int main(int argc, char** argv) {
  const bool listing =
      std::any_of(argv, argv + argc, [](const char* a) { return std::strcmp(a, "--gtest_list_tests") == 0; });
  ::testing::InitGoogleTest(&argc, argv);
  if (!listing) Application->Initialize(argc, argv);
  return RUN_ALL_TESTS();
}
