// Measures what a frame of the browser build costs in headless Chromium with software WebGL
// (SwiftShader), beside bench/frame_cost.sh's desktop figure: the match of scene 5 against the
// computer at 1280x720, its break played at full power (MAX, then the fire button), for a fixed
// wall time. Prints one line:
//
//   frames         the game's frames over the whole run
//   ms/frame       time spent in the game's frame (the browser's loop calls it once an
//                  animation frame: physics, logic and the WebGL calls, not the GPU process's
//                  rasterising), mean, median and 95th percentile over the steady window
//   fps            that window's frame rate, as the page saw it
//   menu ms        page load to the first scene's line (the page's loading bar gone)
//
// Usage: node bench/web_frame_cost.mjs   (after bash scripts/web.sh --build-only, and
// web/tests' npm ci). Environment: BILLIARDS_WEB_BUILD (default build-web), BENCH_SECONDS
// (default 20), BENCH_STEADY_FROM (default 10), CHROMIUM (default /usr/bin/chromium).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'web/tests/package.json'));
const puppeteer = require('puppeteer-core');
const build = path.resolve(process.env.BILLIARDS_WEB_BUILD || path.join(root, 'build-web'));
const seconds = Number(process.env.BENCH_SECONDS || 20);
const steadyFrom = Number(process.env.BENCH_STEADY_FROM || 10);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = spawn('python3', [path.join(root, 'web/serve.py'), build, '127.0.0.1', '0'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(String(d).trim())));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--ignore-gpu-blocklist'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, deviceScaleFactor: 1 });
  // The game's frame is timed from the hooks the browser's loop calls around it.
  await page.evaluateOnNewDocument(() => {
    window.frameCosts = [];
    let began = 0;
    window.Module = undefined;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(value) {
        value.preMainLoop = () => { began = performance.now(); };
        value.postMainLoop = () => { window.frameCosts.push([began, performance.now() - began]); };
        Object.defineProperty(window, 'Module', { value, writable: true, configurable: true });
      },
    });
  });
  const url = `${address.replace('localhost', '127.0.0.1')}?args=--scene+5+--computers+1+--language+en`;
  await page.goto(url);
  const started = Date.now();
  for (;;) {
    const ready = await page.evaluate(() => window.billiardsReadyMs);
    if (ready) break;
    if (Date.now() - started > 60000) throw new Error('the match did not start');
    await sleep(100);
  }
  const menuMs = await page.evaluate(() => window.billiardsReadyMs);
  const tap = async (name) => {
    for (let i = 0; i < 100; ++i) {
      const at = await page.evaluate((button) => {
        const answer = Module.ccall('billiards_button_at', 'string', ['string'], [button]);
        if (!answer) return null;
        const [x, y] = answer.split(' ').map(Number);
        return { x: x * innerWidth, y: y * innerHeight };
      }, name);
      if (at) return page.touchscreen.tap(at.x, at.y);
      await sleep(100);
    }
    throw new Error(`no button ${name}`);
  };
  // A match opened by flag plays at once: no start panel.
  await sleep(500);
  await tap('MaxButton');
  await sleep(200);
  await tap('FireButton');
  const t0 = await page.evaluate(() => performance.now());
  await sleep(seconds * 1000);
  const costs = await page.evaluate(() => window.frameCosts);
  const steady = costs.filter(([at]) => at >= t0 + steadyFrom * 1000).map(([, ms]) => ms);
  steady.sort((a, b) => a - b);
  const mean = steady.reduce((sum, ms) => sum + ms, 0) / steady.length;
  const at = (q) => steady[Math.min(steady.length - 1, Math.floor(q * steady.length))];
  const fps = steady.length / (seconds - steadyFrom);
  console.log(`frames ${costs.length}  ms/frame mean ${mean.toFixed(2)} median ${at(0.5).toFixed(2)} ` +
    `p95 ${at(0.95).toFixed(2)}  fps ${fps.toFixed(1)}  menu ms ${Math.round(menuMs)}`);
} finally {
  await browser.close();
  server.kill();
}
