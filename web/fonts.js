// The Liberation faces the windows are measured in, for every page that runs a
// program of the layer (the game, the test page, the board's benchmark). The
// program's main waits for them (src/kit/web/page/startup.js), so that every label has its right
// width from the first paint.
globalThis.kitFonts = Promise.all([
  ["Liberation Sans", "fonts/LiberationSans-Regular.woff2", "normal"],
  ["Liberation Sans", "fonts/LiberationSans-Bold.woff2", "bold"],
  ["Liberation Mono", "fonts/LiberationMono-Regular.woff2", "normal"],
].map(([family, url, weight]) => {
  const face = new FontFace(family, "url(" + url + ")", { weight });
  document.fonts.add(face);
  // A face that does not load is not the page's error: the windows fall back
  // on the page's own face. Each is settled here, so no rejection goes unseen.
  return face.load().catch(() => {});
}));
