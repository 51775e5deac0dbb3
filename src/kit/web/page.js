// The page's side of the web face: the elements behind the layer's controls and
// windows, and the queue of the page's events. The program takes the events one
// at a time from its own loops (face.h), so a handler that opens a modal window
// runs that window's loop inside itself, as on the desktop.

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
// page says so (start.js) and the program does not start.
if (globalThis.kitStart && globalThis.kitStart.module) {
  Module.instantiateWasm = (imports, receive) => {
    globalThis.kitStart.module
      .then((m) => WebAssembly.instantiate(m, imports).then((instance) => receive(instance, m)))
      .catch((e) => globalThis.kitStart.tell(e.kind ? e : Object.assign(e, { kind: "damaged" })));
    return {};
  };
}

var KIT = {
  els: [null],
  queue: [],
  wake: null,
  top: 10, // the z-order of the next window raised
  active: 0, // the active window
  modal: [], // the modal windows open, the innermost last
  timers: {},
  menus: [null], // items and bars: {el, sub, bar}
  openMenu: null,

  put(el, id) {
    this.els[id] = el;
    el.dataset.kit = id;
  },
  post(type, id, a, b, c, d) {
    this.queue.push([type, id, a | 0, b | 0, c | 0, d | 0]);
    if (this.wake) {
      const w = this.wake;
      this.wake = null;
      w();
    }
  },
  // The window (its number) an element stands in.
  windowOf(el) {
    while (el && !(el.classList && el.classList.contains("kit-window"))) el = el.parentElement;
    return el ? +el.dataset.kit : 0;
  },
  // The control of the layer's an element belongs to.
  controlOf(el) {
    while (el && !(el.dataset && el.dataset.kit)) el = el.parentElement;
    return el ? +el.dataset.kit : 0;
  },

  scale: 1,
  // On a touch screen (a coarse pointer) the windows are shown at the largest
  // whole scale at which the main window fits the viewport, as a desktop's
  // display scaling does: the desk is scaled, the program keeps its pixels,
  // and the viewport is smaller by the scale in them. A mouse keeps 1.
  fitScale() {
    const main = this.els[kMainWindowElement];
    let scale = 1;
    if (main && !main.hidden && matchMedia("(pointer: coarse)").matches) {
      const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
      scale = Math.max(1, Math.floor(Math.min(vw / main.offsetWidth, vh / main.offsetHeight)));
    }
    if (scale !== this.scale) {
      this.scale = scale;
      const s = this.desk.style;
      s.transform = scale > 1 ? `scale(${scale})` : "";
      s.transformOrigin = "0 0";
      s.width = s.height = scale > 1 ? `calc(100% / ${scale})` : "";
      document.querySelectorAll(".kit-kept").forEach((c) => c.kitSource && this.paintKept(c));
    }
    this.keepAllInView();
  },
  // A window brought into view can take the page's scroll bar away, which
  // widens the viewport again without a resize of its own: a few rounds.
  keepAllInView() {
    for (let i = 0, was = ""; i < 3 && was !== this.viewport(); i++) {
      was = this.viewport();
      for (const el of this.desk.querySelectorAll(".kit-window:not(.kit-box)")) this.keepInView(el);
    }
  },

  start(border, caption, menubar) {
    const root = document.documentElement.style;
    root.setProperty("--kit-border", border + "px");
    root.setProperty("--kit-caption", caption + "px");
    root.setProperty("--kit-menubar", menubar + "px");
    this.desk = document.getElementById("desk") || document.body;
    this.shield = document.createElement("div");
    this.shield.className = "kit-shield";
    this.shield.hidden = true;
    // A press beside a modal window leaves the focus where it was, in that window.
    this.shield.addEventListener("pointerdown", (e) => e.preventDefault());
    this.shield.addEventListener("mousedown", (e) => e.preventDefault());
    this.desk.appendChild(this.shield);
    this.measureCanvas = document.createElement("canvas").getContext("2d");
    document.addEventListener("keydown", (e) => this.key(e), true);
    addEventListener("resize", () => this.fitScale());
    matchMedia("(pointer: coarse)").addEventListener("change", () => this.fitScale());
    document.addEventListener("keyup", (e) => {
      if (e.key !== "Alt" || !this.altAlone) return;
      this.altAlone = false;
      if (this.toggleBar()) e.preventDefault();
    }, true);
    // The program's windows and the desk have no menu of the browser's on a
    // right press, as the desktop has none; text a player may copy keeps it.
    document.addEventListener("contextmenu", (e) => {
      if (!(e.target instanceof Element && e.target.closest(".kit-edit, .kit-box-text"))) e.preventDefault();
    }, true);
    document.addEventListener("pointerdown", (e) => {
      this.altAlone = false;
      if ((this.openMenu || this.barTop) && !(this.openMenu && this.openMenu.contains(e.target)) &&
          !e.target.closest(".kit-menubar")) this.leaveBar();
    }, true);
  },

  // A window's frame: its caption, then what stands below it.
  // It is a dialog named by its caption (setText), and may hold the focus
  // itself (a window with no control that takes it, as the main window).
  frame(className, role, below) {
    const el = document.createElement("div");
    el.className = className;
    el.setAttribute("role", role);
    el.tabIndex = -1;
    el.innerHTML = '<div class="kit-caption"><span class="kit-title"></span></div>' + below;
    return el;
  },
  // The shield over every window below the top one, which takes their presses.
  shieldBelowTop() {
    this.shield.hidden = false;
    this.shield.style.zIndex = ++this.top;
  },

  makeWindow() {
    const el = this.frame("kit-window", "dialog",
      '<div class="kit-menubar" role="menubar" hidden></div><div class="kit-client"><canvas class="kit-kept" hidden></canvas></div>');
    el.hidden = true;
    el.addEventListener("pointerdown", () => this.raise(+el.dataset.kit, true), true);
    // The board: a picture to assistive technology, which has no keys.
    const kept = el.querySelector(".kit-kept");
    kept.setAttribute("role", "img");
    kept.setAttribute("aria-label", "Игровое поле");
    this.dragByCaption(el);
    this.clientPress(el.querySelector(".kit-client"));
    this.desk.appendChild(el);
    return el;
  },
  // A speed button (not focusable) takes no focus from a press and no key, as
  // on the desktop; an activation by assistive technology (a click) still
  // presses it. Nothing behind a modal window is pressed, by any means.
  makeButton(className, focusable) {
    const el = document.createElement("button");
    el.className = className;
    el.type = "button";
    if (!focusable) {
      el.tabIndex = -1;
      el.addEventListener("mousedown", (e) => e.preventDefault());
      el.addEventListener("keydown", (e) => (e.key === " " || e.key === "Enter") && e.preventDefault());
      el.addEventListener("keyup", (e) => e.key === " " && e.preventDefault());
    }
    el.addEventListener("click", (e) => {
      e.preventDefault();
      if (this.behindModal(el)) return;
      this.post(kEventClick, +el.dataset.kit);
    });
    return el;
  },
  // A one-line text area rather than a text field: WebKit cuts a text field's
  // text at 524,288 characters, and the box takes text of any length. Like a
  // text field it holds no line breaks (a pasted one becomes a space) and does not wrap.
  makeEdit() {
    const el = document.createElement("textarea");
    el.className = "kit-edit";
    el.rows = 1;
    el.wrap = "off";
    el.spellcheck = false;
    el.autocomplete = "off";
    el.setAttribute("aria-multiline", "false");
    el.addEventListener("focus", () => el.select());
    el.addEventListener("input", () => {
      if (!/[\r\n]/.test(el.value)) return;
      const caret = el.value.slice(0, el.selectionEnd).replace(/\r\n?|\n/g, " ").length;
      el.value = el.value.replace(/\r\n?|\n/g, " ");
      el.setSelectionRange(caret, caret);
    });
    return el;
  },
  plain(className) {
    const el = document.createElement("div");
    el.className = className;
    return el;
  },

  makeKind(kind) {
    switch (kind) {
      case kElementWindow: return this.makeWindow();
      case kElementPanel: return this.plain("kit-panel");
      case kElementLabel: return this.plain("kit-label");
      case kElementButton: return this.makeButton("kit-button", true);
      case kElementSpeedButton: return this.makeButton("kit-speed", false);
      case kElementEdit: return this.makeEdit();
      case kElementBevel: return this.plain("kit-bevel");
      default: return this.plain("kit-image");
    }
  },
  make(kind) {
    const id = this.els.length;
    const ids = kind === kElementWindow ? [id, id + 1] : [id];  // a window's client is its id + kClientAfterWindow
    for (const i of ids) this.els.push(null);
    if (!this.later && kind === kElementWindow && id > kMainWindowElement && !this.firstShown) this.later = { ids: new Set(), calls: [] };
    if (!this.later) {
      this.build(kind, id);
      return id;
    }
    for (const i of ids) {
      this.later.ids.add(i);
      // Whatever looks at a waiting element builds the waiting windows first.
      Object.defineProperty(this.els, i, { configurable: true, get: () => (this.buildLater(), this.els[i]) });
    }
    this.later.calls.push(() => this.build(kind, id));
    return id;
  },
  build(kind, id) {
    const el = this.makeKind(kind);
    el.style.position = "absolute";
    this.put(el, id);
    if (kind === kElementWindow) this.put(el.querySelector(".kit-client"), id + 1);
  },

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

  // Presses on a window's client area itself (not on its controls), as the
  // desktop reports them: the button, the keys held, the place, and a second
  // press soon after the first at the same place marked as a double click.
  // A finger or a pen: a tap is a left press, a press held for half a second a
  // right one (a flag); neither selects nor zooms at a double tap over the board.
  clientPress(client) {
    let last = null;
    let held = null;
    const press = (button, shift, x, y, time) => {
      if (last && last.button === button && time - last.time < 500 && Math.abs(last.x - x) <= 4 && Math.abs(last.y - y) <= 4) {
        shift |= kShiftDouble;
        last = null;
      } else {
        last = { button, time, x, y };
      }
      this.post(kEventPress, +this.windowOf(client), button, shift, x, y);
    };
    const onClient = (e) => e.target === client || e.target.classList.contains("kit-kept");
    const place = (e) => {
      const r = client.getBoundingClientRect();
      return [Math.floor((e.clientX - r.left) / this.scale), Math.floor((e.clientY - r.top) / this.scale)];
    };
    // A mouse button's press: its own event when no other button is held, or a
    // move whose changed button is now down while another is held (a chord).
    const mouse = (e, x, y) => {
      const button = e.button === 2 ? kButtonRight : e.button === 1 ? kButtonMiddle : e.button === 0 ? kButtonLeft : -1;
      if (button < 0) return;
      let shift = (e.shiftKey ? kShiftShift : 0) | (e.altKey ? kShiftAlt : 0) | (e.ctrlKey ? kShiftCtrl : 0);
      shift |= (e.buttons & 1 ? kShiftLeft : 0) | (e.buttons & 2 ? kShiftRight : 0) | (e.buttons & 4 ? kShiftMiddle : 0);
      press(button, shift, x, y, e.timeStamp);
    };
    client.addEventListener("pointerdown", (e) => {
      if (!onClient(e)) return;
      e.preventDefault();
      const [x, y] = place(e);
      if (e.pointerType === "touch" || e.pointerType === "pen") {
        if (held) return; // one finger at a time
        held = { id: e.pointerId, x, y, timer: setTimeout(() => {
          press(kButtonRight, kShiftRight, x, y, performance.now());
          held.done = true;
        }, 500) };
        return;
      }
      mouse(e, x, y);
    });
    client.addEventListener("pointermove", (e) => {
      if (e.pointerType === "mouse") {
        if (e.button >= 0 && e.buttons & [1, 4, 2][e.button] && onClient(e)) mouse(e, ...place(e));
        return;
      }
      // A finger that moves more than a few pixels swipes: the page scrolls (or
      // zooms, with two), and the touch is no press.
      if (!held || held.id !== e.pointerId || held.done) return;
      const [x, y] = place(e);
      if (Math.abs(x - held.x) > 4 || Math.abs(y - held.y) > 4) {
        clearTimeout(held.timer);
        held = null;
      }
    });
    const lift = (e, cancelled) => {
      if (!held || held.id !== e.pointerId) return;
      clearTimeout(held.timer);
      if (!held.done && !cancelled) press(kButtonLeft, kShiftLeft, held.x, held.y, performance.now());
      held = null;
    };
    client.addEventListener("pointerup", (e) => lift(e, false));
    client.addEventListener("pointercancel", (e) => lift(e, true));
  },

  // A window is moved by dragging its caption, as on the desktop; the program
  // learns where it was put when the drag ends. Its caption stays on the page.
  dragByCaption(el) {
    const caption = el.querySelector(".kit-caption");
    let drag = null;
    caption.addEventListener("pointerdown", (e) => {
      if (e.button !== 0 || (this.modal.length && this.modal[this.modal.length - 1] !== +el.dataset.kit)) return;
      e.preventDefault();
      caption.setPointerCapture(e.pointerId);
      drag = { id: e.pointerId, dx: e.clientX / this.scale - el.offsetLeft, dy: e.clientY / this.scale - el.offsetTop };
    });
    caption.addEventListener("pointermove", (e) => {
      if (!drag || drag.id !== e.pointerId) return;
      const [vw, vh] = this.screen();
      const x = Math.min(Math.max(Math.round(e.clientX / this.scale - drag.dx), 40 - el.offsetWidth), vw - 40);
      const y = Math.min(Math.max(Math.round(e.clientY / this.scale - drag.dy), 0), Math.max(vh - caption.offsetHeight, 0));
      el.style.left = x + "px";
      el.style.top = y + "px";
    });
    const end = (e) => {
      if (!drag || drag.id !== e.pointerId) return;
      drag = null;
      el.kitCentred = false;
      el.kitPlaced = [el.offsetLeft, el.offsetTop];
      this.post(kEventMoved, +el.dataset.kit, el.offsetLeft, el.offsetTop);
    };
    caption.addEventListener("pointerup", end);
    caption.addEventListener("pointercancel", end);
  },

  place(id, x, y, w, h) {
    const s = this.els[id].style;
    s.left = x + "px";
    s.top = y + "px";
    s.width = w + "px";
    s.height = h + "px";
    // An edit box's one line fills it inside its border, the text in its middle.
    if (this.els[id].classList.contains("kit-edit")) s.lineHeight = Math.max(h - 2, 0) + "px";
  },
  clientSize(id, w, h, menu) {
    const el = this.els[id];
    const client = el.querySelector(".kit-client");
    client.style.width = w + "px";
    client.style.height = h + "px";
    el.querySelector(".kit-menubar").hidden = !menu;
    // The main window's new size may take another scale; a hidden one takes its
    // scale when it shows, without laying the page out before that.
    if (id === kMainWindowElement && !el.hidden) this.fitScale();
  },
  move(id, x, y) {
    this.els[id].style.left = x + "px";
    this.els[id].style.top = y + "px";
    this.els[id].kitPlaced = [x, y];
  },
  centred(id, w, h) {
    this.els[id].kitCentred = [w, h];
  },
  // When the viewport changes (a phone turned, a window resized), or a window
  // shows again, it stays in sight: one the program centred is centred again,
  // one the player moved goes the least way from where it was put back into
  // view, its caption at least where it is larger than the viewport. The
  // program learns where it went.
  viewport() {
    return document.documentElement.clientWidth + "x" + document.documentElement.clientHeight + "@" + this.scale;
  },
  keepInView(el) {
    if (el.hidden) return;
    el.kitViewport = this.viewport();
    const [vw, vh] = this.screen();
    const w = el.offsetWidth, h = el.offsetHeight;
    const [px, py] = el.kitPlaced || [el.offsetLeft, el.offsetTop];  // where it was last put
    // Centred as the program centres it, by the size it gives the window.
    const [cw, ch] = el.kitCentred || [];
    const x = el.kitCentred ? Math.max((vw - cw) >> 1, 0) : Math.min(Math.max(px, 0), Math.max(vw - w, 0));
    const y = el.kitCentred ? Math.max((vh - ch) >> 1, 0) : Math.min(Math.max(py, 0), Math.max(vh - h, 0));
    if (x === el.offsetLeft && y === el.offsetTop) return;
    el.style.left = x + "px";
    el.style.top = y + "px";
    this.post(kEventMoved, +el.dataset.kit, x, y);
  },
  into(id, container) {
    this.els[container].appendChild(this.els[id]);
  },
  visible(id, on) {
    this.els[id].hidden = !on;
  },
  setText(id, text) {
    const el = this.els[id];
    if (el.classList.contains("kit-window")) {
      el.querySelector(".kit-title").textContent = text;
      el.setAttribute("aria-label", text);
      if (el === this.els[kMainWindowElement]) document.title = text;
    } else if (el.classList.contains("kit-edit")) {
      el.value = text.replace(/[\r\n]/g, "");
    } else {
      el.textContent = text;
    }
  },
  text(id) {
    const el = this.els[id];
    return el.classList.contains("kit-edit") ? el.value : el.textContent;
  },
  font(id, css, color) {
    const s = this.els[id].style;
    s.font = css;
    s.color = color;
  },
  background(id, color) {
    this.els[id].querySelector(".kit-client").style.background = color;
  },
  // A text's advance, height and ascent in a font. The fonts are in before the
  // program starts, so an answer never changes: each is kept (the windows
  // measure the same captions again and again), and the canvas takes a font
  // only when it changes, which costs the browser a parse of the font.
  measured: new Map(),
  measure(css, text) {
    const key = css + "\n" + text;
    let m = this.measured.get(key);
    if (m) return m;
    const c = this.measureCanvas;
    if (this.measureFont !== css) {
      c.font = css;
      this.measureFont = css;
    }
    const t = c.measureText(text);
    m = [Math.round(t.width), Math.round(t.fontBoundingBoxAscent + t.fontBoundingBoxDescent), Math.round(t.fontBoundingBoxAscent)];
    if (text.length <= 64) this.measured.set(key, m);
    return m;
  },
  screen() {
    return [Math.floor(document.documentElement.clientWidth / this.scale),
      Math.floor(document.documentElement.clientHeight / this.scale)];
  },

  // ---- windows ----
  show(id, on) {
    const el = this.els[id];
    el.hidden = !on;
    // For the start-up benchmark: when the first window stood on the page.
    if (on && !this.firstShown) {
      // The page's loading sign goes in the task that shows the first window, so
      // that no frame shows both.
      const sign = document.getElementById("kit-loading");
      if (sign) sign.remove();
      this.firstShown = performance.mark("kit-first-window");
      // After the frame that paints it.
      if (this.later) requestAnimationFrame(() => setTimeout(() => this.buildLater()));
    }
    if (on) {
      if (id === kMainWindowElement) this.fitScale();
      if (el.kitViewport && el.kitViewport !== this.viewport()) this.keepInView(el);
      el.kitViewport = this.viewport();
      this.raise(id, false);
    } else {
      if (this.active === id) this.active = 0;
      const back = this.backOnHide[id];
      delete this.backOnHide[id];
      if (back) this.giveBack(back);
    }
  },
  readerName(id, name) {
    if (name) this.els[id].setAttribute("aria-label", name);
    else this.els[id].removeAttribute("aria-label");
  },
  raise(id, byPlayer) {
    if (this.modal.length && this.modal[this.modal.length - 1] !== id && byPlayer) return;
    const el = this.els[id];
    el.style.zIndex = ++this.top;
    if (this.active !== id) {
      if (this.active && this.els[this.active]) this.els[this.active].classList.remove("kit-active");
      this.active = id;
      el.classList.add("kit-active");
      this.post(kEventActivate, id);
    }
  },
  tabOrder(ids) {
    // The window's own order, which Tab follows (key); to the browser they are
    // simply focusable, as a positive tab index would reorder the whole page.
    ids.forEach((id, i) => {
      this.els[id].tabIndex = 0;
      this.els[id].dataset.tab = i + 1;
    });
  },
  focus(id) {
    if (this.els[id]) this.els[id].focus({ preventScroll: true });
  },
  focusedIn(id) {
    const f = document.activeElement;
    return f && f !== this.els[id] && this.els[id].contains(f) && f.dataset.kit ? +f.dataset.kit : 0;
  },
  isFocused(id) {
    return document.activeElement === this.els[id];
  },
  // A modal window: what stands behind it is inert (no press, no focus, not
  // reached by assistive technology); when it ends, the window and the element
  // that had the focus before it have it again.
  beginModal(id) {
    this.leaveBar();
    this.modal.push(id);
    this.returns.push({ active: this.active, focus: document.activeElement });
    this.els[id].setAttribute("aria-modal", "true");
    this.shieldBelowTop();
    this.inertBehind(this.els[id]);
  },
  endModal(id) {
    const at = this.modal.indexOf(id);
    const back = at < 0 ? null : this.returns.splice(at, 1)[0];
    this.modal = this.modal.filter((m) => m !== id);
    this.els[id].removeAttribute("aria-modal");
    this.shield.hidden = this.modal.length === 0;
    if (this.modal.length) this.shield.style.zIndex = +this.els[this.modal[this.modal.length - 1]].style.zIndex - 1;
    this.inertBehind(this.box ? this.box.el : this.modal.length ? this.els[this.modal[this.modal.length - 1]] : null);
    // Once the window is hidden (show), which first notes the control it had focused.
    if (back && !this.els[id].hidden) this.backOnHide[id] = back;
    else if (back) this.giveBack(back);
  },
  backOnHide: {},
  returns: [], // per modal window: the active window and the focus before it
  inertBehind(top) {
    for (const el of this.desk.children) {
      if (el === this.shield) continue;
      if (top && el !== top) el.setAttribute("inert", "");
      else el.removeAttribute("inert");
    }
  },
  behindModal(el) {
    const top = this.box ? this.box.el : this.modal.length ? this.els[this.modal[this.modal.length - 1]] : null;
    return !!top && !top.contains(el);
  },
  giveBack({ active, focus }) {
    if (active && this.els[active] && !this.els[active].hidden) this.raise(active, false);
    const win = this.els[this.active];
    if (focus && focus.isConnected && focus !== document.body && !focus.closest("[hidden]") && !this.behindModal(focus)) {
      focus.focus({ preventScroll: true });
    } else if (win && !win.hidden) {
      win.focus({ preventScroll: true });
    }
  },
  // Enter and Escape go to the program for the active window, which presses its
  // buttons; Tab moves within the window only.
  // The error box keeps the keys and the focus while it is open.
  key(e) {
    if (this.menuKey(e)) {
      e.preventDefault();
      e.stopPropagation();
      return;
    }
    if (this.box) {
      if (e.key !== "Enter" && e.key !== "Escape" && e.key !== "Tab") return;
      e.preventDefault();
      e.stopPropagation();
      return e.key === "Tab" ? this.box.ok.focus() : this.box.onkey(e.key);
    }
    const win = this.modal.length ? this.modal[this.modal.length - 1] : this.active;
    if (!win || !this.els[win] || this.els[win].hidden) return;
    if (e.key === "Enter" || e.key === "Escape") {
      e.preventDefault();
      e.stopPropagation();
      this.post(kEventKey, win, e.key === "Enter" ? kKeyEnter : kKeyEscape, this.focusedIn(win));
    } else if (e.key === "Tab") {
      const el = this.els[win];
      const order = [...el.querySelectorAll("[data-tab]")].filter((c) => !c.hidden).sort((p, q) => p.dataset.tab - q.dataset.tab);
      if (!order.length) return;
      e.preventDefault();
      const at = order.indexOf(document.activeElement);
      const next = at < 0 ? 0 : (at + (e.shiftKey ? order.length - 1 : 1)) % order.length;
      order[next].focus();
    }
  },

  // The copy of the board the window keeps and shows, at its place in the client
  // area. Its canvas's backing store is in device pixels, each bitmap pixel
  // scaled up to them by nearest neighbour, so the cells stay sharp at any
  // device pixel ratio; a change of ratio (a zoom, another screen) draws it anew
  // from the bitmap's own pixels (kitSource). At a ratio of 1 the shown canvas
  // holds them itself, and a paint is a single copy.
  draw(id, x, y, rows, stride, sx, w, h) {
    const canvas = this.els[id].querySelector(".kit-kept");
    canvas.style.left = x + "px";
    canvas.style.top = y + "px";
    canvas.hidden = false;
    if (!this.watchingRatio) this.watchRatio();
    // The rows as they lie in the program's memory; only their shown columns are copied.
    const put = (target) => w > 0 && h > 0 && target.getContext("2d").putImageData(new ImageData(rows, stride, h), -sx, 0, sx, 0, w, h);
    if (this.ratio() === 1) {
      canvas.kitSource = canvas;
      this.size(canvas, w, h, 1);
      put(canvas);
      return;
    }
    if (!canvas.kitSource || canvas.kitSource === canvas) canvas.kitSource = document.createElement("canvas");
    this.size(canvas.kitSource, w, h);
    put(canvas.kitSource);
    this.paintKept(canvas);
  },
  // Device pixels for each of the program's pixels.
  ratio() {
    return (window.devicePixelRatio || 1) * this.scale;
  },
  // A canvas's backing store of w by h (set only when it changes: setting it
  // clears and reallocates it); its box as large as that on the screen, so that
  // each backing pixel covers one device pixel.
  size(canvas, w, h, ratio) {
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    if (ratio) {
      canvas.style.width = w / ratio + "px";
      canvas.style.height = h / ratio + "px";
    }
  },
  paintKept(canvas) {
    const ratio = this.ratio();
    if (canvas.kitSource === canvas) {
      if (ratio === 1) return;
      // The bitmap's pixels move out before the shown canvas takes another size.
      const source = document.createElement("canvas");
      this.size(source, canvas.width, canvas.height);
      source.getContext("2d").drawImage(canvas, 0, 0);
      canvas.kitSource = source;
    }
    const source = canvas.kitSource;
    const w = Math.round(source.width * ratio), h = Math.round(source.height * ratio);
    this.size(canvas, w, h, ratio);
    if (w === 0 || h === 0) return;
    const g = canvas.getContext("2d");
    if (ratio < 1) {
      // Shrunk (a zoom below 100 %), each device pixel takes the bitmap pixel
      // under its middle: Firefox blends neighbours when drawImage shrinks a
      // picture, smoothing off or not.
      const from = source.getContext("2d").getImageData(0, 0, source.width, source.height).data;
      const to = g.createImageData(w, h);
      const out = new Uint32Array(to.data.buffer), inp = new Uint32Array(from.buffer, from.byteOffset, from.length >> 2);
      const sx = Array.from({ length: w }, (_, x) => Math.min(Math.floor((x + 0.5) / ratio), source.width - 1));
      for (let y = 0; y < h; y++) {
        const row = Math.min(Math.floor((y + 0.5) / ratio), source.height - 1) * source.width;
        for (let x = 0; x < w; x++) out[y * w + x] = inp[row + sx[x]];
      }
      g.putImageData(to, 0, 0);
      return;
    }
    g.imageSmoothingEnabled = false;
    g.drawImage(source, 0, 0, w, h);
    if (ratio === 1) canvas.kitSource = canvas;
  },
  watchRatio() {
    this.watchingRatio = true;
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => {
      document.querySelectorAll(".kit-kept").forEach((c) => c.kitSource && this.paintKept(c));
      this.watchRatio();
    }, { once: true });
  },
  // The site publishes its files under names that carry their content's hash
  // (kelmora-saper.png as kelmora-saper.<16 digits>.png) and links its icon
  // from the page: a picture the program names is found there, or by its name.
  published(name) {
    const dot = name.lastIndexOf(".");
    for (const link of document.querySelectorAll("link[href]")) {
      const file = new URL(link.href).pathname.split("/").pop();
      if (file.length === name.length + 17 && file.startsWith(name.slice(0, dot + 1)) && file.endsWith(name.slice(dot)))
        return link.href;
    }
    return name;
  },
  picture(id, name) {
    const el = this.els[id];
    el.innerHTML = "";
    const img = document.createElement("img");
    img.src = this.published(name);
    img.alt = "";
    img.draggable = false;
    el.appendChild(img);
  },
  // A text box of a font on a background: its pixels, RGBA, w by h.
  textPixels(css, text, fg, bg, w, h, ascent) {
    if (!this.textCanvas) this.textCanvas = document.createElement("canvas");
    const c = this.textCanvas;
    if (c.width < w) c.width = w;
    if (c.height < h) c.height = h;
    const g = c.getContext("2d", { willReadFrequently: true });
    g.fillStyle = bg;
    g.fillRect(0, 0, w, h);
    g.font = css;
    g.fillStyle = fg;
    g.textBaseline = "alphabetic";
    g.fillText(text, 0, ascent);
    return g.getImageData(0, 0, w, h).data;
  },

  // ---- menus ----
  menuBar(win) {
    const id = this.menus.length;
    this.menus.push({ bar: this.els[win].querySelector(".kit-menubar"), sub: null });
    return id;
  },
  menuItem() {
    const id = this.menus.length;
    const el = document.createElement("div");
    el.className = "kit-item";
    el.setAttribute("role", "menuitem");
    el.tabIndex = -1;
    el.innerHTML = '<span class="kit-mark" aria-hidden="true"></span><span class="kit-label-text"></span>';
    const item = { el, sub: null, top: false };
    el.addEventListener("click", (e) => {
      e.stopPropagation();
      if (this.behindModal(el)) return;
      if (item.top) {
        this.openMenu === item.sub ? this.leaveBar() : this.showMenu(item);
      } else if (!item.sub && !item.separator) {
        this.leaveBar();
        this.post(kEventMenu, id);
      }
    });
    this.menus.push(item);
    return id;
  },
  attach(parent, id) {
    const p = this.menus[parent];
    const item = this.menus[id];
    if (p.bar) {
      item.top = true;
      item.el.className = "kit-top";
      item.el.setAttribute("role", "menuitem");
      item.el.removeAttribute("aria-checked");
      item.el.setAttribute("aria-haspopup", "menu");
      item.el.setAttribute("aria-expanded", "false");
      p.bar.appendChild(item.el);
    } else {
      if (!p.sub) {
        p.sub = document.createElement("div");
        p.sub.className = "kit-menu";
        p.sub.setAttribute("role", "menu");
        p.sub.id = "kit-menu-" + parent;
        p.sub.hidden = true;
        this.desk.appendChild(p.sub);
        // The menu stands on the desk, above every window; its title owns it.
        if (p.el) {
          p.el.setAttribute("aria-owns", p.sub.id);
          p.el.setAttribute("aria-controls", p.sub.id);
        }
      }
      p.sub.appendChild(item.el);
    }
  },
  menuState(id, caption, checked, radio) {
    const item = this.menus[id];
    item.separator = caption === "-";
    item.el.classList.toggle("kit-separator", item.separator);
    item.el.querySelector(".kit-label-text").textContent = item.separator ? "" : caption;
    item.el.querySelector(".kit-mark").textContent = checked ? (radio ? "•" : "√") : "";
    if (item.separator) {
      item.el.setAttribute("role", "separator");
      item.el.removeAttribute("aria-checked");
      item.el.removeAttribute("tabindex");
    } else if (!item.top) {
      item.el.setAttribute("role", radio ? "menuitemradio" : "menuitemcheckbox");
      item.el.setAttribute("aria-checked", checked ? "true" : "false");
    }
  },
  showMenu(item) {
    this.enterBar();
    this.clearBar();
    if (!item.sub) return;
    const r = item.el.getBoundingClientRect();
    const s = item.sub.style;
    s.left = (r.left + window.scrollX) / this.scale + "px";
    s.top = (r.bottom + window.scrollY) / this.scale + "px";
    s.zIndex = ++this.top + 1000;
    item.sub.hidden = false;
    item.el.classList.add("kit-open");
    item.el.setAttribute("aria-expanded", "true");
    this.openMenu = item.sub;
    this.openTop = item.el;
    item.el.focus({ preventScroll: true });
  },
  closeMenu() {
    if (!this.openMenu) return;
    this.openMenu.hidden = true;
    for (const i of this.openMenu.querySelectorAll(".kit-selected")) i.classList.remove("kit-selected");
    this.openTop.classList.remove("kit-open");
    this.openTop.setAttribute("aria-expanded", "false");
    this.openMenu = null;
  },
  // The menus take the focus while they are used (the selected title or item
  // has it, so a screen reader speaks it), and give it back when they are left.
  enterBar() {
    const f = document.activeElement;
    if (!this.beforeBar) this.beforeBar = f && f !== document.body && !f.closest(".kit-menubar, .kit-menu") ? f : null;
  },
  select(el) {
    el.classList.add("kit-selected");
    el.focus({ preventScroll: true });
  },

  // The menu bar by the keyboard, as on the desktop: F10, or Alt pressed and
  // released alone, selects the first title of the active window's bar; Left and
  // Right go along the titles; Down or Enter opens a title's menu with its first
  // item selected; Up and Down go through its items, Enter chooses one; Escape
  // closes the menu, then leaves the bar. A menu opened by a press takes the same keys.
  barOf() {
    if (this.modal.length || this.box || !this.els[this.active]) return null;
    const bar = this.els[this.active].querySelector(".kit-menubar");
    return bar && !bar.hidden && bar.firstElementChild ? bar : null;
  },
  toggleBar() {
    if (this.barTop || this.openMenu) {
      this.leaveBar();
      return true;
    }
    const bar = this.barOf();
    if (bar) this.selectTop(bar.firstElementChild);
    return !!bar;
  },
  selectTop(el) {
    this.enterBar();
    this.clearBar();
    this.barTop = el;
    this.select(el);
  },
  clearBar() {
    this.closeMenu();
    if (this.barTop) this.barTop.classList.remove("kit-selected");
    this.barTop = null;
  },
  leaveBar() {
    this.clearBar();
    const back = this.beforeBar;
    this.beforeBar = null;
    const f = document.activeElement;
    if (f && f.closest(".kit-menubar, .kit-menu")) {
      const win = this.els[this.active];
      if (back && back.isConnected && !back.closest("[hidden]")) back.focus({ preventScroll: true });
      else if (win && !win.hidden) win.focus({ preventScroll: true });
      else f.blur();
    }
  },
  openTitle(el) {
    const item = this.menus.find((m) => m && m.el === el);
    this.showMenu(item);
    if (!this.openMenu) return this.selectTop(el);
    const first = [...this.openMenu.children].find((i) => !i.classList.contains("kit-separator"));
    if (first) this.select(first);
  },
  menuKey(e) {
    this.altAlone = e.key === "Alt" && !e.repeat;
    if (e.key === "F10" && !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey) return this.toggleBar();
    const top = this.openMenu ? this.openTop : this.barTop;
    if (!top || e.key === "Alt") return false;
    const titles = [...top.parentElement.children];
    const step = (list, at, by) => list[(list.indexOf(at) + by + list.length) % list.length];
    const along = e.key === "ArrowRight" ? 1 : e.key === "ArrowLeft" ? -1 : 0;
    if (!this.openMenu) {
      if (along) this.selectTop(step(titles, top, along));
      else if (e.key === "ArrowDown" || e.key === "Enter") this.openTitle(top);
      else if (e.key === "Escape") this.leaveBar();
      return true;
    }
    const items = [...this.openMenu.children].filter((i) => !i.classList.contains("kit-separator"));
    const at = this.openMenu.querySelector(".kit-selected");
    const down = e.key === "ArrowDown" ? 1 : e.key === "ArrowUp" ? -1 : 0;
    if (down && items.length) {
      const next = at ? step(items, at, down) : items[down > 0 ? 0 : items.length - 1];
      if (at) at.classList.remove("kit-selected");
      this.select(next);
    } else if (along) {
      this.openTitle(step(titles, top, along));
    } else if (e.key === "Enter") {
      if (at) at.click();
    } else if (e.key === "Escape") {
      this.selectTop(top);
    }
    return true;
  },

  // ---- timers ----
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

  // ---- the error box ----
  errorBox(caption, text, copy) {
    const el = this.frame("kit-window kit-box kit-active", "alertdialog",
      '<div class="kit-box-body"><div class="kit-stop" aria-hidden="true"></div><div class="kit-box-text"></div></div><div class="kit-box-buttons"><button type="button" class="kit-button">OK</button></div>');
    el.setAttribute("aria-label", caption);
    el.setAttribute("aria-modal", "true");
    el.querySelector(".kit-title").textContent = caption;
    const message = el.querySelector(".kit-box-text");
    message.textContent = text;
    message.id = "kit-message"; // one box is open at a time
    el.setAttribute("aria-describedby", message.id);
    const ok = el.querySelector("button");
    // Ctrl+C copies the caption and the whole message unless a part of it is
    // selected; the page's copy goes to the focused element or the body, so it
    // is taken on the document while the box is open.
    const copied = (e) => {
      if (String(window.getSelection())) return;
      e.clipboardData.setData("text/plain", copy);
      e.preventDefault();
    };
    document.addEventListener("copy", copied, true);
    const close = () => {
      document.removeEventListener("copy", copied, true);
      el.remove();
      this.box = null;
      this.post(kEventBoxClosed, 0);
    };
    ok.addEventListener("click", close);
    this.box = { el, ok, onkey: (k) => k && close(), back: { active: this.active, focus: document.activeElement } };
    this.boxBack = this.box.back;
    this.desk.appendChild(el);
    this.shieldBelowTop();
    this.inertBehind(el);
    el.style.zIndex = ++this.top;
    const [vw, vh] = this.screen();
    el.style.left = Math.max((vw - el.offsetWidth) >> 1, 0) + "px";
    el.style.top = Math.max((vh - el.offsetHeight) >> 1, 0) + "px";
    ok.focus();
  },
  // The window and the control that had the focus before the box have it again.
  boxDone(previous) {
    this.shield.hidden = this.modal.length === 0;
    this.inertBehind(this.modal.length ? this.els[this.modal[this.modal.length - 1]] : null);
    const back = this.boxBack;
    this.boxBack = null;
    if (previous && this.els[previous]) this.giveBack({ active: back && back.active, focus: this.els[previous] });
    else if (back) this.giveBack(back);
  },
};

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
