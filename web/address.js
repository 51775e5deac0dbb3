// Opened without its trailing slash (/games/saper for /games/saper/), every
// relative address of the page would point one folder up: the page stops
// loading there and goes to its address with the slash, before it asks for
// any file.
if (/^https?:$/.test(location.protocol) && !location.pathname.endsWith("/") && !/\.[^/]*$/.test(location.pathname)) {
  stop();
  location.replace(location.pathname + "/" + location.search + location.hash);
}
