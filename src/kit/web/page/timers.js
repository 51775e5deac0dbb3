// The program's timers on the page.
Object.assign(KIT, {
  // A tick per period gone by, by the browser's calls of the interval or by the
  // page's clock, whichever tells more, so a count of ticks keeps to the clock:
  // a tab the browser throttled, or hid, gets the ticks it missed when it runs
  // again (the clock counts them), and Firefox's clock, which reads whole
  // milliseconds, may read one short of a period's end as the interval comes
  // (the call counts it).
  startTimer(id, ms) {
    const t = { start: performance.now(), calls: 0, fired: 0, ms };
    const run = () => {
      const due = Math.max(t.calls, Math.floor((performance.now() - t.start) / ms));
      while (t.fired < due) {
        t.fired++;
        this.post(kEventTick, id);
      }
    };
    t.handle = setInterval(() => {
      t.calls++;
      run();
    }, ms);
    t.visible = () => document.visibilityState === "visible" && run();
    document.addEventListener("visibilitychange", t.visible);
    this.timers[id] = t;
  },
  stopTimer(id) {
    const t = this.timers[id];
    if (!t) return;
    clearInterval(t.handle);
    document.removeEventListener("visibilitychange", t.visible);
    delete this.timers[id];
  },
});
