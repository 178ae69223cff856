// make test-web: the web build played by touch in headless Chromium at a phone's viewport.
// From the splash through the consent question and the welcome gift to the menu; level 1 won
// and level 4 lost; the page reloaded and the progress found kept; the settings opened and
// closed with the back key (Escape and the browser's back); a second visit with the network off.
// Each step leaves a screenshot in docs/screens/web-*.png. It prints the download size, the
// time to the first frame and a level's frame times against their goals; those figures depend
// on the machine's load, so only the steps of play fail the test.
//
// Usage: node tools/web/test-web.mjs SITE_DIR   (Chromium from $CHROMIUM or `command -v chromium`)
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const query = process.env.FP_WEB_QUERY || '';
const screens = path.join(root, 'docs/screens');
const goals = { downloadMB: 8, firstFrameS: 3, medianFrameMs: 16.7 };
// Headless Chromium draws at 60 Hz: a frame on time is one vsync period apart from the last, which
// the page's clock (coarsened to 0.1 ms) reads as 16.6 to 16.8 ms.
const kClockJitterMs = 0.2;
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// The static server on a free port.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, 'serve.py'), site, '127.0.0.1', '0'],
                         { env: { ...process.env, FP_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve({ server, url: m[0] });
    });
  });
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const percentile = (values, p) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : NaN;
};

class Game {
  constructor(page) { this.page = page; }

  state() { return this.page.evaluate(() => JSON.parse(Module.ccall('fp_web_state', 'string', [], []))); }

  // Polls the game's state until `test` holds; throws with the last state after `seconds`.
  async until(what, test, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    let s = null;
    while (Date.now() < end) {
      s = await this.page.evaluate(() => (window.Module && Module.calledRun && Module._fp_web_state)
        ? JSON.parse(Module.ccall('fp_web_state', 'string', [], [])) : null).catch(() => null);
      if (s && test(s)) return s;
      await sleep(100);
    }
    throw new Error(`${what}: not seen within ${seconds} s; last state: scene ${s && s.scene}, ` +
                    `pages ${s && JSON.stringify(s.pages)}, pop-ups ${s && JSON.stringify(s.popups)}`);
  }

  // Waits `seconds` of game time (the game's clock follows the page's frames).
  async wait(seconds) {
    const start = (await this.state()).seconds;
    await this.until(`${seconds} s of play`, (s) => s.seconds >= start + seconds, seconds * 10 + 10);
  }

