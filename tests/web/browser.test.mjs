// The browser build in headless Chromium, on a page served from 127.0.0.1: what a player on a
// phone does (a tap, a drag, a level played to its end, a reload, the page hidden, no network).
//   node --test tests/web/browser.test.mjs      after scripts/web-build and scripts/install-deps
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, serveBuild, GamePage } from './page-driver.mjs';

let server, browser, context, base;
// Console lines and page errors that no run may show.
const faults = [];

before(async () => {
  server = await serveBuild();
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
  context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
});

after(async () => {
  await context?.close();
  await browser?.close();
  server?.close();
});

async function open(query = '') {
  const game = await GamePage.open(context, base + query, faults);
  await game.firstFrame();
  return game;
}

test('the start screen is drawn with WebGL 2', async () => {
  const game = await open();
  assert.equal(await game.page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')), true);
  await game.settle(30);
  const picture = await game.canvasPicture();
  assert.ok(picture.colours > 50, `the start screen has ${picture.colours} colours: it looks blank`);
  await game.page.close();
});

test('a tap on the start button starts the race and a drag moves the runner sideways', async () => {
  const game = await open();
  await game.settle(30);
  await game.tap(270, 800);  // "TAP TO START"
  await game.waitForLog('The race starts');
  await game.settle(60);
  // A drag to the right, then one to the left: the runner ends further left the second time.
  await game.drag(200, 700, 470, 700, 20);
  await game.settle(10);
  const right = await game.runnerX();
  await game.drag(470, 700, 70, 700, 20);
  await game.settle(10);
  const left = await game.runnerX();
  assert.ok(right - left > 15, `after a drag right the runner was at x=${right}, after a drag left at x=${left}`);
  await game.page.close();
});

test('hiding the page pauses the race; showing it again waits for a tap', async () => {
  const game = await open();
  await game.settle(30);
  await game.tap(270, 800);
  await game.waitForLog('The race starts');
  await game.settle(30);
  assert.ok(!(await game.worldStillFor(20)), 'the race does not move before the page is hidden');
  await game.setHidden(true);
  await game.settle(5);
  await game.setHidden(false);
  // The camera eases toward its place frame by frame, held or not: it comes to rest first.
  await game.settle(150);
  assert.ok(await game.worldStillFor(20), 'the race goes on after the page was hidden and shown');
  await game.tap(270, 480);
  await game.settle(30);
  assert.ok(!(await game.worldStillFor(20)), 'a tap does not resume the race');
  await game.page.close();
});

test('an autoplayed level ends won with its report line, and after a reload the level has advanced', async () => {
  const game = await open('?autoplay&levels=1&seed=1');
  const line = await game.waitForLog(/^report /, 120000);
  const report = JSON.parse(line.slice('report '.length));
  assert.equal(report.result, 'win');
  assert.equal(report.level, 0);
  assert.equal(report.seed, 1);
  await game.page.waitForFunction(() => /levels=1/.test(document.getElementById('message').textContent));
  const stored = await game.storedSettings();
  assert.match(stored['prefs.json'], /"CurrentLevel": \{"int": 1\}/);
  assert.ok(stored['prefs.json.bak'], 'the save before the last is not kept as the backup');
  await game.page.close();

  const again = await open();
  await again.waitForLog('Level 2 is ready');
  await again.page.close();
});

test('flags that are not a page\'s, or values they do not take, are refused with one line each and the game starts without them', async () => {
  const game = await GamePage.open(context, base + '?report=/tmp/x&seed=4&levels=many', faults);
  await game.firstFrame();
  assert.equal(game.lines.filter((l) => l.includes('"report" is refused')).length, 1);
  assert.equal(game.lines.filter((l) => l.includes('"levels=many" is refused')).length, 1);
  await game.page.close();
});

test('a stored settings text that does not parse is moved aside and the game starts on defaults', async () => {
  const game = await open();
  await game.page.evaluate(() => new Promise((done) => {
    const request = indexedDB.open('tollrace', 1);
    request.onsuccess = () => {
      const tx = request.result.transaction('files', 'readwrite');
      tx.objectStore('files').clear();
      tx.objectStore('files').put('{"CurrentLevel": {"int": 3', 'prefs.json');
      tx.oncomplete = () => done();
    };
  }));
  await game.page.close();
  const local = [];
  const damaged = await GamePage.open(context, base, local);
  await damaged.firstFrame();
  assert.ok(local.some((l) => /prefs\.json.*(damaged|not JSON|cannot be read|corrupt)/i.test(l)),
            'no error names the damaged settings: ' + local.join(' | '));
  const stored = await damaged.storedSettings();
  assert.ok(Object.keys(stored).some((k) => k.startsWith('prefs.json.corrupt-')), 'the damaged text was not kept aside');
  await damaged.page.close();
});

test('without IndexedDB the game plays with its settings in memory and says so once', async () => {
  const page = await context.newPage();
  await page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { get() { throw new Error('denied'); } }));
  const game = await GamePage.wrap(page, base, []);
  await game.firstFrame();
  assert.equal(game.lines.filter((l) => l.includes('settings last until the page closes')).length, 1);
  assert.equal(await page.evaluate(() => document.getElementById('note').hidden), false);
  await page.close();
});

