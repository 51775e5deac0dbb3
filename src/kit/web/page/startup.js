// How the program starts on the page.

// The page loads the fonts while the program loads (fonts.js): main starts once
// they are there, or have failed, when the windows fall back on the page's own.
// The marks on the way (kit-fonts, kit-runtime, then kit-first-window) let the
// start-up benchmark tell where the time goes.
if (typeof globalThis.kitFonts !== "undefined") {
  Module.preRun = [].concat(Module.preRun || [], () => {
    addRunDependency("kit-fonts");
    const go = () => {
      performance.mark("kit-fonts");
      removeRunDependency("kit-fonts");
    };
    globalThis.kitFonts.then(go, go);
  });
}
Module.onRuntimeInitialized = () => performance.mark("kit-runtime");
// The page has started fetching and compiling the program's code (start.js):
// the program is made from that module. Where the code could not be had, the
// page says so (start.js) and the program does not start. A module of the
// build's own bytes that cannot be made an instance (but for want of memory)
// is refused by the host's security policy, as one browser refuses it only there.
if (globalThis.kitStart && globalThis.kitStart.module) {
  Module.instantiateWasm = (imports, receive) => {
    const kind = (e) => (globalThis.kitStart.checked && !(e instanceof RangeError) ? "refused" : "damaged");
    globalThis.kitStart.module
      .then((m) => WebAssembly.instantiate(m, imports).then((instance) => receive(instance, m)))
      .catch((e) => globalThis.kitStart.tell(e.kind ? e : Object.assign(e, { kind: kind(e) })));
    return {};
  };
}
