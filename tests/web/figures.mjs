// The browser build's figures, in headless Chromium on a page served from 127.0.0.1: the first
// download (every file fetched until an English player's first race ends, each as gzip -9
// would send it), the first drawn frame from the navigation, and frames per second at 540x960
// over ten seconds of a race. Not a test: the numbers depend on the machine and its load.
//   node tests/web/figures.mjs        (scripts/web-figures)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, root, serveBuild, GamePage } from './page-driver.mjs';

const server = await serveBuild();
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
const fetched = new Set();
context.on('request', (r) => fetched.add(new URL(r.url()).pathname.replace(/\/$/, '/index.html')));
const game = await GamePage.open(context, base + '?autoplay&levels=1&size=540x960', []);
await game.firstFrame();
const firstFrame = await game.page.evaluate(() => window.tollraceFirstFrameMs);
await game.waitForLog('The race starts');
await game.settle(120);
// Frames per second, and the game's own time per frame (the rest is the browser's drawing).
const [fps, gameMs] = await game.page.evaluate(() => new Promise((done) => {
  let frames = 0, inGame = 0, began = 0;
  const after = Module.postMainLoop;
  Module.preMainLoop = () => { began = performance.now(); };
  Module.postMainLoop = () => {
    inGame += performance.now() - began;
    after();
  };
  const start = performance.now();
  const step = (now) => {
    ++frames;
    if (now - start < 10000) requestAnimationFrame(step);
    else done([frames / ((now - start) / 1000), inGame / frames]);
  };
  requestAnimationFrame(step);
}));
await game.waitForLog(/^report /, 180000);
let total = 0;
const files = [];
for (const path of fetched) {
  const file = join(root, 'build', 'web', path);
  const bytes = gzipSync(readFileSync(file), { level: 9 }).length;
  total += bytes;
  files.push(`${path} ${(bytes / 1024).toFixed(0)} KB`);
}
console.log(`first download: ${(total / 1048576).toFixed(2)} MB gzip -9 (${files.join(', ')})`);
console.log(`first drawn frame: ${(firstFrame / 1000).toFixed(2)} s from navigation`);
console.log(`frames per second at 540x960: ${fps.toFixed(1)} (the game's own part of a frame: ${gameMs.toFixed(1)} ms)`);
await browser.close();
server.close();
