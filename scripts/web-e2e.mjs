// End-to-end check of the web build in headless Chromium, driven in real time by puppeteer-core.
//
//   node scripts/web-e2e.mjs BUILD_DIR SHOTS_DIR      (scripts/web-e2e.sh sets it up)
//
// Serves BUILD_DIR as a plain static host would, then: the menu, Play, a grade and an operation
// clicked; the round played by the bot (?autoplay=round); a name typed; the table. The browser is
// killed the moment the table shows, and the score must be there after a restart and a reload;
// then the same with the network off; the corner's Export downloads the answer record. A second,
// touch-only page in landscape starts its sound at the first touch, steers the menus with a
// finger and shows the letterbox; in portrait, one finger steers the brush in a round. A page
// whose browser refuses storage shows the line that scores will not be kept. Pages whose browser
// speaks German or French show the game in that language and speak through its speech
// synthesis; a page without one stays silent with no error; a language chosen in the grown-ups'
// corner outlives a reload. The round pauses in a hidden tab; the premium link opens a new tab
// only once a grown-up has answered the gate's question. No request may go to another origin.
// A screenshot of each screen goes to SHOTS_DIR.
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './web-serve.mjs';

const puppeteer = (await import(process.env.PUPPETEER_CORE)).default;
const [buildDir = 'build-web', shots = 'build-web/shots'] = process.argv.slice(2);
const port = Number(process.env.WEB_E2E_PORT || 8162);
const origin = `http://127.0.0.1:${port}`;
mkdirSync(shots, { recursive: true });

const W = 540, H = 960;
// Screens, told by flat colours at logical points: [x, y, r, g, b], each within 10 per channel.
const MENU = [[120, 400, 53, 182, 83], [120, 540, 47, 128, 237]];
const GRADE = [[200, 400, 242, 137, 42], [470, 380, 57, 134, 237]];
const OPERATION = [[60, 380, 62, 185, 91], [315, 380, 242, 142, 52]];
const ROUND = [[25, 140, 201, 133, 74], [480, 60, 45, 99, 179]];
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
const server = await serve(buildDir, port);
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

async function screen(page, name, probes, seconds = 15) {
  await waitFor(page, name, () => shows(page, probes), seconds);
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

  // A second child on the device: from now on Play asks who is playing.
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
  const verdicts = (list) => list.filter((t) => t === 'Juste !' || t.startsWith('Pas tout à fait.'));
  await waitFor(french, 'three verdicts', async () => verdicts((await heard(french)).map((u) => u.text)).length >= 3, 120);
  const got = await heard(french);
  const spoken = french.log.filter((l) => l.startsWith('say: ')).slice(0, got.length);
  if (spoken.join('\n') !== got.map((u) => `say: fr: ${u.text}`).join('\n'))
    fail(`the browser was not given what the game said: ${JSON.stringify(spoken)} vs ${JSON.stringify(got)}`);
  const sums = [/^(\d+) plus$/, /^(\d+) plus (\d+) égale$/, /^(Juste !|Pas tout à fait\. (\d+) plus (\d+) égale (\d+))$/];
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
