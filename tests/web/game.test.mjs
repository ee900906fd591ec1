// The browser build played as a phone plays it: real touch events on the page, the game's
// state read through the page's hook (window.ropemaze.state()).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { cssPoint, frameOnScreen, gameState, openBrowser, openPhone, phones, waitForState }
  from './page.mjs';

const playing = (s) => s.scene === 'GameScene' && s.state === 'Playing';
const atHome = (s) => s.scene === 'HomeScene' && Array.isArray(s.play);

// A screen point of the game (pixels, y up) as a fraction of the frame (down from the top).
function fraction(state, [x, y]) {
  return [x / state.screen[0], 1 - y / state.screen[1]];
}

// From the home screen into the level the profile is on, by a tap on the play button. The
// loading screen still covers the home screen for a moment after it opens, so the tap is
// repeated, as a player would, until the level comes.
async function tapPlay(page, phone) {
  const home = await waitForState(page, atHome, 'the home screen shows its play button');
  const p = cssPoint(phone, fraction(home, home.play));
  for (let tries = 0; tries < 30; tries++) {
    await page.touchscreen.tap(p.x, p.y);
    try {
      return await waitForState(page, (s) => s.scene === 'GameScene', 'the game scene', 1000)
        .then(() => waitForState(page, playing, 'the level is in play'));
    } catch (e) {
      if (!/the game scene/.test(e.message)) throw e;
    }
  }
  throw new Error('the play button never led into the level');
}

// The hand's place as a fraction of the frame (down from the top).
function handFraction(state) {
  return fraction(state, state.hand);
}

async function nextFrame(page, frame) {
  await waitForState(page, (s) => s.frame > frame, 'the next frame', 5000);
}

// Takes the hand as a player does, with a finger pressed on it (which also puts away a
// level's hint), and drags it at a player's pace along the way the game's own planner finds
// from there to the nearest item: a few pixels a frame, and at each corner it waits for the
// hand (a body the walls stop) to come round before going on. The finger lifts once the hand
// has taken the item, wherever on the way that happens. Returns the state at the press.
async function dragToNearestItem(page, phone) {
  const taken = (s) => s.carrying || s.returning;
  const touch = page.touchscreen;
  let state = await gameState(page);
  const start = cssPoint(phone, handFraction(state));
  await touch.touchStart(start.x, start.y);
  await nextFrame(page, state.frame);
  const pressed = await waitForState(page, (s) => s.held, 'the finger holds the hand', 5000);
  const planned = await page.evaluate(() => window.ropemaze.route());
  assert.ok(planned.length >= 2, `a way from the hand to an item, not ${JSON.stringify(planned)}`);
  const route = planned.map((p) => fraction(pressed, p));
  // The finger is where it pressed, the route starts where the held hand is now.
  route[0] = handFraction(state);
  state = pressed;
  const step = 0.007;
  for (let i = 1; i < route.length; i++) {
    const [ax, ay] = route[i - 1];
    const [bx, by] = route[i];
    const steps = Math.max(1, Math.ceil(Math.hypot(bx - ax, by - ay) / step));
    for (let k = 1; k <= steps; k++) {
      const p = cssPoint(phone, [ax + ((bx - ax) * k) / steps, ay + ((by - ay) * k) / steps]);
      await touch.touchMove(p.x, p.y);
      await nextFrame(page, state.frame);
      state = await gameState(page);
      if (taken(state)) break;
    }
    if (taken(state)) break;
    state = await waitForState(page, (s) => {
      const [hx, hy] = handFraction(s);
      return taken(s) || (Math.abs(hx - bx) < 0.03 && Math.abs(hy - by) < 0.02);
    }, `the hand reaches route point ${i} of ${JSON.stringify(route)}`, 20000);
  }
  await touch.touchEnd();
  assert.ok(taken(state), 'the hand took the ball on the way');
  return pressed;
}

// The frame's rectangle (device pixels) out of a screenshot of the whole screen.
function crop(png, { x, y, width, height }) {
  const out = new PNG({ width, height });
  PNG.bitblt(png, out, x, y, width, height, 0, 0);
  return out;
}

function readPng(file) {
  return PNG.sync.read(readFileSync(file));
}

// How far two pictures of the same size are apart: the mean difference per channel, and the
// share of pixels where some channel differs by more than 64 (of 255).
function pictureDistance(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let sum = 0;
  let far = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 64) far++;
  }
  const pixels = a.width * a.height;
  return { mean: sum / (pixels * 3), farShare: far / pixels };
}

// The same frame drawn by the browser's WebGL and by the desktop's own rasteriser differs only
// along edges (their anti-aliasing and pixel centres differ): about 1 to 1.6 per channel on
// about 1 % of the pixels. A frame placed or sized wrongly is further off everywhere.
const alike = (d) => d.mean < 3 && d.farShare < 0.02;

