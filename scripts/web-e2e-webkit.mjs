// The web build's main path in WebKit, the engine of iPad browsers: Debian's WebKitWebDriver
// driving the MiniBrowser of WebKitGTK (started with --automation) over plain W3C WebDriver,
// under the X display it is given (scripts/web-e2e.sh starts one; GDK_SCALE=2 gives a device
// pixel ratio of 2, as on an iPad). The menu fills its letterbox at the device's resolution,
// clicks lead through the menus to the round, and a name typed on the end screen reaches the
// table and is still there after a reload where the browser keeps storage (the MiniBrowser under
// automation keeps none: the step then says it cannot run). The menus are clicked with the
// mouse; this run has no touch.
//
//   node scripts/web-e2e-webkit.mjs SITE_DIR SHOTS_DIR
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from './web-serve.mjs';

const [siteDir = 'build-web/site', shots = 'build-web/shots'] = process.argv.slice(2);
const BROWSER = process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const W = 540, H = 960;
const MENU = [[120, 400, 53, 182, 83], [120, 540, 47, 128, 237]];
const GRADE = [[200, 400, 242, 137, 42], [470, 380, 57, 134, 237]];
const OPERATION = [[60, 380, 62, 185, 91], [315, 380, 242, 142, 52]];
const ROUND = [[45, 180, 201, 133, 74], [150, 165, 241, 197, 143], [462, 50, 47, 128, 237]];
const NAME = [[180, 735, 53, 182, 83], [440, 600, 255, 255, 255]];
const TABLE = [[120, 540, 255, 250, 240], [210, 840, 47, 128, 237], [470, 840, 240, 88, 143]];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serve(siteDir, 0);
const site = `http://127.0.0.1:${server.address().port}`;
const port = 20000 + (process.pid % 20000);
const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
let session = '';
let failed = false;

async function wd(method, path, body) {
  const r = await fetch(`http://127.0.0.1:${port}${path}`, {
    method, headers: { 'Content-Type': 'application/json' }, body: body ? JSON.stringify(body) : undefined,
  });
  const j = await r.json();
  if (j.value && j.value.error) throw new Error(`${path}: ${j.value.error}: ${j.value.message}`);
  return j.value;
}
const run = (script, ...args) => wd('POST', `/session/${session}/execute/sync`, { script, args });
const shot = async (name) => writeFileSync(join(shots, `webkit-${name}.png`), Buffer.from(await wd('GET', `/session/${session}/screenshot`), 'base64'));

// True when every probe matches the canvas now (logical points through the letterbox).
const PROBE = `const [probes, W, H] = arguments; const c = document.getElementById('canvas'); const ctx = c.getContext('2d');
  if (!ctx || !c.width) return false; const s = Math.min(c.width / W, c.height / H), ox = (c.width - W * s) / 2, oy = (c.height - H * s) / 2;
  return probes.every(([x, y, r, g, b]) => { const d = ctx.getImageData(Math.floor(ox + x * s), Math.floor(oy + y * s), 1, 1).data;
    return Math.abs(d[0] - r) <= 10 && Math.abs(d[1] - g) <= 10 && Math.abs(d[2] - b) <= 10; });`;
async function screen(name, probes, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  while (!(await run(PROBE, probes, W, H))) {
    if (Date.now() > end) {
      await shot(`fail-${name}`).catch(() => {});
      throw new Error(`${name} did not show within ${seconds} s`);
    }
    await sleep(150);
  }
  await shot(name);
}
async function click(x, y) {
  const [px, py] = await run(`const [x, y, W, H] = arguments; const s = Math.min(innerWidth / W, innerHeight / H);
    return [Math.round((innerWidth - W * s) / 2 + x * s), Math.round((innerHeight - H * s) / 2 + y * s)];`, x, y, W, H);
  await wd('POST', `/session/${session}/actions`, { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
    { type: 'pointerMove', x: px, y: py, origin: 'viewport' }, { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }] }] });
}
async function type(text) {
  const keys = [...text].flatMap((k) => [{ type: 'keyDown', value: k }, { type: 'keyUp', value: k }]);
  await wd('POST', `/session/${session}/actions`, { actions: [{ type: 'key', id: 'keys', actions: keys }] });
}

try {
  for (let i = 0; ; i++) {
    try {
      session = (await wd('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: BROWSER, args: ['--automation'] } } } })).sessionId;
      break;
    } catch (e) {
      if (i > 30) throw e;
      await sleep(200);
    }
  }
  await wd('POST', `/session/${session}/url`, { url: `${site}/?seed=3&profile=Kid` });  // one child: Play goes on
  await screen('1-menu', MENU, 30);
  const [cw, iw, dpr, black] = await run(`const c = document.getElementById('canvas'); const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const s = Math.min(c.width / 540, c.height / 960), ox = (c.width - 540 * s) / 2, oy = (c.height - 960 * s) / 2; let n = 0, k = 0;
    for (let j = 0; j < 100; j++) for (let i = 0; i < 60; i++) { const x = Math.floor(ox + (i + 0.5) * 9 * s), y = Math.floor(oy + (j + 0.5) * 9.6 * s), p = (y * c.width + x) * 4; if (d[p] + d[p + 1] + d[p + 2] < 8) k++; n++; }
    return [c.width, innerWidth, devicePixelRatio, k / n];`);
  if (Math.abs(cw - Math.floor(iw * dpr)) > 1 || black > 0.02) throw new Error(`the canvas is ${cw} pixels for ${iw} CSS pixels at DPR ${dpr}, ${(black * 100).toFixed(0)} % black`);
  await click(270, 384);
  await screen('2-grade', GRADE);
  await click(140, 379);
  await screen('3-operation', OPERATION);
  await click(140, 379);
  await screen('4-round', ROUND);
  await wd('POST', `/session/${session}/url`, { url: `${site}/?scene=EndScoreScreen&grade=1&op=add&seed=2` });
  await screen('5-name', NAME);
  await click(270, 600);
  await type('Kim\uE007');
  await screen('6-table', TABLE);
  // After a reload the name is in the game's store (the data folder kept in IndexedDB). The
  // MiniBrowser's automation session may keep no storage at all: the page then says so, as in
  // any browser that refuses it, and this step cannot run here.
  const refused = await run('return Module.sumsplash.storageRefused;');
  await wd('POST', `/session/${session}/refresh`, {});
  await screen('7-name-again', NAME);
  // The reloaded game's own file system, as loaded from IndexedDB.
  const kept = await run(`const find = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').some((n) => {
      const path = dir + '/' + n;
      return FS.isDir(FS.stat(path).mode) ? find(path) : new TextDecoder('latin1').decode(FS.readFile(path)).includes('Kim');
    });
    try { return find('/home/web_user/.local/share'); } catch (e) { return String(e); }`);
  if (refused) {
    console.log('web-e2e: skipped: WebKit: the name kept across a reload (this MiniBrowser keeps no storage under automation; the page says so)');
  } else if (kept !== true) {
    throw new Error(`the name typed is not in the store after a reload (${kept})`);
  }
  console.log(`web-e2e: ok: WebKit at DPR ${dpr}: the menu fills its letterbox at ${cw} pixels, clicks lead to the round, and a typed name reaches the table${refused ? '' : ' and is kept across a reload'}`);
} catch (e) {
  failed = true;
  console.error(`web-e2e: FAIL: WebKit: ${e.message}`);
} finally {
  if (session) await wd('DELETE', `/session/${session}`).catch(() => {});
  driver.kill();
  server.close();
}
process.exit(failed ? 1 : 0);
