// The site served as a static host serves it, on the loopback only (the README
// tells a player the same), for the browser tests and the benchmarks.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { brotliCompressSync, gzipSync } from "node:zlib";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".css": "text/css", ".png": "image/png", ".woff2": "font/woff2", ".webmanifest": "application/manifest+json" };

// Where the automation cannot read the page's console (WebKit's), the tests
// serve each page they show with this script first: it keeps every error the page
// reports, every file that fails to load and everything the security policy
// blocks in window.kitSeen.
const watcher = `window.kitSeen = [];
const note = (text) => window.kitSeen.push(String(text));
const consoleError = console.error.bind(console);
console.error = (...a) => { note(a.join(" ")); consoleError(...a); };
addEventListener("error", (e) => note(e.message || "failed to load " + (e.target.src || e.target.href)), true);
addEventListener("unhandledrejection", (e) => note("unhandled rejection: " + e.reason));
document.addEventListener("securitypolicyviolation",
  (e) => note("blocked by the security policy: " + e.violatedDirective + " " + e.blockedURI));
`;

// Serves the folder at a free port of 127.0.0.1; paths never leave the folder.
// site: the folder, or a function that names it at each request (a host that
// switches to a newly published build at once).
// routes: answers of the tests' own to POSTs at /kit/NAME (the body as text in,
// text out); watch: the pages carry the watcher above; sent: content types
// that differ from a usual host's, by extension; compress: texts and code go in
// brotli or gzip where the browser takes them, as a usual host sends them;
// fault(path): what a failing network or host does to that file's answer, asked
// at each request: "close" (the connection closed with no answer), a status (an
// error answer), "half" (the first half of the file, as if it were all of it),
// "stall" (the headers and the first 1000 bytes, then nothing), "hang" (no
// answer at all), { delay: ms } (the answer, that much later), { status } (the
// whole file under that status, as a host that answers 206 to no range); or nothing.
// headers: sent with every answer (a host's own security policy).
// extra: texts the tests serve beside the site, by path (JavaScript).
// under: a folder of the host's the site stands in ("/games/saper"); its bare
// name, with no slash, is answered with the page, as some hosts answer it.
export function serve(site, { routes = {}, watch = false, sent = {}, compress = false, fault, extra = {}, under = "",
  headers: always = {} } = {}) {
  const typeOf = { ...types, ...sent };
  const server = createServer(async (req, res) => {
    let path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    // The tests' own files stand at the host's root.
    if (under && path !== "/kit-watch.js" && extra[path] === undefined) {
      if (path !== under && !path.startsWith(under + "/")) {
        res.writeHead(404);
        return res.end();
      }
      path = path.slice(under.length) || "/";
    }
    const route = req.method === "POST" && path.startsWith("/kit/") && routes[path.slice(5)];
    if (route) {
      let body = "";
      for await (const part of req) body += part;
      try {
        const answer = await route(body);
        res.writeHead(200, { "content-type": "text/plain; charset=utf-8" });
        res.end(answer == null ? "" : String(answer));
      } catch (e) {
        res.writeHead(500, { "content-type": "text/plain; charset=utf-8" });
        res.end(String(e?.stack || e));
      }
      return;
    }
    if (extra[path] !== undefined) {
      res.writeHead(200, { "content-type": types[".js"] });
      res.end(extra[path]);
      return;
    }
    if (watch && path === "/kit-watch.js") {
      res.writeHead(200, { "content-type": types[".js"] });
      res.end(watcher);
      return;
    }
    const broken = fault?.(path);
    if (broken === "close") return req.socket.destroy();
    if (broken === "hang") return;
    if (typeof broken === "number") {
      res.writeHead(broken, { "content-type": "text/plain; charset=utf-8" });
      return res.end();
    }
    if (broken?.delay) await new Promise((resolve) => setTimeout(resolve, broken.delay));
    try {
      const file = path === "/" ? "index.html" : path;
      let body = await readFile(join(typeof site === "function" ? site() : site, file));
      // Only a page the browser shows: the service worker keeps the page's own bytes. The bare
      // address is one too, whoever asks for it: the worker keeps the page by its name, and
      // passes on to the host a navigation to the bare address as its own request.
      if (watch && extname(file) === ".html" && (path === "/" || (req.headers["sec-fetch-dest"] ?? "document") === "document"))
        body = body.toString().replace("<head>", '<head>\n<script src="/kit-watch.js"></script>');
      const headers = { ...always, "content-type": typeOf[extname(file)] || "application/octet-stream" };
      const takes = req.headers["accept-encoding"] ?? "";
      if (compress && ![".png", ".woff2"].includes(extname(file)) && /\b(br|gzip)\b/.test(takes)) {
        const brotli = /\bbr\b/.test(takes);
        body = brotli ? brotliCompressSync(body) : gzipSync(body);
        Object.assign(headers, { "content-encoding": brotli ? "br" : "gzip", vary: "accept-encoding" });
      }
      if (broken === "half") body = body.subarray(0, body.length >> 1);
      if (broken === "stall") {
        res.writeHead(200, { ...headers, "content-length": body.length });
        return res.write(body.subarray(0, 1000));
      }
      res.writeHead(broken?.status ?? 200, headers);
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}
