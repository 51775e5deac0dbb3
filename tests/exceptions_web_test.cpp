// On the web face only the functions the build names may catch an exception or
// run their destructors when one passes through them (cmake/web.cmake): every
// other call is a plain one. A refused conversion throws from StrToInt through
// the settings handler to the dispatcher; the texts it held, too long to live
// inside their strings, must be freed all the same.
#include <malloc.h>

#include "fixture.h"

namespace {
std::size_t HeapInUse() { return mallinfo().uordblks; }
}  // namespace

TEST_F(DialogTest, ARefusedConversionFreesWhatItHeld) {
  const std::string text(200, 'x');
  int reports = 0;
  Application->SetErrorReporter([&](const std::string&, const std::string&) { ++reports; });
  Confirm("15", text, "13");  // the first opening's windows and caches
  const std::size_t before = HeapInUse();
  for (int i = 0; i < 5; ++i) Confirm("15", text, "13");
  EXPECT_EQ(reports, 6);
  EXPECT_EQ(HeapInUse(), before);
}