// `png` resampled (nearest pixel) through `from`, which maps a pixel of the result to the
// pixel of `png` it shows; outside `png`, its nearest edge.
function remap(png, from) {
  const out = new PNG({ width: png.width, height: png.height });
  for (let y = 0; y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      const [sx, sy] = from(x, y);
      const fx = Math.min(png.width - 1, Math.max(0, Math.round(sx)));
      const fy = Math.min(png.height - 1, Math.max(0, Math.round(sy)));
      png.data.copy(out.data, (y * png.width + x) * 4, (fy * png.width + fx) * 4,
        (fy * png.width + fx) * 4 + 4);
    }
  }
  return out;
}

// Frames a broken page would show, made from the right one: each must fail `alike`.
const wrongFrames = [
  { what: 'moved right by 0.5 % of its width', from: (w) => (x, y) => [x - w * 0.005, y] },
  { what: 'moved down by 0.5 % of its height', from: (w, h) => (x, y) => [x, y - h * 0.005] },
  { what: 'drawn 1 % too large', from: (w, h) => (x, y) => [w / 2 + (x - w / 2) / 1.01,
    h / 2 + (y - h / 2) / 1.01] },
];

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

for (const phone of phones) {
  describe(phone.name, () => {
    test('the page opens on the home screen, and its play button leads into level 1', async () => {
      const { context, page } = await openPhone(session, phone);
      const state = await tapPlay(page, phone);
      assert.equal(state.level, 0);
      const frame = frameOnScreen(phone);
      assert.deepEqual(state.screen, [frame.width, frame.height]);
      const layout = await page.evaluate(() => ({
        loading: getComputedStyle(document.getElementById('loading')).display,
        canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
        scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      }));
      assert.equal(layout.loading, 'none', 'the loading bar is gone once the game draws');
      assert.deepEqual(layout.canvas, [phone.width * phone.dpr, phone.height * phone.dpr],
        'the canvas draws at the screen\'s full pixel density');
      assert.deepEqual(layout.scroll, [phone.width, phone.height], 'nothing to scroll');
      assert.equal(layout.touchAction, 'none');
      assert.deepEqual(page.errors, []);
      await context.close();
    });

    test('a touch drag along the maze wins level 1, and the win survives a reload', async () => {
      const { context, page } = await openPhone(session, phone, '?arg=--fixed-clock');
      const state = await tapPlay(page, phone);
      assert.equal(state.hint, true, 'level 1 opens with its hint over the maze');
      const pressed = await dragToNearestItem(page, phone);
      assert.equal(pressed.hint, false, 'the press on the hand put the hint away');
      const end = await waitForState(page, (s) => s.ending, 'level 1 has an outcome', 90000);
      assert.equal(end.won, true);
      // The win moves the profile to level 2 and is saved at once, then copied to IndexedDB.
      await waitForState(page, (s) => s.level === 1, 'the profile is on level 2', 30000);
      await page.waitForFunction(() => window.ropemaze.savesSynced > 0, { timeout: 10000 });
      await page.reload();
      const reloaded = await waitForState(page, atHome, 'the reloaded page is home');
      assert.equal(reloaded.level, 1, 'the reloaded game goes on at level 2');
      assert.deepEqual(page.errors, []);
      await context.close();
    });

    test('frame 160 of level 1 looks as the desktop build draws it', async (t) => {
      const desktop = process.env.ROPEMAZE_DESKTOP_GAME;
      if (!desktop) return t.skip('ROPEMAZE_DESKTOP_GAME names no desktop build of the game');
      const frame = frameOnScreen(phone);
      const dir = mkdtempSync(join(tmpdir(), 'ropemaze-web-'));
      try {
        const expectedFile = join(dir, 'desktop.png');
        // The browser build has no advert service, so the desktop frame is drawn without
        // the test adverts' banner.
        execFileSync(desktop, ['--headless', '--no-adverts', '--level', '0', '--frames', '160',
          '--size', `${frame.width}x${frame.height}`, '--data', join(dir, 'data'),
          '--screenshot', expectedFile],
          { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
        const { context, page } = await openPhone(session, phone,
          '?arg=--level&arg=0&arg=--fixed-clock&arg=--stop-at&arg=160');
        await waitForState(page, (s) => s.frame >= 160, 'frame 160 is drawn');
        await new Promise((r) => setTimeout(r, 300)); // shown, and nothing drawn after it
        const screen = PNG.sync.read(await page.screenshot());
        await context.close();
        const expected = readPng(expectedFile);
        const d = pictureDistance(crop(screen, frame), expected);
        const said = (e) =>
          `mean difference ${e.mean.toFixed(2)}, far pixels ${(e.farShare * 100).toFixed(2)}%`;
        t.diagnostic(said(d));
        assert.ok(alike(d), `the browser's frame is not the desktop's: ${said(d)}`);
        for (const wrong of wrongFrames) {
          const shown = remap(expected, wrong.from(frame.width, frame.height));
          const e = pictureDistance(shown, expected);
          t.diagnostic(`a frame ${wrong.what}: ${said(e)}`);
          assert.ok(!alike(e), `a frame ${wrong.what} would pass as right: ${said(e)}`);
        }
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    });
  });
}
