// The program's code starts compiling while the page's other files load and
// run (kitCode, which the program is made from: page/startup.js); and the service
// worker keeps the site for the next visits, offline too. It is registered once
// the first window stands, so that its fetching the site does not delay the start.
//
// The code is taken only as the build made it: an answer with an error status,
// one that stops coming or one whose bytes are not the build's is tried again a
// few times, and then the page says, in its own words, that the game could not
// be loaded, why, and offers to try again.
globalThis.kitStart = (() => {
  const url = "kelmora-saper.wasm";
  const pauses = [1000, 2000]; // before the second and the third try
  const silence = 8000; // an answer that brings no byte for this long has stopped
  const failure = (kind, detail) => Object.assign(new Error(kind + (detail ? " " + detail : "")), { kind, detail });

  // The bytes' SHA-256, where the page may compute one (a secure context), and
  // the digits of it that the published name carries.
  const named = url.match(/\.([0-9a-f]{16})\.wasm$/)?.[1];
  const digest = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)),
    (b) => b.toString(16).padStart(2, "0")).join("");
  const canCheck = named && typeof crypto === "object" && crypto.subtle;

  // One answer's body, read to its end for its hash and its pace (an answer that
  // stops coming is given up), while the browser compiles it as it comes: a copy
  // goes to the compiler, which takes only the type application/wasm; another
  // type is compiled from the bytes once they are all in.
  async function compile(answer, stop) {
    if (!answer.ok) throw failure("status", String(answer.status));
    const typed = /^application\/wasm\b/.test(answer.headers.get("content-type") || "");
    const streamed = typed ? WebAssembly.compileStreaming(answer.clone()) : null;
    if (streamed) streamed.catch(() => {});
    const bytes = await readAll(answer, stop);
    if (canCheck && !(await digest(bytes)).startsWith(named)) throw failure("damaged");
    // Bytes that are the build's and still do not compile are refused, not
    // damaged: the host's security policy forbids the page to run its code.
    return (streamed || WebAssembly.compile(bytes)).catch(() => Promise.reject(failure(canCheck ? "refused" : "damaged")));
  }
  async function readAll(answer, stop) {
    const reader = answer.body.getReader();
    const chunks = [];
    let size = 0, heard = performance.now(), watch;
    const stalled = new Promise((_, reject) => {
      watch = setInterval(() => {
        if (performance.now() - heard < silence) return;
        reject(failure("stalled"));
        stop?.abort();
      }, 1000);
    });
    stalled.catch(() => {});
    try {
      for (;;) {
        const part = await Promise.race([reader.read(), stalled]);
        if (part.done) break;
        heard = performance.now();
        chunks.push(part.value);
        size += part.value.length;
      }
    } catch (e) {
      reader.cancel().catch(() => {});
      throw e.kind ? e : failure("offline", e.message);
    } finally {
      clearInterval(watch);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) bytes.set(c, (at += c.length) - c.length);
    return bytes;
  }

  // The code's answer. On a visit the worker serves, the page also reads the
  // worker's kept files itself, and takes whichever answer comes first: one
  // browser's worker took 15 ms more to answer than the page's own read, another
  // answers sooner than the read. The name carries the build's hash, so a file
  // kept under it holds the same bytes. The answer not taken is read to its end
  // and dropped: stopping the worker's answer half-way is an error of the worker's.
  function answer(again) {
    const stop = new AbortController();
    const asked = fetch(url, { signal: stop.signal, cache: again ? "reload" : "default" })
      .catch((e) => Promise.reject(failure("offline", e.message)));
    // A try again takes the host's answer only, past every cache (the worker's
    // too): the kept copy may be the damaged one.
    if (again || !navigator.serviceWorker?.controller || typeof caches !== "object") return asked.then((a) => compile(a, stop));
    return new Promise((resolve, reject) => {
      let taken = false, failed = 0;
      const fail = (error) => ++failed === 2 && reject(error);
      const take = (answer, drop) => {
        if (taken) return drop(answer);
        taken = true;
        compile(answer, stop).then(resolve, reject);
      };
      asked.then((a) => (a.ok ? take(a, (late) => late.arrayBuffer().catch(() => {}))
        : fail(failure("status", String(a.status)))), fail);
      caches.match(url, { ignoreVary: true })
        .then((kept) => (kept ? take(kept, (late) => late.body?.cancel().catch(() => {})) : fail(failure("offline"))),
          fail);
    });
  }

  async function load() {
    if (location.protocol === "file:") {
      // Read from a file, the code comes in only where the browser lets a page
      // fetch its own folder; where it does not, there is nothing to try again.
      return answer(false).catch(() => Promise.reject(failure("file")));
    }
    for (let tried = 0; ; tried++) {
      try {
        return await answer(tried > 0);
      } catch (e) {
        if (tried === pauses.length || e.kind === "refused") throw e;
        await new Promise((resolve) => setTimeout(resolve, pauses[tried]));
      }
    }
  }

  // The page's own word when the game cannot start, in place of its loading sign.
  const reasons = {
    offline: "Нет связи с сайтом игры.",
    stalled: "Сайт игры перестал отвечать.",
    status: "Сайт игры ответил ошибкой",
    damaged: "Файл игры пришёл повреждённым.",
    refused: "Сайт игры не разрешает странице запускать код игры: так велят его правила безопасности.",
  };
  function tell(error) {
    const show = () => {
      document.getElementById("kit-loading")?.remove();
      const box = document.createElement("div");
      box.id = "kit-failure";
      box.setAttribute("role", "alert");
      const line = (tag, text) => box.appendChild(document.createElement(tag)).append(text);
      line("h1", "Не удалось загрузить игру");
      if (error.kind === "file") {
        line("p", "Игру нужно открыть с веб-сервера, а не из файла. Например, в папке проекта:");
        line("code", "python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site");
        line("p", "Затем откройте http://127.0.0.1:8000/");
      } else {
        line("p", error.kind === "status" ? `${reasons.status} (${error.detail}).` : reasons[error.kind] || reasons.offline);
      }
      // Trying again cannot help where the game is opened from a file, or the
      // host's own rules forbid its code.
      if (error.kind !== "file" && error.kind !== "refused") {
        const again = box.appendChild(document.createElement("button"));
        again.type = "button";
        again.textContent = "Попробовать снова";
        again.addEventListener("click", () => location.reload());
      }
      document.body.appendChild(box);
      box.querySelector("button")?.focus();
    };
    if (document.body) show();
    else addEventListener("DOMContentLoaded", show);
  }

  // Once the first window stands (page/windows.js says so): the worker's install
  // then takes nothing from the start, and finds the files the page fetched in
  // the browser's cache.
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    addEventListener("kit-first-window", () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {}), { once: true });
  // A browser that cannot compile as the code comes leaves the loading to the runtime.
  if (typeof WebAssembly !== "object" || typeof WebAssembly.compileStreaming !== "function") return { tell };
  const module = load();
  module.catch(() => {}); // told by page/startup.js, which waits for it
  return { url, module, tell, checked: !!canCheck };
})();
