// End-to-end check of the web build in headless Chromium, driven in real time by puppeteer-core.
//
//   node scripts/web-e2e.mjs BUILD_DIR SHOTS_DIR      (scripts/web-e2e.sh sets it up)
//
// Serves BUILD_DIR as a plain static host would, then: the menu, Play, a grade and an operation
// clicked; the round played by the bot (?autoplay=round); a name typed; the table. The browser is
// killed the moment the table shows, and the score must be there after a restart and a reload;
// then the same with the network off, also for two copies on one site and a copy updated in
// place; a page that cannot start (a file, a missing file, no WebAssembly) says why; the
// corner's Export downloads the answer record. A second,
// touch-only page in landscape starts its sound at the first touch, steers the menus with a
// finger and shows the letterbox; in portrait, one finger steers the brush in a round. A page
// whose browser refuses storage shows the line that scores will not be kept. Pages whose browser
// speaks German or French show the game in that language and speak through its speech
// synthesis; a page without one stays silent with no error; a language chosen in the grown-ups'
// corner outlives a reload. The round pauses in a hidden tab; the premium link opens a new tab
// only once a grown-up has answered the gate's question. At device pixel ratios from 1.25 to 3
// (phones, tablets both ways, laptops zoomed) the game fills its letterbox at the device's own
// resolution and a finger on a drawn button presses it; on a phone, a name comes by touch alone,
// through the page's text input over the name field. At 1280x720, 1366x768 and 1920x1080 no frame
// of a round leaves a black line across the view. In Firefox ESR (over WebDriver BiDi), on a
// phone at DPR 2.625, the menus lead to the round and a typed name is stored. No request may go
// to another origin.
// A screenshot of each screen goes to SHOTS_DIR.
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { serve } from './web-serve.mjs';

const puppeteer = (await import(process.env.PUPPETEER_CORE)).default;
const [buildDir = 'build-web/site', shots = 'build-web/shots'] = process.argv.slice(2);
const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';
mkdirSync(shots, { recursive: true });

const W = 540, H = 960;
// Screens, told by flat colours at logical points: [x, y, r, g, b], each within 10 per channel.
const MENU = [[120, 400, 53, 182, 83], [120, 540, 47, 128, 237]];
const GRADE = [[200, 400, 242, 137, 42], [470, 380, 57, 134, 237]];
const OPERATION = [[60, 380, 62, 185, 91], [315, 380, 242, 142, 52]];
const ROUND = [[45, 180, 201, 133, 74], [150, 165, 241, 197, 143], [462, 50, 47, 128, 237]];
const NAME = [[180, 735, 53, 182, 83], [440, 600, 255, 255, 255]];
const TABLE = [[120, 540, 255, 250, 240], [210, 840, 47, 128, 237], [470, 840, 240, 88, 143]];

let failed = false;
const fail = (what) => {
  failed = true;
  throw new Error(what);
};
const pass = (what) => console.log(`web-e2e: ok: ${what}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const profile = mkdtempSync(join(tmpdir(), 'sumsplash-web-e2e-'));
// WEB_E2E_PORT, or a port free now (0: the system picks one), so that runs side by side never meet.
const server = await serve(buildDir, Number(process.env.WEB_E2E_PORT || 0));
const origin = `http://127.0.0.1:${server.address().port}`;
const foreign = [];
const browsers = new Set();

async function launch() {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // No GPU here: the game draws with its software renderer, as on a machine without WebGL.
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--no-first-run', '--autoplay-policy=user-gesture-required'],
    defaultViewport: { width: W, height: H },
  });
  browsers.add(browser);
  return browser;
}

