// What the browser test and the figures script drive the page with: Debian's Chromium through
// playwright-core (installed by scripts/install-deps into build/web-tests/), the build served from
// 127.0.0.1, and a page wrapper that reads the console, the canvas and the stored settings.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const require = createRequire(join(root, 'build', 'web-tests', 'node_modules', 'index.js'));
const { chromium } = require('playwright-core');
const { serve } = await import(join(root, 'web', 'serve.mjs'));

// Software WebGL 2: the machine has no GPU (--use-gl=swiftshader draws a blank page).
export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

export function serveBuild() {
  return serve(join(root, 'build', 'web'), 0);
}

// Lines no page may print: WebGL's complaints, the game's own errors.
const kFault = /GL_INVALID|WebGL: |CONTEXT_LOST|^\[error\]/;

export class GamePage {
  static async open(context, url, faults) {
    return GamePage.wrap(await context.newPage(), url, faults);
  }

  static async wrap(page, url, faults) {
    const game = new GamePage(page, faults);
    await page.goto(url);
    return game;
  }

  constructor(page, faults) {
    this.page = page;
    this.lines = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(text);
      if (kFault.test(text)) faults.push(text);
      this.waiters = this.waiters.filter((w) => !w(text));
    });
    page.on('pageerror', (error) => faults.push('page error: ' + error.message));
  }

  // The first console line that matches, waiting up to `timeout` ms for it.
  waitForLog(pattern, timeout = 30000) {
    const matches = (line) => (typeof pattern === 'string' ? line.includes(pattern) : pattern.test(line));
    const seen = this.lines.find(matches);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no console line ${pattern} in ${timeout} ms`)), timeout);
      this.waiters.push((line) => {
        if (!matches(line)) return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  }

  firstFrame(timeout = 30000) {
    return this.page.waitForFunction(() => window.tollraceFirstFrameMs > 0, null, { timeout });
  }

  settle(frames) {
    return this.page.evaluate((n) => new Promise((done) => {
      const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), frames);
  }

  // The canvas as the game last drew it: read in an animation frame after the game's own, while
  // the drawing buffer still holds the picture. Gives the number of distinct colours (in steps
  // of 8), a digest of the pixels of the track ahead alone, and the centre of the runner's jeans.
  canvasPicture() {
    return this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
      const source = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = source.width;
      copy.height = source.height;
      const context = copy.getContext('2d');
      context.drawImage(source, 0, 0);
      const { data, width, height } = context.getImageData(0, 0, copy.width, copy.height);
      const colours = new Set();
      let digest = 0, worldDigest = 0, jeansX = 0, jeansCount = 0;
      for (let i = 0; i < data.length; i += 4) {
        const r = data[i], g = data[i + 1], b = data[i + 2];
        colours.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        digest = (digest * 31 + r * 7 + g * 3 + b) >>> 0;
        const y = Math.floor(i / 4 / width);
        // The track ahead, above the steering hint (whose hand moves in real time, paused or not).
        if (y > height * 0.15 && y < height * 0.45) worldDigest = (worldDigest * 31 + r * 7 + g * 3 + b) >>> 0;
        // The player's jeans: the dark blue at the nearest runner's depth, which only the player
        // holds (the sea is lighter, the bots run further ahead).
        if (y > height * 0.42 && y < height * 0.56 && b > 125 && b < 195 && r < 60 && g < 85) {
          jeansX += (i / 4) % width;
          ++jeansCount;
        }
      }
      done({ colours: colours.size, digest, worldDigest, jeansX: jeansCount ? jeansX / jeansCount : -1, jeansCount, width });
    })));
  }

  // The runner's horizontal place, in CSS pixels.
  async runnerX() {
    const p = await this.canvasPicture();
    if (p.jeansCount < 20) throw new Error('the runner is not on the screen');
    return p.jeansX * (540 / p.width);
  }

  // Whether the track ahead and what is on it stay the same over `frames` frames.
  async worldStillFor(frames) {
    const first = await this.canvasPicture();
    await this.settle(frames);
    return (await this.canvasPicture()).worldDigest === first.worldDigest;
  }

  async tap(x, y) {
    await this.page.touchscreen.tap(x, y);
  }

  // One finger from (x0, y0) to (x1, y1) in `steps` moves, a frame apart.
  async drag(x0, y0, x1, y1, steps) {
    const cdp = await this.page.context().newCDPSession(this.page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x0, y: y0 }] });
    for (let i = 1; i <= steps; ++i) {
      await this.settle(1);
      const t = i / steps;
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchMove', touchPoints: [{ x: x0 + (x1 - x0) * t, y: y0 + (y1 - y0) * t }],
      });
    }
    await this.settle(1);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  }

  // The page as a phone shows it when the player leaves for another app, and back.
  setHidden(hidden) {
    return this.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // The files of the settings store, {name: text}.
  storedSettings() {
    return this.page.evaluate(() => new Promise((done, fail) => {
      const request = indexedDB.open('tollrace', 1);
      request.onerror = () => fail(new Error('no settings store'));
      request.onsuccess = () => {
        const files = {};
        const tx = request.result.transaction('files', 'readonly');
        const cursor = tx.objectStore('files').openCursor();
        cursor.onsuccess = () => {
          if (!cursor.result) return;
          files[cursor.result.key] = cursor.result.value;
          cursor.result.continue();
        };
        tx.oncomplete = () => {
          request.result.close();
          done(files);
        };
      };
    }));
  }
}
