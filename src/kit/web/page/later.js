// The deferred building: the windows made before the first one shows wait to
// be built until it has been painted.
Object.assign(KIT, {
  // The windows made after the main window and before it first shows (the
  // program's dialogs, made at the start) are built on the page only once the
  // first window has been painted, so that it waits for none of their
  // elements: meanwhile their elements have their numbers, and the calls that
  // only set them wait, in their order (the list at the end). Anything else
  // that looks at one of those elements (a window shown, a text or the focus
  // asked for, an element put into a window already built) builds them first.
  later: null, // {ids, calls} while they wait
  buildLater() {
    const later = this.later;
    if (!later) return;
    this.later = null;
    for (const id of later.ids) {
      delete this.els[id];
      this.els[id] = null;
    }
    for (const call of later.calls) call();
  },
});

// The calls that only set elements, and the elements each names: one whose
// elements are all waiting to be built waits with them. (A call missing here
// still does what it did: it builds the waiting windows first.)
const oneElement = (id) => [id];
for (const [name, named] of [
  ...["place", "clientSize", "move", "centred", "visible", "setText", "font", "background", "picture"]
    .map((name) => [name, oneElement]),
  ["tabOrder", (ids) => ids], ["into", (id, container) => [id, container]],
]) {
  const call = KIT[name];
  KIT[name] = function (...args) {
    const later = this.later;
    if (later) {
      const ids = named(...args);
      if (ids.length && ids.every((id) => later.ids.has(id))) {
        later.calls.push(() => call.apply(this, args));
        return;
      }
    }
    call.apply(this, args);
  };
}
