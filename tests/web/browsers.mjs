// The three engines the site is tested in, started headless: Blink (Debian's
// Chromium) and Gecko (Debian's Firefox ESR) through puppeteer-core, WebKit
// (Debian's WebKitGTK MiniBrowser) through its WebDriver (webkit.mjs).
import puppeteer from "puppeteer-core";
import { launchWebKit } from "./webkit.mjs";

const asRoot = process.getuid?.() === 0;

export const engines = (process.env.KELMORA_BROWSERS || "chromium firefox webkit").split(/\s+/).filter(Boolean);

// coarse: the browser's pointer is a finger's, as on a touch screen (Firefox
// takes it from a setting; Chromium's pages from a mobile viewport with touch).
export function launch(name, { coarse = false } = {}) {
  switch (name) {
    case "chromium":
      return puppeteer.launch({ browser: "chrome", executablePath: "/usr/bin/chromium", headless: true,
        args: [...(asRoot ? ["--no-sandbox"] : []), "--disable-gpu", "--disable-background-networking",
          "--disable-component-update", "--no-first-run"] });
    case "firefox":
      return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
        extraPrefsFirefox: coarse ? { "ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1 } : {} });
    case "webkit":
      return launchWebKit();
  }
  throw new Error(`no browser "${name}" (chromium, firefox, webkit)`);
}
