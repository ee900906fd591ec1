// Shared by the browser tests: the local server, Debian's Chromium driven as a phone, and the
// arithmetic from the game's frame (the letterboxed 9:16 picture) to the page's CSS pixels.
import { existsSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { startServer } from '../../scripts/web.d/serve.mjs';

const chromium = process.env.ROPEMAZE_CHROMIUM || '/usr/bin/chromium';

// The phones the game is tried on: one whose screen has the game's shape, and one taller
// screen at a pixel ratio of 3, where the frame sits between bars above and below.
export const phones = [
  { name: '540 x 960 @1', width: 540, height: 960, dpr: 1 },
  { name: '390 x 844 @3', width: 390, height: 844, dpr: 3 },
];

// The server on the built page (ROPEMAZE_WEB_SITE, which scripts/test-web sets) and a
// headless Chromium.
export async function openBrowser(site = process.env.ROPEMAZE_WEB_SITE) {
  if (!site || !existsSync(`${site}/ropemaze.wasm`))
    throw new Error('ROPEMAZE_WEB_SITE must name the built page (scripts/test-web sets it)');
  const server = await startServer({ root: site, port: 0 });
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A fresh phone: its own storage (so its own save), its screen, touch input.
export async function openPhone(session, phone, query = '') {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({
    width: phone.width, height: phone.height, deviceScaleFactor: phone.dpr,
    isMobile: true, hasTouch: true,
  });
  await page.goto(session.server.address + query);
  return { context, page };
}

export function gameState(page) {
  return page.evaluate(() => (window.ropemaze ? window.ropemaze.state() : null));
}

export async function waitForState(page, predicate, what, timeout = 30000) {
  const until = Date.now() + timeout;
  let state = null;
  while (Date.now() < until) {
    state = await gameState(page);
    if (state && predicate(state)) return state;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out waiting until ${what}; last state ${JSON.stringify(state)}`);
}

// Where the frame lies on the phone's screen, in device pixels: the largest 9:16 rectangle in
// the middle of the canvas (which fills the page).
export function frameOnScreen(phone) {
  const w = Math.round(phone.width * phone.dpr);
  const h = Math.round(phone.height * phone.dpr);
  let fw = w;
  let fh = h;
  if (w / h > 9 / 16) fw = Math.round(h * (9 / 16));
  else fh = Math.round(w / (9 / 16));
  return { x: Math.floor((w - fw) / 2), y: Math.floor((h - fh) / 2), width: fw, height: fh };
}

// A point of the frame given as fractions (0..1 across, 0..1 down) in CSS pixels of the page.
export function cssPoint(phone, [fx, fy]) {
  const f = frameOnScreen(phone);
  return { x: (f.x + fx * f.width) / phone.dpr, y: (f.y + fy * f.height) / phone.dpr };
}