  // A finger's tap on an object, where the script's `press` would press it.
  async tap(objectPath) {
    const c = await this.page.evaluate((p) => Module.ccall('fp_web_centre', 'string', ['string'], [p]), objectPath);
    if (c.startsWith('error')) throw new Error(`tap ${objectPath}: ${c}`);
    const [x, y] = c.split(' ').map(Number);
    const r = await this.page.evaluate(() => {
      const b = Module.canvas.getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    if (process.env.FP_WEB_LOG) console.log(`     tap ${objectPath}: design ${x} ${y}`);
    await this.page.touchscreen.tap(r.left + (x / 1080) * r.width, r.top + (y / 1920) * r.height);
  }

  // A script of the solver's kept form: "wait S; press PATH; ...".
  async play(script) {
    for (const step of script.split(';').map((s) => s.trim()).filter(Boolean)) {
      const [verb, arg] = [step.slice(0, step.indexOf(' ')), step.slice(step.indexOf(' ') + 1)];
      if (verb === 'wait') await this.wait(Number(arg));
      else if (verb === 'press') await this.tap(arg);
      else throw new Error(`unknown step '${step}'`);
    }
  }

  async shot(name) {
    const file = path.join(screens, `web-${name}.png`);
    // At the page's CSS size: the phone's frame as a person sees it, letterbox included.
    await this.page.screenshot({ path: file, clip: { x: 0, y: 0, width: phone.width, height: phone.height,
                                                       scale: 1 / phone.deviceScaleFactor } });
    console.log(`     screenshot ${path.relative(root, file)}`);
  }

  // Until the store's last write has reached IndexedDB.
  async stored(after) {
    const end = Date.now() + 15000;
    while (Date.now() < end) {
      const s = await this.page.evaluate(() => Module.fpStorage && { ...Module.fpStorage });
      if (s && s.persistent && s.synced > after && !s.syncing) return s;
      await sleep(100);
    }
    throw new Error('the store did not reach IndexedDB within 15 s');
  }

  syncs() { return this.page.evaluate(() => (Module.fpStorage ? Module.fpStorage.synced : 0)); }

  frames() { return this.page.evaluate(() => Module.fpFrames.slice()); }
}

function launch(userDataDir) {
  return puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
}

async function open(browser, url) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 ' +
                       '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36' });
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  page.on('console', (m) => {
    const t = m.text();
    if (process.env.FP_WEB_LOG || /\[[WE]\]|error|storage/i.test(t)) console.log(`     page: ${t}`);
  });
  if (url) await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function main() {
  mkdirSync(screens, { recursive: true });
  const { server, url } = await serve();
  const profile = mkdtempSync(path.join(tmpdir(), 'frostpin-web-'));
  const privateProfile = mkdtempSync(path.join(tmpdir(), 'frostpin-web-private-'));
  const browser = await launch(profile);
  const figures = {};
  try {
    // --- first visit: splash, consent, gift, menu ---------------------------------------------
    let page = await open(browser, url + query);
    let game = new Game(page);
    await page.waitForFunction(() => window.Module && Module.fpFirstFrame, { timeout: 60000 });
    figures.firstFrameS = (await page.evaluate(() => Module.fpFirstFrame)) / 1000;
    const bytes = await page.evaluate(() => {
      const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return all.reduce((n, e) => n + (e.transferSize || 0), 0);
    });
    figures.downloadMB = bytes / 1e6;
    await game.until('the splash', (s) => s.scene === 'Splash');
    await game.shot('splash');
    let s = await game.until('the consent question', (st) => st.popups.includes('AdConsentPage'));
    await game.wait(0.6);  // it slides in
    await game.shot('consent');
    await game.tap('AdConsentPage/PopUp/Decline');
    await game.until('the welcome gift alone', (st) => !st.popups.includes('AdConsentPage') && st.popups.includes('WelcomeGiftPage'));
    await game.wait(0.3);
    await game.shot('gift');
    await game.tap('WelcomeGiftPage/PopUp/ClaimBtn');
    s = await game.until('the menu', (st) => st.scene === 'Menu' && st.pages.includes('MainMenu') && st.popups.length === 0, 60);
    check(s.prefs.UserConsent === 2 && s.prefs.totalMoney === 500, `menu reached: consent declined (${s.prefs.UserConsent}), gift credited (${s.prefs.totalMoney} coins)`);
    await game.wait(1);
    await game.shot('menu');

    // --- level 1 won by touch -------------------------------------------------------------------
    await game.tap('Canvas/MainMenu/Levels');
    await game.wait(1.5);
    await game.tap('Canvas/LevelSelection/Grid/Level1');
    await game.until('level 1', (st) => st.scene === 'InGame', 60);
    await game.wait(6.5);
    const before = (await game.frames()).length;
    const syncsBefore = await game.syncs();
    await game.play('wait 4; press WorldLevels/Level01/UI/Bubble1/Options/Dynamite; wait 7');
    const levelFrames = (await game.frames()).slice(before);
    s = await game.until('level 1 won', (st) => st.pages.includes('LevelComplete'));
    check(s.prefs.levelStars1 === 3 && s.prefs.selectedLevel === 2, `level 1 won: ${s.prefs.levelStars1} stars, level ${s.prefs.selectedLevel} next`);
    check(JSON.stringify(s.haptics) === '["success"]', `the win is felt: ${JSON.stringify(s.haptics)}`);
    await game.shot('level1-won');
    const intervals = levelFrames.slice(1).map((f, i) => f[0] - levelFrames[i][0]);
    figures.medianFrameMs = percentile(intervals, 0.5);
    figures.p90FrameMs = percentile(intervals, 0.9);
    figures.medianTurnMs = percentile(levelFrames.map((f) => f[1]), 0.5);
    figures.p90TurnMs = percentile(levelFrames.map((f) => f[1]), 0.9);
    figures.levelFrames = levelFrames.length;

    // --- reloaded: the win was kept -------------------------------------------------------------
    await game.stored(syncsBefore);
    await page.reload({ waitUntil: 'load' });
    s = await game.until('the menu after the reload', (st) => st.scene === 'Menu' && st.pages.includes('MainMenu'), 60);
    check(s.popups.length === 0 && s.prefs.levelStars1 === 3 && s.prefs.selectedLevel === 2 && s.prefs.totalMoney >= 500,
          `reload keeps progress: level ${s.prefs.selectedLevel}, ${s.prefs.levelStars1} stars on level 1, ${s.prefs.totalMoney} coins, no first-run pages`);
    await game.wait(1);
    await game.shot('reloaded');

    // --- settings opened, closed by Escape and by the browser's back ----------------------------
    await game.tap('Canvas/MainMenu/Settings');
    await game.until('the settings', (st) => st.popups.includes('Settings'));
    await game.wait(0.8);
    await game.shot('settings');
    await page.keyboard.press('Escape');
    s = await game.until('the settings closed by Escape', (st) => !st.popups.includes('Settings'), 10);
    check(s.scene === 'Menu', 'Escape closes the settings');
    await game.wait(0.8);
    await game.tap('Canvas/MainMenu/Settings');
    await game.until('the settings again', (st) => st.popups.includes('Settings'));
    await game.wait(0.8);
    await page.evaluate(() => history.back());
    s = await game.until('the settings closed by the browser\'s back', (st) => !st.popups.includes('Settings'), 10);
    check(s.scene === 'Menu' && page.url().startsWith(url), 'the browser\'s back closes the settings and stays on the page');

    // --- level 4 lost by touch ------------------------------------------------------------------
    await game.wait(0.8);
    await game.tap('Canvas/MainMenu/Levels');
    await game.wait(1.5);
    await game.tap('Canvas/LevelSelection/Grid/Level4');
    await game.until('level 4', (st) => st.scene === 'InGame', 60);
    await game.wait(6.5);
    await game.play('wait 1; press WorldLevels/Level04/PinHolder/Pin; wait 3.5');
    s = await game.until('level 4 lost', (st) => st.pages.includes('LevelFailed'));
    check(true, 'level 4 lost');
    check(JSON.stringify(s.haptics) === '["light","failure"]', `the pin and the loss are felt: ${JSON.stringify(s.haptics)}`);
    await game.shot('level4-lost');

    // --- a second visit with the network off ------------------------------------------------------
    const controlled = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return !!navigator.serviceWorker.controller;
    });
    check(controlled, 'the service worker controls the page');
    await page.close();
    page = await open(browser, null);
    game = new Game(page);
    await page.setOfflineMode(true);
    await page.goto(url, { waitUntil: 'load' });
    s = await game.until('the menu offline', (st) => st.scene === 'Menu' && st.pages.includes('MainMenu'), 60);
    check(s.prefs.levelStars1 === 3 && s.prefs.selectedLevel === 4,
          `offline visit starts with the progress kept (level ${s.prefs.selectedLevel}, ${s.prefs.levelStars1} stars on level 1)`);
    await game.wait(1);
    await game.tap('Canvas/MainMenu/Levels');
    await game.wait(1.5);
    await game.tap('Canvas/LevelSelection/Grid/Level4');
    await game.until('level 4 offline', (st) => st.scene === 'InGame', 60);
    await game.wait(6.5);
    await game.play('wait 1; press WorldLevels/Level04/GateHolder/Gate; wait 0.5; press WorldLevels/Level04/PinHolder/Pin; wait 7.5');
    s = await game.until('level 4 won offline', (st) => st.pages.includes('LevelComplete'));
    check(s.prefs.selectedLevel === 5, 'offline: level 4 played and won');
    await game.shot('offline');
    await page.close();

    // --- a browser that refuses storage (private mode): a browser of its own ----------------------
    const privateBrowser = await launch(privateProfile);
    page = await open(privateBrowser, null);
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined }));
    game = new Game(page);
    await page.goto(url, { waitUntil: 'load' });
    await game.until('the first run without storage', (st) => st.popups.includes('AdConsentPage'));
    const note = await page.evaluate(() => document.getElementById('note').textContent);
    check(/keeps no data/.test(note), `without storage the page says so: "${note}"`);
    await game.wait(0.6);
    await game.shot('no-storage');
    await game.tap('AdConsentPage/PopUp/Decline');
    await game.until('the gift without storage', (st) => !st.popups.includes('AdConsentPage'));
    await game.wait(0.3);
    await game.tap('WelcomeGiftPage/PopUp/ClaimBtn');
    s = await game.until('the menu without storage', (st) => st.scene === 'Menu' && st.popups.length === 0, 60);
    check(s.prefs.totalMoney === 500, `without storage the game plays, its progress in memory (${s.prefs.totalMoney} coins)`);
    await privateBrowser.close();
  } catch (e) {
    check(false, e.message);
  } finally {
    await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
    rmSync(privateProfile, { recursive: true, force: true });
  }

  const f = (v, d = 1) => (Number.isFinite(v) ? v.toFixed(d) : '?');
  console.log('\nweb figures (headless Chromium, software WebGL, 412x915 CSS px at 2.625):');
  console.log(`  download            ${f(figures.downloadMB, 2)} MB compressed (goal <= ${goals.downloadMB})`);
  console.log(`  first frame         ${f(figures.firstFrameS, 2)} s after the page opened (goal <= ${goals.firstFrameS})`);
  console.log(`  level 1 frames      median ${f(figures.medianFrameMs)} ms, p90 ${f(figures.p90FrameMs)} ms between frames` +
              ` (goal median <= ${goals.medianFrameMs}); the game's turn median ${f(figures.medianTurnMs)} ms,` +
              ` p90 ${f(figures.p90TurnMs)} ms; ${figures.levelFrames || 0} frames`);
  // Figures of a shared machine: reported against their goals, never a failure of the test.
  const goal = (ok, what) => console.log(`${ok ? 'met ' : 'MISSED'} goal: ${what}`);
  goal(figures.downloadMB <= goals.downloadMB, 'download');
  goal(figures.firstFrameS <= goals.firstFrameS, 'first frame');
  goal(figures.medianFrameMs <= goals.medianFrameMs + kClockJitterMs, 'median frame (one 60 Hz period)');
  if (failures.length) {
    console.log(`\ntest-web: ${failures.length} failed`);
    process.exit(1);
  }
  console.log('\ntest-web: all passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
