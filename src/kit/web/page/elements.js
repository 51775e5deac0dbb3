// The page's side of the web face: the elements behind the layer's controls and
// windows, and the queue of the page's events. The program takes the events one
// at a time from its own loops (face.h), so a handler that opens a modal window
// runs that window's loop inside itself, as on the desktop.
//
// This part holds the page's state and makes, places and fills the elements;
// the parts after it (the list in cmake/web.cmake) add the rest to KIT.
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
  // The windows are shown at the player's text size: the browser's default font
  // size over the usual 16 pixels scales them as a zoom would (32 is twice the
  // size), and they grow until their smallest text reaches the browser's
  // minimum font size, which would otherwise enlarge the text alone inside
  // controls of the program's sizes. On a touch screen (a coarse pointer) they
  // are shown at least at the largest whole scale at which the main window fits
  // the viewport, as a desktop's display scaling does.
  textScale() {
    const standard = parseFloat(getComputedStyle(document.documentElement).fontSize);
    const least = this.minimumFont / this.smallestText;
    return Math.max(standard > 0 ? Math.max(standard / 16, 0.5) : 1, Math.ceil(least * 4) / 4);
  },
  // The size the browser draws a text of one pixel at: its minimum font size,
  // which Firefox leaves out of the computed style. From widths, which are
  // proportional to the size a text is drawn at.
  measureMinimumFont() {
    const probe = document.createElement("span");
    probe.style.cssText = "position:absolute;visibility:hidden;white-space:pre;font:100px 'Liberation Sans'";
    probe.textContent = "ЖЖЖЖЖЖЖЖЖЖ";
    document.body.appendChild(probe);
    const full = probe.getBoundingClientRect().width;
    probe.style.fontSize = "1px";
    const least = probe.getBoundingClientRect().width;
    probe.remove();
    return full > 0 ? (least / full) * 100 : 0;
  },
  minimumFont: 0,
  smallestText: 11, // the desk's own text; a smaller font set on a control lowers it
  fitScale() {
    const main = this.els[kMainWindowElement];
    let scale = this.textScale();
    if (main && !main.hidden && matchMedia("(pointer: coarse)").matches) {
      const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
      scale = Math.max(scale, 1, Math.floor(Math.min(vw / this.unscaled(main.offsetWidth), vh / this.unscaled(main.offsetHeight))));
    }
    if (scale !== this.scale) {
      this.scale = scale;
      this.rescale();
    }
    this.keepAllInView();
  },
  // Every length of the windows is laid out at the scale, in the page's own
  // pixels, rather than the windows being magnified: a text is then drawn at
  // its scaled size, which the minimum font size leaves alone. The program's
  // places and sizes are kept (kitBox, kitFont) and laid out again when the
  // scale changes; the style sheet scales its own lengths by --kit-s.
  px(n) {
    return n * this.scale + "px";
  },
  unscaled(n) {
    return Math.round(n / this.scale);
  },
  lay(el, box) {
    el.kitBox = Object.assign(el.kitBox || {}, box);
    for (const k in box) el.style[k] = this.px(box[k]);
    this.laid.add(el);
  },
  laid: new Set(),
  scaledFont(css) {
    return css.replace(/(\d+(?:\.\d+)?)px/, (_, n) => n * this.scale + "px");
  },
  rescale() {
    document.documentElement.style.setProperty("--kit-s", this.scale);
    for (const el of this.laid) {
      for (const k in el.kitBox) el.style[k] = this.px(el.kitBox[k]);
      if (el.kitFont) el.style.font = this.scaledFont(el.kitFont);
    }
    document.querySelectorAll(".kit-kept").forEach((c) => c.kitSource && this.paintKept(c));
    if (this.box) this.centreBox();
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
    this.minimumFont = this.measureMinimumFont();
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

  place(id, x, y, w, h) {
    const el = this.els[id];
    this.lay(el, { left: x, top: y, width: w, height: h });
    // An edit box's one line fills it inside its border, the text in its middle.
    if (el.classList.contains("kit-edit")) this.lay(el, { lineHeight: Math.max(h - 2, 0) });
  },
  clientSize(id, w, h, menu) {
    const el = this.els[id];
    const client = el.querySelector(".kit-client");
    this.lay(client, { width: w, height: h });
    el.querySelector(".kit-menubar").hidden = !menu;
    // The main window's new size may take another scale; a hidden one takes its
    // scale when it shows, without laying the page out before that.
    if (id === kMainWindowElement && !el.hidden) this.fitScale();
  },
  move(id, x, y) {
    this.lay(this.els[id], { left: x, top: y });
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
    const w = this.unscaled(el.offsetWidth), h = this.unscaled(el.offsetHeight);
    const { left, top } = el.kitBox || { left: 0, top: 0 };
    const [px, py] = el.kitPlaced || [left, top];  // where it was last put
    // Centred as the program centres it, by the size it gives the window.
    const [cw, ch] = el.kitCentred || [];
    const x = el.kitCentred ? Math.max((vw - cw) >> 1, 0) : Math.min(Math.max(px, 0), Math.max(vw - w, 0));
    const y = el.kitCentred ? Math.max((vh - ch) >> 1, 0) : Math.min(Math.max(py, 0), Math.max(vh - h, 0));
    if (x === left && y === top) return;
    this.lay(el, { left: x, top: y });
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
    const el = this.els[id];
    el.kitFont = css;
    el.style.font = this.scaledFont(css);
    el.style.color = color;
    this.laid.add(el);
    const size = parseFloat((css.match(/(\d+(?:\.\d+)?)px/) || [])[1]);
    if (size > 0 && size < this.smallestText) {
      this.smallestText = size;
      this.fitScale();
    }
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
  readerName(id, name) {
    if (name) this.els[id].setAttribute("aria-label", name);
    else this.els[id].removeAttribute("aria-label");
  },
  // A window's text for a screen reader, read as it opens: the elements named.
  describe(id, ids) {
    for (const i of ids) this.els[i].id = "kit-" + i;
    if (ids.length) this.els[id].setAttribute("aria-describedby", ids.map((i) => "kit-" + i).join(" "));
    else this.els[id].removeAttribute("aria-describedby");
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
};
