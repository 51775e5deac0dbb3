// The error box: the stop icon, the caption, the text and one OK button, modal
// over the whole page.
Object.assign(KIT, {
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
      this.laid.delete(el);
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
    this.centreBox();
    ok.focus();
  },
  centreBox() {
    const el = this.box.el;
    const [vw, vh] = this.screen();
    this.lay(el, { left: Math.max((vw - this.unscaled(el.offsetWidth)) >> 1, 0),
      top: Math.max((vh - this.unscaled(el.offsetHeight)) >> 1, 0) });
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
});
