// Test entry on the web face: the tests run in the test page of a browser
// (tests/web/inprocess.mjs), their windows on the page. The arguments come from
// the page's address; the result goes back to the page when the run ends.
#include <emscripten.h>
#include <gtest/gtest.h>

#include "application.h"

// clang-format off
EM_JS(void, report_done, (int status), {
  if (globalThis.kitTestsDone) globalThis.kitTestsDone(status);
});
// clang-format on

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  std::fflush(stdout);
  report_done(status);
  return status;
}
