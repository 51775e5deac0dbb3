// Test entry on the Windows face: the tests run in a real Windows program, its
// windows on the desktop of the system (or of Wine) it runs on.
#include <gtest/gtest.h>

#include "application.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
