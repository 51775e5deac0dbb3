// The page's windows: shown and hidden, raised and active, their tab order, and
// the modal ones with the inert page behind them.
Object.assign(KIT, {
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
      dispatchEvent(new Event("kit-first-window"));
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
});
