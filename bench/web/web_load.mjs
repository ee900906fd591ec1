// What a phone downloads and how soon it sees the game: the page's file sizes (as stored and
// gzipped, as the server sends them) and the time from opening the page to its first drawn
// frame in headless Chromium, the median of a few fresh loads. Prints the figures and whether
// they are inside the goals (wasm + js at most 3 MB gzipped, first frame within 1.5 s).
//   node bench/web/web_load.mjs SITE_DIR [loads]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openBrowser, openPhone, phones, waitForState } from '../../tests/web/page.mjs';

const site = process.argv[2] || process.env.ROPEMAZE_WEB_SITE;
const loads = Number(process.argv[3] || 5);
if (!site) {
  console.error('usage: node bench/web/web_load.mjs SITE_DIR [loads]');
  process.exit(2);
}

const mb = (bytes) =>
  bytes < 100 * 1024 ? (bytes / 1024).toFixed(1) + ' KB' : (bytes / (1024 * 1024)).toFixed(2) + ' MB';
const sizes = {};
for (const file of ['ropemaze.wasm', 'ropemaze.js', 'ropemaze.data', 'index.html', 'page.js']) {
  const bytes = readFileSync(join(site, file));
  sizes[file] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  console.log(`${file.padEnd(14)} ${mb(sizes[file].raw).padStart(9)}  gzip ${mb(sizes[file].gzip).padStart(9)}`);
}
const code = sizes['ropemaze.wasm'].gzip + sizes['ropemaze.js'].gzip;
console.log(`wasm + js gzipped: ${mb(code)} (goal 3 MB: ${code <= 3 * 1024 * 1024 ? 'met' : 'MISSED'})`);

const session = await openBrowser(site);
let worst = 0;
try {
  for (const phone of phones) {
    const times = [];
    for (let i = 0; i < loads; i++) {
      const { context, page } = await openPhone(session, phone);
      await waitForState(page, (s) => s.frame > 0, 'the first frame');
      // Milliseconds since the page was opened (navigation start) and since its load event.
      await page.waitForFunction(() => window.ropemaze.firstFrameAt() !== null);
      const t = await page.evaluate(() => {
        const nav = performance.getEntriesByType('navigation')[0];
        const first = window.ropemaze.firstFrameAt();
        const downloaded = Math.max(...performance.getEntriesByType('resource')
          .filter((e) => /ropemaze\.(wasm|data)$/.test(e.name)).map((e) => e.responseEnd));
        const ready = performance.getEntriesByName('ropemaze-runtime-ready')[0].startTime;
        return { open: first, load: first - nav.loadEventStart, downloaded, ready };
      });
      times.push(t);
      await context.close();
    }
    const median = (key) => times.map((t) => t[key]).sort((a, b) => a - b)[Math.floor(times.length / 2)];
    worst = Math.max(worst, median('open'));
    console.log(`${phone.name}: first frame ${median('open').toFixed(0)} ms after opening the page ` +
      `(${median('load').toFixed(0)} ms after its load event; downloads done at ` +
      `${median('downloaded').toFixed(0)} ms, runtime ready at ${median('ready').toFixed(0)} ms), ` +
      `median of ${loads}`);
  }
} finally {
  await session.close();
}
console.log(`first frame: ${worst.toFixed(0)} ms (goal 1500 ms: ${worst <= 1500 ? 'met' : 'MISSED'})`);
