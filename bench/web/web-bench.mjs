// The web build's figures in headless Chromium on localhost, each beside a bare page measured in
// the same run (bench/web/bare.html: a 540x960 canvas that fills itself once per animation frame):
//   1. first drawn frame after navigation, fresh profile (nothing cached) and reloaded (the
//      offline copy), medians;
//   2. every byte the first load transfers, gzip as a static host sends it, by file;
//   3. a busy round (grade 4 multiplication, the bot): frames a second and main-thread CPU per
//      frame (Chromium's TaskDuration over the frames drawn).
//
//   node bench/web/web-bench.mjs BUILD_DIR      (bench/web/run.sh sets it up); prints JSON
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../scripts/web-serve.mjs';

const puppeteer = (await import(process.env.PUPPETEER_CORE)).default;
const buildDir = process.argv[2] || 'build-web/site';
const port = Number(process.env.WEB_BENCH_PORT || 8163);
const origin = `http://127.0.0.1:${port}`;
const RUNS = Number(process.env.WEB_BENCH_RUNS || 7);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

copyFileSync(new URL('./bare.html', import.meta.url), join(buildDir, 'bench-bare.html'));
const sent = new Map();  // path -> bytes on the wire
const server = await serve(buildDir, port, '127.0.0.1', (path, bytes) => sent.set(path, (sent.get(path) || 0) + bytes));

async function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--no-first-run'],
    defaultViewport: { width: 540, height: 960 },
  });
}

// Milliseconds from navigation to the first frame the page reports.
async function firstFrame(page, path, probe) {
  await page.goto(origin + path, { waitUntil: 'load' });
  const deadline = Date.now() + 20000;
  for (;;) {
    const ms = await page.evaluate(probe);
    if (ms > 0) return ms;
    if (Date.now() > deadline) throw new Error(`no first frame on ${path}`);
    await sleep(20);
  }
}
const gameFirst = () => (window.Module && Module.sumsplash ? Module.sumsplash.firstFrameMs : 0);
const bareFirst = () => window.firstFrameMs || 0;

async function launches(path, probe) {
  const fresh = [], reload = [];
  for (let i = 0; i < RUNS; i++) {
    const profile = mkdtempSync(join(tmpdir(), 'sumsplash-web-bench-'));
    const browser = await launch(profile);
    const page = await browser.newPage();
    fresh.push(await firstFrame(page, path, probe));
    // The second visit: from the offline copy once its service worker is ready.
    if (path === '/') await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(300);
    reload.push(await firstFrame(page, path, probe));
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
  return { fresh: median(fresh), freshAll: fresh, reload: median(reload) };
}

// Frames a second and main-thread CPU per frame over `seconds`, after `warm` seconds.
async function busy(path, warm, seconds) {
  const profile = mkdtempSync(join(tmpdir(), 'sumsplash-web-bench-'));
  const browser = await launch(profile);
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  await page.evaluateOnNewDocument(() => {
    window.rafCount = 0;
    const tick = () => { window.rafCount++; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await page.goto(origin + path, { waitUntil: 'load' });
  await sleep(warm * 1000);
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const f0 = await page.evaluate(() => window.rafCount), t0 = await metric(), w0 = Date.now();
  await sleep(seconds * 1000);
  const f1 = await page.evaluate(() => window.rafCount), t1 = await metric(), w1 = Date.now();
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
  const frames = f1 - f0;
  return { fps: frames / ((w1 - w0) / 1000), cpuPerFrameMs: ((t1 - t0) * 1000) / frames, frames };
}

// Everything a first visit fetches, its service worker's copy included.
async function transfer() {
  const profile = mkdtempSync(join(tmpdir(), 'sumsplash-web-bench-'));
  const browser = await launch(profile);
  const page = await browser.newPage();
  sent.clear();
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(1000);
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
  const files = Object.fromEntries([...sent].sort((a, b) => b[1] - a[1]));
  return { totalBytes: [...sent.values()].reduce((a, b) => a + b, 0), files };
}

try {
  const out = {
    firstFrame: { bare: await launches('/bench-bare.html', bareFirst), game: await launches('/', gameFirst) },
    transfer: await transfer(),
    busyRound: {
      bare: await busy('/bench-bare.html', 2, 10),
      game: await busy('/?scene=SampleScene&grade=4&op=mul&autoplay&seed=1', 3, 10),
    },
  };
  console.log(JSON.stringify(out, null, 1));
} finally {
  server.close();
  rmSync(join(buildDir, 'bench-bare.html'), { force: true });
}
