// What the player does on the page, as the program hears it: presses on a
// window's client area, a caption dragged, and the keys.
Object.assign(KIT, {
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
      const { left = 0, top = 0 } = el.kitBox || {};
      drag = { id: e.pointerId, dx: e.clientX / this.scale - left, dy: e.clientY / this.scale - top };
    });
    caption.addEventListener("pointermove", (e) => {
      if (!drag || drag.id !== e.pointerId) return;
      const [vw, vh] = this.screen();
      const x = Math.min(Math.max(Math.round(e.clientX / this.scale - drag.dx), 40 - this.unscaled(el.offsetWidth)), vw - 40);
      const y = Math.min(Math.max(Math.round(e.clientY / this.scale - drag.dy), 0), Math.max(vh - this.unscaled(caption.offsetHeight), 0));
      this.lay(el, { left: x, top: y });
    });
    const end = (e) => {
      if (!drag || drag.id !== e.pointerId) return;
      drag = null;
      el.kitCentred = false;
      el.kitPlaced = [(el.kitBox || {}).left || 0, (el.kitBox || {}).top || 0];
      this.post(kEventMoved, +el.dataset.kit, ...el.kitPlaced);
    };
    caption.addEventListener("pointerup", end);
    caption.addEventListener("pointercancel", end);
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
});
