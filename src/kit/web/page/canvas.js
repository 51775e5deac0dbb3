// The client area's picture: the copies of the program's bitmap, drawn sharp at
// any device pixel ratio, the pictures of the program, and text drawn for it.
Object.assign(KIT, {
  // The copy of the board the window keeps and shows, at its place in the client
  // area. Its canvas's backing store is in device pixels, each bitmap pixel
  // scaled up to them by nearest neighbour, so the cells stay sharp at any
  // device pixel ratio; a change of ratio (a zoom, another screen) draws it anew
  // from the bitmap's own pixels (kitSource). At a ratio of 1 the shown canvas
  // holds them itself, and a paint is a single copy.
  draw(id, x, y, rows, stride, sx, w, h) {
    const canvas = this.els[id].querySelector(".kit-kept");
    this.lay(canvas, { left: x, top: y });
    canvas.hidden = false;
    if (!this.watchingRatio) this.watchRatio();
    // The rows as they lie in the program's memory; only their shown columns are copied.
    const put = (target) => w > 0 && h > 0 && target.getContext("2d").putImageData(new ImageData(rows, stride, h), -sx, 0, sx, 0, w, h);
    if (this.ratio() === 1) {
      canvas.kitSource = canvas;
      this.size(canvas, w, h, true);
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
  // clears and reallocates it); when shown, its box as large as that on the
  // screen, so that each backing pixel covers one device pixel.
  size(canvas, w, h, shown) {
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    if (shown) {
      const dpr = window.devicePixelRatio || 1;
      canvas.style.width = w / dpr + "px";
      canvas.style.height = h / dpr + "px";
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
    this.size(canvas, w, h, true);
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
});
