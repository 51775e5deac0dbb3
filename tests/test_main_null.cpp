// Test entry on the null face: no window system, no display needed.
#include <gtest/gtest.h>

#include "application.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
