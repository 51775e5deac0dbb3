// The three engines the site is tested in, started headless: Blink (Debian's
// Chromium) and Gecko (Debian's Firefox ESR) through puppeteer-core, WebKit
// (Debian's WebKitGTK MiniBrowser) through its WebDriver (webkit.mjs).
import { mkdirSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { launchWebKit } from "./webkit.mjs";

const asRoot = process.getuid?.() === 0;

export const engines = (process.env.KELMORA_BROWSERS || "chromium firefox webkit").split(/\s+/).filter(Boolean);

// coarse: the browser's pointer is a finger's, as on a touch screen (Firefox
// takes it from a setting; Chromium's pages from a mobile viewport with touch).
// fonts: the player's text sizes, { standard, minimum } in pixels, as the
// browser's own preferences (Chromium's profile, Firefox's settings for the
// page's Cyrillic script).
export function launch(name, { coarse = false, fonts = null } = {}) {
  switch (name) {
    case "chromium": {
      let userDataDir;
      if (fonts) {
        userDataDir = mkdtempSync(join(tmpdir(), "kelmora-chromium-"));
        mkdirSync(join(userDataDir, "Default"));
        writeFileSync(join(userDataDir, "Default", "Preferences"), JSON.stringify({
          webkit: { webprefs: { default_font_size: fonts.standard, minimum_font_size: fonts.minimum } } }));
      }
      return puppeteer.launch({ browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, userDataDir,
        args: [...(asRoot ? ["--no-sandbox"] : []), "--disable-gpu", "--disable-background-networking",
          "--disable-component-update", "--no-first-run"] });
    }
    case "firefox":
      return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
        extraPrefsFirefox: {
          ...(coarse ? { "ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1 } : {}),
          ...(fonts ? { "font.size.variable.x-cyrillic": fonts.standard, "font.minimum-size.x-cyrillic": fonts.minimum } : {}),
        } });
    case "webkit":
      return launchWebKit();
  }
  throw new Error(`no browser "${name}" (chromium, firefox, webkit)`);
}
