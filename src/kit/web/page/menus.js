// The window's menu bar and its drop-down lists, by the pointer and the keyboard,
// their marks showing the items' own checks.
Object.assign(KIT, {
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
  menuState(id, caption, checked, kind) {
    const radio = kind === kMenuRadio;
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
      item.el.setAttribute("role", radio ? "menuitemradio" : kind === kMenuCheck ? "menuitemcheckbox" : "menuitem");
      if (kind === kMenuPlain) item.el.removeAttribute("aria-checked");
      else item.el.setAttribute("aria-checked", checked ? "true" : "false");
    }
  },
  showMenu(item) {
    this.enterBar();
    this.clearBar();
    if (!item.sub) return;
    const r = item.el.getBoundingClientRect();
    const s = item.sub.style;
    s.left = r.left + window.scrollX + "px";
    s.top = r.bottom + window.scrollY + "px";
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
});
