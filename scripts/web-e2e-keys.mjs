// The web build played with no pointer, in headless Chromium (puppeteer-core): a page whose
// browser asks for reduced motion starts on calm screens; a round of buckets that wait
// (?setting=waiting_buckets=on) is played by Space and Enter alone, from the menu to the table.
//
//   node scripts/web-e2e-keys.mjs BUILD_DIR SHOTS_DIR      (scripts/web-e2e.sh runs it after
//   web-e2e.mjs; WEB_E2E_PORT as there)
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './web-serve.mjs';

const puppeteer = (await import(process.env.PUPPETEER_CORE)).default;
const [buildDir = 'build-web/site', shots = 'build-web/shots'] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

const W = 540, H = 960;
const MENU = [[120, 400, 53, 182, 83], [120, 540, 47, 128, 237]];
const GRADE = [[200, 400, 242, 137, 42], [470, 380, 57, 134, 237]];
const OPERATION = [[60, 380, 62, 185, 91], [315, 380, 242, 142, 52]];
const NAME = [[180, 735, 53, 182, 83], [440, 600, 255, 255, 255]];
const TABLE = [[120, 540, 255, 250, 240], [210, 840, 47, 128, 237], [470, 840, 240, 88, 143]];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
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
const shows = (page, probes) => page.evaluate(`(${probeCanvas})(${JSON.stringify(probes)}, ${W}, ${H})`);

const profile = mkdtempSync(join(tmpdir(), 'sumsplash-web-keys-'));
// A port free now (0: the system picks one), so that runs side by side never meet.
const server = await serve(buildDir, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
let browser;
let failed = false;
try {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--no-first-run'],
    defaultViewport: { width: W, height: H },
  });
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await page.goto(`${origin}/?seed=5&profile=Kid&setting=waiting_buckets=on&setting=relaxed_equations=10`, { waitUntil: 'load' });
  const screen = async (name, probes, seconds) => {
    const deadline = Date.now() + seconds * 1000;
    while (!(await shows(page, probes))) {
      if (Date.now() > deadline) {
        await page.screenshot({ path: join(shots, `web-keys-fail-${name}.png`) });
        throw new Error(`${name} did not show within ${seconds} s (log: ${log.slice(-4).join(' | ')})`);
      }
      await sleep(100);
    }
    await page.screenshot({ path: join(shots, `web-keys-${name}.png`) });
  };
  const key = async (k) => {
    await page.keyboard.press(k);
    await sleep(250);
  };
  await screen('1-menu', MENU, 30);
  if (!log.includes('calm screens: on, as the browser asks for reduced motion'))
    throw new Error(`a browser asking for reduced motion did not start on calm screens (log: ${log.slice(-4).join(' | ')})`);
  await page.focus('#canvas');
  for (const [name, probes] of [['2-grade', GRADE], ['3-operation', OPERATION]]) {
    await key('Space');
    await key('Space');
    await screen(name, probes, 10);
  }
  await key('Space');
  await key('Space');
  const deadline = Date.now() + 240 * 1000;
  let n = 0;
  while (!log.some((l) => l.includes('did the if statement'))) {
    if (Date.now() > deadline) throw new Error(`the waiting round did not end within 240 s (log: ${log.slice(-4).join(' | ')})`);
    await sleep(1200);
    for (let i = 0; i < n % 3; i++) await key('Space');
    if (n === 2) await page.screenshot({ path: join(shots, 'web-keys-4-waiting.png') });
    await key('Enter');
    n++;
  }
  await screen('5-end', NAME, 15);
  await key('Enter');
  await screen('6-table', TABLE, 15);
  const errors = log.filter((l) => l.startsWith('error:') || l.startsWith('pageerror'));
  if (errors.length) throw new Error(`errors: ${errors.slice(0, 3).join(' | ')}`);
  console.log(`web-e2e-keys: ok: calm screens on for reduced motion; a waiting round of 10 sums by Space and Enter, ${n} presses of Enter (${shots}/web-keys-*.png)`);
} catch (e) {
  failed = true;
  console.error(`web-e2e-keys: FAIL: ${e.message}`);
} finally {
  if (browser) await browser.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
