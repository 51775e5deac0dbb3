// The floor page's one paint, once its fonts are in.
Promise.all([
  ["Liberation Sans", "../page/fonts/LiberationSans-Regular.woff2", "normal"],
  ["Liberation Sans", "../page/fonts/LiberationSans-Bold.woff2", "bold"],
  ["Liberation Mono", "../page/fonts/LiberationMono-Regular.woff2", "normal"],
].map(([family, url, weight]) => {
  const face = new FontFace(family, "url(" + url + ")", { weight });
  document.fonts.add(face);
  return face.load();
})).then(() => {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById("window");
  canvas.width = Number(query.get("w")) || 200;
  canvas.height = Number(query.get("h")) || 200;
  const g = canvas.getContext("2d");
  g.fillStyle = "rgb(240,240,240)";
  g.fillRect(0, 0, canvas.width, canvas.height);
  g.font = "11px Liberation Sans";
  g.fillStyle = "#000";
  g.fillText("Новая игра", 8, 20);
  performance.mark("kit-first-window");
});
