// The game's clock on the web face: a tick for every period the browser's
// interval has seen go by, whatever the page's clock reads when the interval
// comes. Firefox's clock reads whole milliseconds, now and then one short of a
// period's end; counted by the clock alone, such a period's tick came a whole
// period late.
#include <emscripten.h>

#include "fixture.h"

TEST_F(GameTest, EveryPeriodTicksThoughThePageClockReadsShort) {
  Form1->SpeedButton1Click(nullptr);  // the timer runs, from a start read on the true clock
  // From here on the page's clock reads ten seconds short of every period's end.
  EM_ASM({
    const trueNow = performance.now.bind(performance);
    globalThis.kitTrueNow = trueNow;
    performance.now = function() { return trueNow() - 10000; };
  });
  const bool ticked = WaitFor([] { return Form1->Label2->Caption() == "1"; }, 2500);
  EM_ASM({
    performance.now = globalThis.kitTrueNow;
    delete globalThis.kitTrueNow;
  });
  EXPECT_TRUE(ticked) << "the first period's tick never came";
}