// A page that records the game's log lines, page errors and any request to another origin.
async function open(browser, path, { viewport, context } = {}) {
  const page = await (context || browser).newPage();
  if (viewport) await page.setViewport(viewport);
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push(`pageerror: ${e.message}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(origin) && !r.url().startsWith('data:') && !r.url().startsWith('blob:')) foreign.push(r.url());
  });
  if (path !== undefined) await page.goto(origin + path, { waitUntil: 'load' });
  return page;
}

// Logical view point -> CSS pixel of the page, through the letterbox the game draws.
function toPage(page, x, y) {
  const { width, height } = page.viewport();
  const s = Math.min(width / W, height / H);
  return [(width - W * s) / 2 + x * s, (height - H * s) / 2 + y * s];
}

// Runs in the page: true when every probe matches the canvas now.
function probeCanvas(probes, W, H) {
  const c = document.getElementById('canvas');
  const ctx = c.getContext('2d');
  if (!ctx || !c.width) return false;
  const s = Math.min(c.width / W, c.height / H);
  const ox = (c.width - W * s) / 2, oy = (c.height - H * s) / 2;
  return probes.every(([x, y, r, g, b]) => {
    const d = ctx.getImageData(Math.floor(ox + x * s), Math.floor(oy + y * s), 1, 1).data;
    return Math.abs(d[0] - r) <= 10 && Math.abs(d[1] - g) <= 10 && Math.abs(d[2] - b) <= 10;
  });
}
const probeCall = (probes) => `(${probeCanvas})(${JSON.stringify(probes)}, ${W}, ${H})`;
const shows = (page, probes) => page.evaluate(probeCall(probes));

async function waitFor(page, what, test, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (await test()) return;
    if (Date.now() > deadline) {
      await page.screenshot({ path: join(shots, `web-fail-${what.replace(/\W+/g, '-')}.png`) }).catch(() => {});
      fail(`${what} did not happen within ${seconds} s (log: ${page.log.slice(-4).join(' | ')})`);
    }
    await sleep(100);
  }
}

// Runs in the page: the colours at the probes' points now.
function probeColours(probes, W, H) {
  const c = document.getElementById('canvas');
  const s = Math.min(c.width / W, c.height / H), ox = (c.width - W * s) / 2, oy = (c.height - H * s) / 2;
  return probes.map(([x, y]) => Array.from(c.getContext('2d').getImageData(Math.floor(ox + x * s), Math.floor(oy + y * s), 1, 1).data.slice(0, 3)));
}

async function screen(page, name, probes, seconds = 15) {
  await waitFor(page, name, () => shows(page, probes), seconds).catch(async (e) => {
    const seen = await page.evaluate(`(${probeColours})(${JSON.stringify(probes)}, ${W}, ${H})`).catch(() => []);
    fail(`${e.message}; the probes found ${JSON.stringify(seen)}`);
  });
  await page.screenshot({ path: join(shots, `web-${name}.png`) });
}

async function click(page, x, y) {
  const [px, py] = toPage(page, x, y);
  await page.mouse.click(px, py);
}

const logged = (page, line) => page.log.includes(line);

function scoresOf(page) {
  return page.log.filter((l) => /^\d\t\w+\t\d+\t/.test(l));
}

try {
  // 1. The whole game by mouse and keyboard: menu, grade, operation, a round by the bot, the name.
  let browser = await launch();
  let page = await open(browser, '/?autoplay=round&seed=11');
  await screen(page, '1-menu', MENU, 20);
  const first = await page.evaluate(() => Module.sumsplash.firstFrameMs);
  if (!(first > 0)) fail('the page did not mark its first drawn frame');
  pass(`the menu is drawn (first frame ${first.toFixed(0)} ms after navigation)`);
  await click(page, 270, 384);
  // A new device asks the first child's name once; the field takes the typing at once.
  await sleep(1200);
  await page.screenshot({ path: join(shots, 'web-1b-first-name.png') });
  await page.keyboard.type('Mia', { delay: 60 });
  await page.keyboard.press('Enter');
  await screen(page, '2-grade', GRADE);
  if (!logged(page, "profiles: made 'Mia'")) fail('the first-name question made no profile');
  await click(page, 140, 379);
  await screen(page, '3-operation', OPERATION);
  await click(page, 140, 379);
  await screen(page, '4-round', ROUND);
  await sleep(5000);
  await page.screenshot({ path: join(shots, 'web-5-round-later.png') });
  if (!(await shows(page, ROUND))) fail('the round left the screen too early');
  // A hidden tab pauses the round as focus loss does on the desktop: not a pixel moves until the
  // tab is shown again, and then the round goes on.
  const canvasNow = () => page.evaluate(() => document.getElementById('canvas').toDataURL());
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(300);
  const hiddenAt = await canvasNow();
  await sleep(1500);
  if ((await canvasNow()) !== hiddenAt) fail('the round went on in a hidden tab');
  await setHidden(false);
  await sleep(700);
  if ((await canvasNow()) === hiddenAt) fail('the round stayed still once the tab was shown again');
  pass('a hidden tab pauses the round; shown again, it goes on');
  await waitFor(page, 'the end of the round', () => logged(page, 'did the if statement'), 240);
  await screen(page, '6-end', NAME);
  if (!logged(page, '1add')) fail('the end screen did not pick the grade 1 addition table');
  await click(page, 270, 600);
  await page.keyboard.type('Mia', { delay: 60 });
  await sleep(300);
  await page.screenshot({ path: join(shots, 'web-7-name.png') });
  await page.keyboard.press('Enter');
  // The table shows only once the score is safe in IndexedDB: at that moment nothing may be left
  // to save, and the browser is killed at once.
  await waitFor(page, 'the table', async () => {
    const [table, syncing, saves] = await page.evaluate(
      `[${probeCall(TABLE)}, Module.sumsplash.storeSyncing(), Module.sumsplash.saves]`);
    if (table && (syncing || saves === 0)) fail(`the table showed before the score was saved (saving: ${syncing}, saves: ${saves})`);
    return table;
  }, 15);
  browser.process().kill('SIGKILL');
  browsers.delete(browser);
  await sleep(500);
  if (!logged(page, 'Mia')) fail('the typed name did not reach the table');
  pass('menus, a round by the bot, the name Mia typed, the table shown once the score was saved');

  // 2. After the kill: a new browser on the same profile finds the score; and again after a reload.
  browser = await launch();
  page = await open(browser, '/?print-scores');
  await waitFor(page, 'the stored scores', () => scoresOf(page).length > 0, 20);
  const kept = scoresOf(page);
  if (!/^1\tAddition\t1\tMia\t[1-9]\d*$/.test(kept[0] || '') || kept.length !== 1)
    fail(`after the kill the store should hold one row 'grade 1, Addition, rank 1, Mia', holds: ${JSON.stringify(kept)}`);
  page.log = [];
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, 'the stored scores after a reload', () => scoresOf(page).length > 0, 20);
  if (JSON.stringify(scoresOf(page)) !== JSON.stringify(kept)) fail(`a reload changed the scores: ${JSON.stringify(scoresOf(page))}`);
  pass(`the score survived the browser killed right after the confirm, and a reload (${kept[0].replace(/\t/g, ' ')})`);

  // 3. With the network off, the game still starts (from its offline copy) and keeps its scores.
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await screen(page, '8-menu-again', MENU, 20);
  await page.setOfflineMode(true);
  page.log = [];
  await page.reload({ waitUntil: 'load' });
  await screen(page, '9-offline-menu', MENU, 20);
  await page.goto(`${origin}/?print-scores`, { waitUntil: 'load' });
  await waitFor(page, 'the stored scores offline', () => scoresOf(page).length > 0, 20);
  if (JSON.stringify(scoresOf(page)) !== JSON.stringify(kept)) fail(`offline, the scores read ${JSON.stringify(scoresOf(page))}`);
  await page.setOfflineMode(false);
  pass('with the network off the game starts from its offline copy and reads its scores');

  // Offline copies on a host that sends only Last-Modified (files a month old, which a browser's
  // HTTP cache then keeps for days without asking). Two copies of the game on one site each keep
  // their own offline copy, and both start with the network off; a new build written over one
  // of them shows after a reload, its older cache gone and the other copy's kept.
  {
    const root = mkdtempSync(join(tmpdir(), 'sumsplash-web-copies-'));
    const old = new Date(Date.now() - 30 * 86400e3);
    for (const copy of ['a', 'b']) {
      cpSync(buildDir, join(root, copy), { recursive: true, filter: (src) => !/\/shots(\/|$)/.test(src) });
      for (const f of readdirSync(join(root, copy))) utimesSync(join(root, copy, f), old, old);
    }
    const copies = await serve(root, 0, '127.0.0.1', null, { lastModifiedOnly: true });
    const site = `http://127.0.0.1:${copies.address().port}`;
    const ctx = await browser.createBrowserContext();
    const tab = await ctx.newPage();
    tab.log = [];
    tab.on('console', (m) => tab.log.push(m.text()));
    const ownCaches = () => tab.evaluate(() => caches.keys());
    for (const copy of ['a', 'b']) {
      await tab.goto(`${site}/${copy}/`, { waitUntil: 'load' });
      await tab.evaluate(() => navigator.serviceWorker.ready);
      await screen(tab, `23-copy-${copy}`, MENU, 20);
    }
    const both = await ownCaches();
    if (both.length !== 2 || !['a', 'b'].every((c) => both.some((n) => n.includes(`${site}/${c}/`))))
      fail(`two copies should keep a cache each, named by their scope: ${JSON.stringify(both)}`);
    await tab.setOfflineMode(true);
    for (const copy of ['a', 'b']) {
      await tab.goto(`${site}/${copy}/`, { waitUntil: 'load' });
      await screen(tab, `24-copy-${copy}-offline`, MENU, 20);
    }
    await tab.setOfflineMode(false);
    // The next build of copy a: another page, and its worker with that page's content hash.
    const sha = (data) => createHash('sha256').update(data).digest('hex');
    const a = join(root, 'a');
    const page0 = readFileSync(join(a, 'index.html'), 'utf8');
    const page1 = page0.replace('<head>', '<head>\n<meta name="build" content="next">');
    const worker = readFileSync(join(a, 'sw.js'), 'utf8');
    const version = /const VERSION = '(\w+)'/.exec(worker)[1];
    writeFileSync(join(a, 'index.html'), page1);
    writeFileSync(join(a, 'sw.js'), worker.replaceAll(sha(page0), sha(page1)).replace(version, `next${version.slice(4)}`));
    await tab.goto(`${site}/a/`, { waitUntil: 'load' });
    await tab.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await waitFor(tab, 'the new build cached', async () => (await ownCaches()).some((n) => n.endsWith(` next${version.slice(4)}`)), 20);
    await waitFor(tab, 'the new build shown', async () => {
      await tab.reload({ waitUntil: 'load' });
      return tab.evaluate(() => !!document.querySelector('meta[name="build"][content="next"]'));
    }, 20);
    await screen(tab, '25-copy-a-updated', MENU, 20);
    const after = await ownCaches();
    if (after.length !== 2 || after.includes(both.find((n) => n.includes('/a/'))) || !after.includes(both.find((n) => n.includes('/b/'))))
      fail(`after copy a's update its old cache should go and b's stay: ${JSON.stringify(after)}`);
    await ctx.close();
    copies.close();
    rmSync(root, { recursive: true, force: true });
    pass('two copies on one site keep an offline copy each; a build written over one shows after a reload on a Last-Modified-only host');
  }

  // A page that cannot start says why on the page within 5 s, in the browser's language: opened
  // as a file, with one of the game's files missing on the host, in a browser without WebAssembly.
  {
    const root = mkdtempSync(join(tmpdir(), 'sumsplash-web-broken-'));
    const gone = ['sumsplash.js', 'sumsplash.wasm', 'sumsplash.data'];
    for (const file of gone) cpSync(buildDir, join(root, file), { recursive: true, filter: (src) => basename(src) !== file && !/\/shots(\/|$)/.test(src) });
    const broken = await serve(root, 0);
    const site = `http://127.0.0.1:${broken.address().port}`;
    const ctx = await browser.createBrowserContext();
    const cases = [
      ['opened as a file', `file://${resolve(buildDir)}/index.html`, ['en-US'], /^Open this game from its web address, not as a file\.$/],
      ...gone.map((file) => [`${file} missing`, `${site}/${file}/`, ['en-GB'], new RegExp(`^A file of the game is missing \\(${file.replace('.', '\\.')}\\)\\.`)]),
      ['no WebAssembly, in German', `${origin}/`, ['de-DE', 'de'], /^Dieser Browser kann das Spiel nicht ausführen \(ihm fehlt WebAssembly\)/],
      ['sumsplash.data missing, in French', `${site}/sumsplash.data/`, ['fr-FR'], /^Il manque un fichier du jeu \(sumsplash\.data\)/],
    ];
    for (const [what, url, languages, want] of cases) {
      const tab = await ctx.newPage();
      tab.log = [];
      tab.on('console', (m) => tab.log.push(m.text()));
      await tab.evaluateOnNewDocument((languages, bare) => {
        Object.defineProperty(navigator, 'languages', { get: () => languages });
        if (bare) delete window.WebAssembly;
      }, languages, /WebAssembly/.test(what));
      const start = Date.now();
      await tab.goto(url, { waitUntil: 'load' });
      let said = '';
      await waitFor(tab, `the page saying why it cannot start (${what})`, async () => {
        said = await tab.evaluate(() => (document.body.classList.contains('failed') ? document.getElementById('message').textContent : ''));
        return said !== '';
      }, 5);
      const ms = Date.now() - start;
      await tab.screenshot({ path: join(shots, `web-26-cannot-start-${what.replace(/\W+/g, '-')}.png`) });
      if (!want.test(said) || ms > 5000) fail(`${what}: the page said "${said}" after ${ms} ms`);
      await tab.close();
    }
    await ctx.close();
    broken.close();
    rmSync(root, { recursive: true, force: true });
    pass(`a page that cannot start says why within 5 s (opened as a file, each of the game's files missing, no WebAssembly), in German and French too`);
  }

  // 4. Behind the grown-ups' gate, in their corner, the premium link opens the store's web address
  // in a new tab.
  await page.goto(`${origin}/?seed=5`, { waitUntil: 'load' });
  await screen(page, '10-menu-premium', MENU, 20);
  const tabs = [];
  const onTarget = (t) => { if (t.type() === 'page') tabs.push(t.url()); };
  browser.on('targetcreated', onTarget);
  page.log = [];
  await click(page, 270, 802);
  const asks = () => page.log.map((l) => /^ParentalGate: asks 'What is (\d+)% of (\d+)\?'$/.exec(l)).find(Boolean);
  await waitFor(page, 'the gate', async () => !!asks(), 10);
  await sleep(500);
  await page.screenshot({ path: join(shots, 'web-11-gate.png') });
  if (tabs.length) fail(`the gate alone opened a tab: ${tabs.join(' ')}`);
  // A grown-up reads the question and types the answer.
  const [, percent, of] = asks();
  await page.keyboard.type(String((Number(percent) * Number(of)) / 100), { delay: 80 });
  await page.keyboard.press('Enter');
  // The grown-ups' corner, then its settings page, where the premium edition's button is.
  const keys = async (key, times) => {
    for (let i = 0; i < times; i++) { await page.keyboard.press(key); await sleep(60); }
  };
  await sleep(500);
  await keys('Tab', 5);
  await keys('Enter', 1);  // Back, the child picker, Facts, Days, Settings: the settings page
  await sleep(300);
  await page.screenshot({ path: join(shots, 'web-11-corner-settings.png') });
  // Export: the answer record (the round above) comes as a CSV download.
  const downloads = mkdtempSync(join(tmpdir(), 'sumsplash-web-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await keys('Tab', 14);
  await keys('Enter', 1);  // past the Voice, Practice and Children tabs, the six settings' nine controls and Reset: Export
  const csv = () => readdirSync(downloads).filter((f) => /^sumsplash-answers-\d{4}-\d\d-\d\d\.csv$/.test(f));
  await waitFor(page, 'the exported record downloaded', async () => csv().length === 1, 10);
  const rows = readFileSync(join(downloads, csv()[0]), 'utf8').trim().split('\n');
  if (rows[0] !== 'time,grade,operation,first,second,answer,right,seconds,think_seconds,travel_seconds,outcome' ||
      !rows.slice(1).some((r) => /,1,add,\d+,\d+,\d+,[01],[\d.]+,[\d.]*,[\d.]*,(right|wrong)$/.test(r)))
    fail(`the downloaded record is not the round's answers: ${rows.slice(0, 3).join(' | ')}`);
  await page.screenshot({ path: join(shots, 'web-11-corner-exported.png') });
  rmSync(downloads, { recursive: true, force: true });
  pass(`the corner's Export downloaded the answer record (${rows.length - 1} answers)`);
  await keys('Tab', 1);
  await keys('Enter', 1);  // the next one: Premium
  const store = 'https://sumsplash.example/premium?id=org.sumsplash.premium';
  await waitFor(page, 'the store tab', async () => tabs.includes(store), 8);
  browser.off('targetcreated', onTarget);
  for (const p of await browser.pages()) if (p.url().startsWith('https://sumsplash.example')) await p.close();
  if (page.log.some((l) => /cannot open/.test(l))) fail(`the game says the link could not be opened: ${page.log.join(' | ')}`);
  pass(`the gate's question answered, the corner's Premium opened ${store} in a new tab`);

  // A second child on the device: from now on Play asks who is playing. The corner's page goes
  // first: a page keeps its own copy of the files and writes the whole of it back.
  await page.close();
  const second = await open(browser, '/?profile=Bo');
  await waitFor(second, "the second child's profile", () => logged(second, "profiles: made 'Bo'"), 20);
  await sleep(1500);
  await second.close();

  // 5. Touch only, in landscape: the page is letterboxed, a finger presses the menus.
  const touch = await open(browser, undefined, { viewport: { width: 960, height: 540, hasTouch: true, isMobile: true } });
  await touch.evaluateOnNewDocument(() => {
    const Real = window.AudioContext || window.webkitAudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(options) {
        super(options);
        this.suspend();
      }
    };
  });
  await touch.goto(`${origin}/?seed=3`, { waitUntil: 'load' });
  await screen(touch, '12-landscape-menu', MENU, 20);
  const bars = await touch.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(2, Math.floor(c.height / 2), 1, 1).data;
    return [c.width, c.height, d[0] + d[1] + d[2], document.scrollingElement.scrollHeight <= innerHeight];
  });
  if (bars[2] !== 0) fail(`landscape: the bands beside the game should be black, got ${bars}`);
  if (!bars[3]) fail('landscape: the page scrolls');
  // Browsers let a page's sound start only from a touch: the game's audio context waits,
  // suspended, and the first touch (here, on the full-screen button) starts it. Headless
  // Chromium lets any page play, so the page's audio contexts are made to start suspended, as a
  // phone's browser makes them.
  const audioState = () => touch.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  await waitFor(touch, 'the sound device waiting for a touch', async () => (await audioState()) === 'suspended', 10);
  await sleep(500);
  if ((await audioState()) !== 'suspended') fail(`the sound started (${await audioState()}) before any touch`);
  // The full-screen button is offered until the game is touched.
  await touch.tap('#fullscreen');
  await waitFor(touch, 'the sound started by the first touch', async () => (await audioState()) === 'running', 5);
  await waitFor(touch, 'full screen', () => touch.evaluate(() => !!document.fullscreenElement), 5);
  await touch.evaluate(() => document.exitFullscreen());
  await waitFor(touch, 'leaving full screen', () => touch.evaluate(() => !document.fullscreenElement), 5);
  const [tx, ty] = toPage(touch, 270, 384);
  await touch.touchscreen.tap(tx, ty);
  // Who is playing: Mia and Bo, big targets; a finger picks Bo.
  await sleep(1200);
  await touch.screenshot({ path: join(shots, 'web-13a-landscape-who-is-playing.png') });
  const [bx, by] = toPage(touch, 400, 290);
  await touch.touchscreen.tap(bx, by);
  await screen(touch, '13-landscape-grade', GRADE);
  if (!logged(touch, 'profiles: 2 plays')) fail('a finger on Bo did not choose Bo');
  if (await touch.evaluate(() => !document.getElementById('fullscreen').hidden)) fail('the full-screen button stays over the game once it is touched');
  pass(`landscape ${bars[0]}x${bars[1]}: letterboxed, no scrolling, the sound starts at the first touch, the full-screen button works, a finger presses Play`);
  await touch.close();

  // In a round, one finger held low on the screen and slid to the left takes the brush along.
  const steer = await open(browser, undefined, { viewport: { width: W, height: H, hasTouch: true, isMobile: true } });
  await steer.goto(`${origin}/?scene=SampleScene&grade=1&op=add&seed=4`, { waitUntil: 'load' });
  await screen(steer, '13-touch-round', ROUND, 20);
  // The brush's body colour in the band it moves along: the mean logical x of its pixels.
  const brushX = () => steer.evaluate((W, H) => {
    const c = document.getElementById('canvas');
    const s = Math.min(c.width / W, c.height / H), ox = (c.width - W * s) / 2, oy = (c.height - H * s) / 2;
    const w = Math.floor(W * s), h = Math.floor(160 * s);
    const d = c.getContext('2d').getImageData(Math.floor(ox), Math.floor(oy + 640 * s), w, h).data;
    let sum = 0, n = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (Math.abs(d[i] - 237) <= 10 && Math.abs(d[i + 1] - 167) <= 10 && Math.abs(d[i + 2] - 96) <= 10) { sum += (i / 4) % w; n++; }
    }
    return n > 50 ? sum / n / s : -1;
  }, W, H);
  const startX = await brushX();
  if (!(Math.abs(startX - W / 2) < 50)) fail(`the brush should start in the middle, found at ${startX}`);
  await steer.touchscreen.touchStart(...toPage(steer, 270, 800));
  for (let x = 270; x >= 60; x -= 15) { await steer.touchscreen.touchMove(...toPage(steer, x, 800)); await sleep(30); }
  await sleep(800);
  const steeredX = await brushX();
  await steer.screenshot({ path: join(shots, 'web-13-touch-round-steered.png') });
  await steer.touchscreen.touchEnd();
  if (!(steeredX > 0 && steeredX < 140)) fail(`a finger slid to the left left the brush at ${steeredX.toFixed(0)} (from ${startX.toFixed(0)})`);
  pass(`one finger steers the brush in a round (x ${startX.toFixed(0)} -> ${steeredX.toFixed(0)})`);
  await steer.close();

  // Pixel density: on phones (3, 2.625), tablets (2, both ways) and laptops at 125 % and 150 %
  // the game fills its letterbox with a canvas of the device's own pixels (sharp, not an upscale,
  // and no corner of it black), and a tap or a click where a button is drawn presses it. At 2 and
  // 3 the main path goes on by finger and mouse to the round.
  const covered = (page) => page.evaluate((W, H) => {
    const c = document.getElementById('canvas');
    const s = Math.min(c.width / W, c.height / H), ox = (c.width - W * s) / 2, oy = (c.height - H * s) / 2;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let black = 0, n = 0;
    for (let j = 0; j < 100; j++) {
      for (let i = 0; i < 60; i++) {
        const x = Math.floor(ox + (i + 0.5) * W * s / 60), y = Math.floor(oy + (j + 0.5) * H * s / 100), k = (y * c.width + x) * 4;
        if (d[k] + d[k + 1] + d[k + 2] < 8) black++;
        n++;
      }
    }
    return { width: c.width, height: c.height, black: black / n };
  }, W, H);
  for (const [w, h, dpr, path] of [[360, 640, 3, true], [412, 915, 2.625], [768, 1024, 2, true], [1024, 768, 2], [1366, 768, 1.5], [1366, 768, 1.25]]) {
    const ctx = await browser.createBrowserContext();
    const dense = await open(browser, undefined, { context: ctx, viewport: { width: w, height: h, deviceScaleFactor: dpr, hasTouch: true, isMobile: w < 1366 } });
    const name = `19-dpr-${dpr}-${w}x${h}`;
    await dense.goto(`${origin}/?seed=3&profile=Kid`, { waitUntil: 'load' });  // one child: Play goes on
    await screen(dense, `${name}-menu`, MENU, 20);
    const area = await covered(dense);
    const want = [Math.floor(w * dpr), Math.floor(h * dpr)];
    if (Math.abs(area.width - want[0]) > 1 || Math.abs(area.height - want[1]) > 1)
      fail(`DPR ${dpr} at ${w}x${h}: the canvas is ${area.width}x${area.height} pixels, not the device's ${want.join('x')}`);
    if (!logged(dense, `window: software renderer, ${area.width}x${area.height} pixels`))
      fail(`DPR ${dpr} at ${w}x${h}: the game does not draw at the canvas's size (${dense.log.filter((l) => l.startsWith('window:')).join(' | ')})`);
    if (area.black > 0.02) fail(`DPR ${dpr} at ${w}x${h}: ${(area.black * 100).toFixed(0)} % of the letterbox is black`);
    await dense.touchscreen.tap(...toPage(dense, 270, 384));
    await screen(dense, `${name}-grade`, GRADE);
    if (path) {
      await click(dense, 140, 379);
      await screen(dense, `${name}-operation`, OPERATION);
      await dense.touchscreen.tap(...toPage(dense, 140, 379));
      await screen(dense, `${name}-round`, ROUND, 20);
      const inRound = await covered(dense);
      if (inRound.black > 0.02) fail(`DPR ${dpr} at ${w}x${h}: ${(inRound.black * 100).toFixed(0)} % of the round's letterbox is black`);
    }
    await ctx.close();
  }
  pass('at DPR 3, 2.625, 2 (both ways), 1.5 and 1.25 the game fills its letterbox at the device\'s resolution and a tap on Play presses it; at 3 and 2 the menus by finger and mouse lead to the round');

  // A name by touch alone, on a phone: a tap on the name field focuses the page's own input there
  // (which opens the phone's keyboard), text comes as a soft keyboard or an input method sends it
  // (Input.insertText, no key events), the game draws it as it comes, and OK stores it.
  {
    const ctx = await browser.createBrowserContext();
    const phone = await open(browser, undefined, { context: ctx, viewport: { width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true } });
    await phone.goto(`${origin}/?scene=EndScoreScreen&grade=1&op=add&seed=2`, { waitUntil: 'load' });
    await screen(phone, '20-phone-name', NAME, 20);
    const [fx, fy] = toPage(phone, 270, 600);
    const over = await phone.evaluate((x, y) => document.elementFromPoint(x, y).id, fx, fy);
    if (over !== 'name-field') fail(`the name field is not under a finger on it (${over})`);
    const fieldPixels = () => phone.evaluate((W, H) => {
      const c = document.getElementById('canvas');
      const s = Math.min(c.width / W, c.height / H), ox = (c.width - W * s) / 2, oy = (c.height - H * s) / 2;
      return Array.from(c.getContext('2d').getImageData(Math.floor(ox + 100 * s), Math.floor(oy + 580 * s), Math.floor(340 * s), Math.floor(40 * s)).data).join();
    }, W, H);
    const empty = await fieldPixels();
    await phone.touchscreen.tap(fx, fy);
    if (await phone.evaluate(() => document.activeElement.id) !== 'name-field') fail('a tap on the name field did not focus a text input');
    const cdp = await phone.createCDPSession();
    await cdp.send('Input.insertText', { text: 'Zoé' });
    await waitFor(phone, 'the typed name drawn', async () => (await fieldPixels()) !== empty, 5);
    await phone.screenshot({ path: join(shots, 'web-21-phone-name-typed.png') });
    await phone.touchscreen.tap(...toPage(phone, 270, 725));
    await screen(phone, '22-phone-name-table', TABLE);
    if (!(await phone.evaluate(() => document.getElementById('name-field').hidden))) fail('the name input stays once the name is confirmed');
    await phone.goto(`${origin}/?print-scores`, { waitUntil: 'load' });
    await waitFor(phone, 'the stored scores on the phone', () => scoresOf(phone).length > 0, 20);
    if (!/^1\tAddition\t1\tZoé\t\d+$/.test(scoresOf(phone)[0])) fail(`the name typed by touch is not the one stored: ${JSON.stringify(scoresOf(phone))}`);
    await ctx.close();
    pass('on a phone a tap on the name field focuses a text input; "Zoé" sent as a soft keyboard sends it is drawn and stored');
  }

  // Kept for good: after the first stored score the page asks the browser once to keep its
  // storage (here the browser says no), never again for later scores, and the grown-ups'
  // corner says so and points to the export. The canvas has a name for screen readers, and
  // the manifest a maskable icon.
  {
    const ctx = await browser.createBrowserContext();
    const tab = await open(browser, undefined, { context: ctx });
    await tab.evaluateOnNewDocument(() => {
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => {
        localStorage.setItem('persist-asked', String(Number(localStorage.getItem('persist-asked') || 0) + 1));
        return Promise.resolve(false);
      };
    });
    for (const name of ['Ana', 'Ben']) {
      await tab.goto(`${origin}/?scene=EndScoreScreen&grade=1&op=add&seed=2`, { waitUntil: 'load' });
      await screen(tab, `27-kept-name-${name}`, NAME, 20);
      await tab.keyboard.type(name, { delay: 40 });
      await tab.keyboard.press('Enter');
      await screen(tab, `27-kept-table-${name}`, TABLE);
      await waitFor(tab, 'the browser asked to keep the storage', () => tab.evaluate(() => Module.sumsplash.storageKept === false), 5);
    }
    const asks = await tab.evaluate(() => localStorage.getItem('persist-asked'));
    if (asks !== '1') fail(`the page should ask to keep its storage once, after the first score; asked ${asks} times`);
    await tab.goto(`${origin}/?scene=GrownUps`, { waitUntil: 'load' });
    await sleep(1500);
    for (const key of ['Tab', 'Tab', 'Tab', 'Tab', 'Enter']) { await tab.keyboard.press(key); await sleep(80); }
    await sleep(500);
    await tab.screenshot({ path: join(shots, 'web-28-corner-storage-line.png') });
    const named = (await tab.accessibility.snapshot({ interestingOnly: false })).children?.some?.((n) => n.name === 'Sum Splash') ||
      JSON.stringify(await tab.accessibility.snapshot({ interestingOnly: false })).includes('"name":"Sum Splash"');
    if (!named) fail('the canvas has no accessible name');
    const manifest = await tab.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    const maskable = manifest.icons.find((i) => i.purpose === 'maskable');
    const icon = maskable && (await tab.evaluate((src) => fetch(src).then((r) => r.ok && r.headers.get('content-type')), maskable.src));
    if (!maskable || icon !== 'image/png') fail(`no maskable icon: ${JSON.stringify(manifest.icons)}`);
    await ctx.close();
    pass('after the first stored score the page asked once to keep its storage; the canvas is named; a maskable icon');
  }

  // The backdrop covers the view in every frame of a round at the common desktop sizes (scales
  // that are not whole): every picture put on the canvas is scanned for a black row or column
  // inside the view. The three pages play side by side for 15 s.
  await Promise.all([[1280, 720], [1366, 768], [1920, 1080]].map(async ([w, h]) => {
    const ctx = await browser.createBrowserContext();
    const wide = await open(browser, undefined, { context: ctx, viewport: { width: w, height: h } });
    await wide.evaluateOnNewDocument((W, H) => {
      const seams = (window.seams = { frames: 0, bad: 0, first: '' });
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
        put.call(this, image, ...rest);
        const w = image.width, h = image.height, d = new Uint32Array(image.data.buffer, image.data.byteOffset, w * h);
        const s = Math.min(w / W, h / H), ox = (w - W * s) / 2, oy = (h - H * s) / 2;
        const x0 = Math.ceil(ox), x1 = Math.floor(ox + W * s) - 1, y0 = Math.ceil(oy), y1 = Math.floor(oy + H * s) - 1;
        const black = (x, y) => (d[y * w + x] & 0xf0f0f0) === 0;
        let line = '';
        for (let y = y0; y <= y1 && !line; y++) {
          let all = true;
          for (let x = x0; x <= x1 && all; x++) all = black(x, y);
          if (all) line = `row ${y}`;
        }
        for (let x = x0; x <= x1 && !line; x++) {
          let all = true;
          for (let y = y0; y <= y1 && all; y++) all = black(x, y);
          if (all) line = `column ${x}`;
        }
        seams.frames++;
        if (line) {
          seams.bad++;
          if (!seams.first) seams.first = `${line} of frame ${seams.frames}`;
        }
      };
    }, W, H);
    await wide.goto(`${origin}/?scene=SampleScene&grade=1&op=add&autoplay=round&seed=11`, { waitUntil: 'load' });
    await screen(wide, `29-round-${w}x${h}`, ROUND, 20);
    await sleep(15000);
    await wide.screenshot({ path: join(shots, `web-29-round-${w}x${h}-later.png`) });
    const seams = await wide.evaluate(() => window.seams);
    await ctx.close();
    if (seams.frames < 300 || seams.bad) fail(`at ${w}x${h} ${seams.bad} of ${seams.frames} frames leave a black line across the view (${seams.first})`);
  }));
  pass('at 1280x720, 1366x768 and 1920x1080 every frame of 15 s of a round covers the view');

  // 6. A browser that refuses storage: a plain line says so, and the game still plays.
  const context = await browser.createBrowserContext();
  const refused = await context.newPage();
  refused.log = [];
  refused.on('console', (m) => refused.log.push(m.text()));
  await refused.evaluateOnNewDocument(() => {
    const open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    Object.defineProperty(window, 'indexedDB', { value: { open, deleteDatabase: open } });
  });
  await refused.goto(`${origin}/`, { waitUntil: 'load' });
  await screen(refused, '14-storage-refused', MENU, 20);
  const line = await refused.evaluate(() => {
    const e = document.getElementById('storage-line');
    return !e.hidden && e.getBoundingClientRect().height > 0 ? e.textContent : '';
  });
  if (!/scores will not be kept/.test(line)) fail(`storage refused: no line on screen (${line})`);
  const said = refused.log.filter((l) => /scores will not be kept/.test(l));
  if (said.length !== 1) fail(`storage refused: one log line should say so, got ${JSON.stringify(said)}`);
  pass(`storage refused: "${line}" on screen, and the game plays`);
  await context.close();

  // 7. The browser's language and its voice, each page in a fresh context (storage of its own).
  // The stand-in for speechSynthesis records what would be said; headless Chromium may have no
  // voices at all.
  const speaking = async (languages, { synthesis = true, voices = [] } = {}) => {
    const ctx = await browser.createBrowserContext();
    const p = await open(browser, undefined, { context: ctx });
    p.on('console', (m) => { if (m.type() === 'error') p.log.push(`console error: ${m.text()}`); });
    await p.evaluateOnNewDocument((languages, synthesis, voices) => {
      Object.defineProperty(navigator, 'languages', { get: () => languages });
      Object.defineProperty(navigator, 'language', { get: () => languages[0] });
      if (!synthesis) {
        Object.defineProperty(window, 'speechSynthesis', { value: undefined });
        return;
      }
      const heard = (window.heard = []);
      let cancels = 0;
      Object.defineProperty(window, 'speechSynthesis', { value: {
        speak: (u) => heard.push({ lang: u.lang, text: u.text, volume: u.volume, cancelled: cancels }),
        cancel: () => { cancels++; },
        getVoices: () => voices.map((lang) => ({ lang, name: lang })),
      } });
    }, languages, synthesis, voices);
    p.context = ctx;
    return p;
  };
  const heard = (p) => p.evaluate(() => window.heard.slice());
  const focusFirst = async (p, lang, text) => {
    await p.keyboard.press('Tab');
    await waitFor(p, `"${text}" said in ${lang}`, async () => (await heard(p)).some((u) => u.lang === lang && u.text === text), 5);
  };

  // A German browser: the German menu, its buttons named in German. A grown-up picks French in
  // the corner; after a reload the game is French.
  const german = await speaking(['de-DE', 'de', 'en-US']);
  await german.goto(`${origin}/?seed=5`, { waitUntil: 'load' });
  await screen(german, '15-german-menu', MENU, 20);
  await focusFirst(german, 'de', 'Spielen');
  const region = await german.evaluate(() => {
    const e = document.getElementById('spoken');
    return [e.getAttribute('aria-live'), e.lang, e.textContent];
  });
  if (region.join('|') !== 'polite|de|Spielen') fail(`what the voice says is not in a polite live region: ${region}`);
  await click(german, 270, 802);
  const gate = () => german.log.map((l) => /^ParentalGate: asks 'What is (\d+)% of (\d+)\?'$/.exec(l)).find(Boolean);
  await waitFor(german, 'the gate in German', async () => !!gate(), 10);
  await german.keyboard.type(String((Number(gate()[1]) * Number(gate()[2])) / 100), { delay: 80 });
  await german.keyboard.press('Enter');
  await sleep(500);
  for (const key of ['Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Enter', 'Tab', 'Enter']) { await german.keyboard.press(key); await sleep(80); }
  await waitFor(german, 'the Voice page', async () => (await heard(german)).some((u) => u.text === 'Stimme'), 5);
  for (let i = 0; i < 3; i++) { await click(german, 495, 540); await sleep(400); }  // the system's, English, Deutsch, Français
  await waitFor(german, 'French chosen', async () => logged(german, 'settings: language set to Français'), 5);
  await german.screenshot({ path: join(shots, 'web-16-corner-french.png') });
  await german.goto(`${origin}/?seed=5`, { waitUntil: 'load' });
  await screen(german, '17-french-menu-after-reload', MENU, 20);
  await focusFirst(german, 'fr', 'Jouer');
  await german.context.close();
  pass('a German browser shows and says the German menu; French chosen in the corner is kept across a reload');

  // A French bot round: each equation and verdict the game says goes to the browser in French,
  // at the voice's volume, each cutting off the one before.
  const round = '/?scene=SampleScene&grade=1&op=add&autoplay=round&seed=11&accuracy=0.6&speak-log';
  const french = await speaking(['fr-FR', 'fr']);
  await french.goto(`${origin}${round}&setting=voice_volume=40`, { waitUntil: 'load' });
  const verdicts = (list) => list.filter((t) => t === 'Juste\u202f!' || t.startsWith('Pas tout à fait.'));
  await waitFor(french, 'three verdicts', async () => verdicts((await heard(french)).map((u) => u.text)).length >= 3, 120);
  const got = await heard(french);
  const spoken = french.log.filter((l) => l.startsWith('say: ')).slice(0, got.length);
  if (spoken.join('\n') !== got.map((u) => `say: fr: ${u.text}`).join('\n'))
    fail(`the browser was not given what the game said: ${JSON.stringify(spoken)} vs ${JSON.stringify(got)}`);
  const sums = [/^(\d+) plus$/, /^(\d+) plus (\d+) égale$/, /^(Juste\u202f!|Pas tout à fait\. (\d+) plus (\d+) égale (\d+))$/];
  got.forEach((u, i) => {
    if (!sums[i % 3].test(u.text)) fail(`utterance ${i} is not the French sum's next part: ${u.text}`);
    if (u.lang !== 'fr' || Math.abs(u.volume - 0.4) > 1e-6 || u.cancelled !== i + 1)
      fail(`utterance ${i} is not French at 40 % after a cut-off: ${JSON.stringify(u)}`);
  });
  await french.screenshot({ path: join(shots, 'web-18-french-round.png') });
  await french.context.close();
  pass(`a French bot round said ${got.length} equations and verdicts in French through speechSynthesis, e.g. "${got[2].text}"`);

  // No speech synthesis at all, or voices but none in French: the game plays on in silence and
  // says nothing of it.
  for (const [what, options] of [['no speech synthesis', { synthesis: false }], ['no French voice', { voices: ['en-US', 'de-DE'] }]]) {
    const mute = await speaking(['fr-FR'], options);
    await mute.goto(`${origin}${round}`, { waitUntil: 'load' });
    const trouble = () => mute.log.filter((l) => /pageerror|console error|speech/i.test(l));
    await waitFor(mute, `the game speaking with ${what}`, async () => trouble().length > 0 || mute.log.filter((l) => l.startsWith('say: ')).length >= 3, 60);
    if (trouble().length) fail(`with ${what}: ${JSON.stringify(trouble())}`);
    if (options.voices && (await heard(mute)).length) fail(`with ${what} the browser was still asked to speak: ${JSON.stringify(await heard(mute))}`);
    await mute.context.close();
  }
  pass('without speech synthesis, or without a French voice, the round plays in silence with no error line');

  // Gecko (Debian's Firefox ESR, over WebDriver BiDi), on a phone at DPR 2.625: the menus by
  // finger and mouse to the round, drawn at the device's resolution; a typed name reaches the
  // table and is there after a reload.
  if (existsSync(FIREFOX)) {
    const firefox = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi' });
    browsers.add(firefox);
    const ff = await open(firefox, undefined, { viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true } });
    await ff.goto(`${origin}/?seed=3&profile=Kid`, { waitUntil: 'load' });  // one child: Play goes on
    await screen(ff, '30-firefox-menu', MENU, 30);
    const area = await covered(ff);
    if (area.width !== Math.floor(412 * 2.625) || area.black > 0.02) fail(`Firefox: the canvas is ${area.width} pixels wide, ${(area.black * 100).toFixed(0)} % black`);
    await ff.touchscreen.tap(...toPage(ff, 270, 384));
    await screen(ff, '30-firefox-grade', GRADE);
    await click(ff, 140, 379);
    await screen(ff, '30-firefox-operation', OPERATION);
    await ff.touchscreen.tap(...toPage(ff, 140, 379));
    await screen(ff, '30-firefox-round', ROUND, 20);
    await ff.goto(`${origin}/?scene=EndScoreScreen&grade=1&op=add&seed=2`, { waitUntil: 'load' });
    await screen(ff, '30-firefox-name', NAME, 20);
    await click(ff, 270, 600);
    for (let i = 0; i < 8; i++) await ff.keyboard.press('Backspace');  // the child's own name, there already
    await ff.keyboard.type('Lea', { delay: 60 });
    await ff.keyboard.press('Enter');
    await screen(ff, '30-firefox-table', TABLE);
    for (const again of [false, true]) {
      ff.log = [];
      if (again) await ff.reload({ waitUntil: 'load' });
      else await ff.goto(`${origin}/?print-scores`, { waitUntil: 'load' });
      await waitFor(ff, 'the stored scores in Firefox', () => scoresOf(ff).length > 0, 20);
      if (!/^1\tAddition\t1\tLea\t\d+$/.test(scoresOf(ff)[0])) fail(`Firefox: the stored scores read ${JSON.stringify(scoresOf(ff))}`);
    }
    await firefox.close();
    browsers.delete(firefox);
    pass('Firefox ESR at DPR 2.625: the menus by finger and mouse lead to the round at full resolution; a typed name is stored and kept across a reload');
  } else {
    console.log(`web-e2e: skipped: the Firefox run (${FIREFOX} is not installed)`);
  }

  if (foreign.length) fail(`requests left for other origins: ${foreign.join(' ')}`);
  pass('no request went to any other origin');
  console.log(`web-e2e: all checks passed; screenshots in ${shots}`);
} catch (e) {
  failed = true;
  console.error(`web-e2e: FAIL: ${e.message}`);
} finally {
  for (const b of browsers) await b.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