test('a browser without WebGL 2 gets a message on the page, not a blank canvas', async () => {
  const page = await context.newPage();
  await page.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
    };
  });
  await page.goto(base);
  await page.waitForFunction(() => !document.getElementById('message').hidden);
  assert.match(await page.textContent('#message'), /needs WebGL 2/);
  assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game was started anyway');
  await page.close();
});

test('with the network cut, a second visit starts from the service worker\'s cache', async () => {
  const game = await open();
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await game.page.close();
  await context.setOffline(true);
  try {
    const offline = await open();
    await offline.settle(10);
    const picture = await offline.canvasPicture();
    assert.ok(picture.colours > 50, 'the offline start screen looks blank');
    await offline.page.close();
  } finally {
    await context.setOffline(false);
  }
});

test('a Japanese player\'s page fetches the full CJK font once, and has it offline later', async () => {
  const setup = await open();
  await setup.page.evaluate(() => new Promise((done) => {
    const request = indexedDB.open('tollrace', 1);
    request.onsuccess = () => {
      const tx = request.result.transaction('files', 'readwrite');
      tx.objectStore('files').clear();
      tx.objectStore('files').put('{\n"Language": {"string": "ja"}\n}\n', 'prefs.json');
      tx.oncomplete = () => done();
    };
  }));
  await setup.page.close();
  for (const offline of [false, true]) {
    await context.setOffline(offline);
    const page = await context.newPage();
    const font = page.waitForResponse((r) => r.url().endsWith('/content/fonts/cjk/WenQuanYiMicroHei.ttc'));
    const game = await GamePage.wrap(page, base, faults);
    await game.firstFrame();
    assert.equal((await font).ok(), true);
    await game.settle(30);
    assert.deepEqual(game.lines.filter((l) => /has no glyph|could not be fetched/.test(l)), [], offline ? 'offline' : 'online');
    await page.close();
  }
  await context.setOffline(false);
});

test('a new build\'s service worker replaces the cache of the old one', async () => {
  const game = await open();
  const names = () => game.page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('tollrace-')));
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  const [current] = await names();
  // An old build's cache, as the worker of the build before this one left it.
  await game.page.evaluate(() => caches.open('tollrace-0000000000000000').then((c) => c.put('old.txt', new Response('old'))));
  assert.equal((await names()).length, 2);
  // A worker of another script address is a new version for the page's scope: it installs and,
  // activating, drops every cache but its build's.
  await game.page.evaluate(() => navigator.serviceWorker.register('sw.js?next=1'));
  for (let tries = 0; tries < 150 && (await names()).length > 1; ++tries) await game.settle(10);
  assert.deepEqual(await names(), [current]);
  await game.page.close();
});

test('the console shows no WebGL or page error', () => {
  assert.deepEqual(faults, []);
});
