// The page around the game: it sizes the canvas, turns the URL's flags into the game's command
// line, keeps the stored settings in IndexedDB, asks for fullscreen at a tap, registers the
// service worker, and says on the page what the canvas cannot (no WebGL 2, the end of a run).
'use strict';

// The command line's options a page may take from its URL, with the same names and meanings;
// the others name files or tools and are refused.
const kUrlFlags = ['autoplay', 'pilot', 'seed', 'levels', 'end-after', 'frames', 'size'];
const kSettingsFolder = '/settings';
const kSettingsFile = 'prefs.json';
const kMaxPixelRatio = 2;
// Content the build leaves out of its data file and the page fetches only when the game first
// asks for it (the full CJK font); web/CMakeLists.txt puts it beside the build.
const kOnDemandFolder = 'content/fonts/cjk/';

const page = {
  column: document.getElementById('column'),
  canvas: document.getElementById('canvas'),
  message: document.getElementById('message'),
  note: document.getElementById('note'),
  fixedSize: null,  // [w, h] from the size flag
  firstFrameMs: -1,
};

function say(text) {
  page.message.textContent = text;
  page.message.hidden = false;
}

function noteOnce(text) {
  console.warn('tollrace: ' + text);
  page.note.textContent = text;
  page.note.hidden = false;
  setTimeout(() => { page.note.hidden = true; }, 6000);
}

// A phone's screen is drawn at its own pixel ratio up to 2: beyond that the pixels cost more
// than they show. Emscripten and SDL read the ratio from here.
const realPixelRatio = window.devicePixelRatio || 1;
Object.defineProperty(window, 'devicePixelRatio', { get: () => Math.min(kMaxPixelRatio, realPixelRatio) });

// A portrait screen is filled whatever its shape; anything wider than 9:16 (a landscape phone,
// a desktop window) gets a centred 9:16 column.
function layout() {
  let w, h;
  if (page.fixedSize) {
    [w, h] = page.fixedSize;
  } else {
    h = window.innerHeight;
    w = Math.min(window.innerWidth, Math.round(h * 9 / 16));
  }
  page.column.style.width = w + 'px';
  page.column.style.height = h + 'px';
  page.canvas.style.width = w + 'px';
  page.canvas.style.height = h + 'px';
  return [w, h];
}

// What each flag's value must look like for the game to take it (it checks the rest itself).
const kFlagValues = {
  pilot: /^[a-z]+$/, seed: /^\d+$/, levels: /^\d+$/, frames: /^\d+$/,
  'end-after': /^\d+(\.\d+)? (win|lose)$/, size: /^\d+x\d+$/,
};

function urlArguments() {
  const args = [];
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (!kUrlFlags.includes(name)) {
      console.warn(`tollrace: the URL flag "${name}" is refused (a page takes only ${kUrlFlags.join(', ')}); the game starts without it`);
      continue;
    }
    if (name === 'autoplay') {
      if (value !== '0' && value !== 'false') args.push('--autoplay');
      continue;
    }
    if (!kFlagValues[name].test(value)) {
      console.warn(`tollrace: the URL flag "${name}=${value}" is refused (not a value it takes); the game starts without it`);
      continue;
    }
    if (name === 'size') page.fixedSize = value.split('x').map(Number);
    args.push('--' + name, value);
  }
  return args;
}

// The stored settings. The game writes them as files in kSettingsFolder (its atomic write: a
// temporary file renamed over the old one, which becomes the backup); every rename into the
// folder is mirrored into IndexedDB in one read-write transaction, so a closed tab leaves the
// previous or the new settings, whole. The save of the settings file itself passes the stored
// text and the game's through mergeSettings inside that transaction.
const settings = {
  db: null,

  open() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open('tollrace', 1);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  },

  // Every stored file, as {name: text}.
  readAll(db) {
    return new Promise((resolve) => {
      const files = {};
      const tx = db.transaction('files', 'readonly');
      const cursor = tx.objectStore('files').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        files[c.key] = c.value;
        c.continue();
      };
      tx.oncomplete = () => resolve(files);
      tx.onerror = () => resolve(files);
    });
  },

  async load() {
    this.db = await this.open();
    FS.mkdir(kSettingsFolder);
    if (!this.db) {
      noteOnce('This browser keeps no stored data here (a private window?): the settings last until the page closes.');
      return;
    }
    const files = await this.readAll(this.db);
    for (const [name, text] of Object.entries(files)) FS.writeFile(kSettingsFolder + '/' + name, text);
  },

  // One read-write transaction per rename. A rename away from the settings file (to its backup,
  // or aside when damaged) takes the stored text, which may be another tab's newer one; the
  // backup leaves the file in place until the new one replaces it, as the native build's hard
  // link does. A rename onto the settings file is the save, merged with what is stored.
  mirrorRename(from, to) {
    if (!this.db) return;
    const name = (path) => path.slice(kSettingsFolder.length + 1);
    const tx = this.db.transaction('files', 'readwrite');
    const files = tx.objectStore('files');
    const inFolder = from.startsWith(kSettingsFolder + '/');
    if (inFolder && name(from) === kSettingsFile) {
      const stored = files.get(kSettingsFile);
      stored.onsuccess = () => {
        files.put(stored.result === undefined ? FS.readFile(to, { encoding: 'utf8' }) : stored.result, name(to));
        if (name(to) !== kSettingsFile + '.bak') files.delete(kSettingsFile);
      };
      return;
    }
    const text = FS.readFile(to, { encoding: 'utf8' });
    if (inFolder) files.delete(name(from));
    if (name(to) !== kSettingsFile) {
      files.put(text, name(to));
      return;
    }
    const stored = files.get(kSettingsFile);
    stored.onsuccess = () => files.put(mergeSettings(stored.result === undefined ? null : stored.result, text), kSettingsFile);
  },
};

// The merge of a save: what is stored now (another tab may have saved since this one read)
// and this game's text in, the text to store out. Until the game offers a merge of its own,
// this game's text is stored as it is.
function mergeSettings(stored, ours) {
  if (stored !== null && Module._tollrace_merge_settings) {
    return Module.ccall('tollrace_merge_settings', 'string', ['string', 'string'], [stored, ours]);
  }
  return ours;
}

function watchSettings() {
  const rename = FS.rename;
  FS.rename = (from, to) => {
    rename(from, to);
    if (to.startsWith(kSettingsFolder + '/')) settings.mirrorRename(from, to);
  };
}

// A tap asks for fullscreen where the browser allows it (not in an installed app, which has it).
function askFullscreenAtTap() {
  const ask = (e) => {
    if (e.pointerType !== 'touch' || document.fullscreenElement || !document.fullscreenEnabled) return;
    if (matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  };
  page.canvas.addEventListener('pointerup', ask);
}

// The game's content paths are relative to the file system's root, where the page starts it.
function relativeContent(path) {
  return path.replace(/^\/+/, '');
}

function registerServiceWorker() {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('tollrace: no offline copy: ' + e.message));
  }
}

function start() {
  if (!document.createElement('canvas').getContext('webgl2')) {
    say('Tollrace needs WebGL 2, which this browser does not offer (or has turned off). ' +
        'Any current browser has it.');
    return;
  }
  const args = urlArguments();
  const [w, h] = layout();
  if (!page.fixedSize) args.push('--size', `${w}x${h}`);
  args.push('--prefs', kSettingsFolder + '/' + kSettingsFile);
  window.addEventListener('resize', layout);
  askFullscreenAtTap();

  window.Module = {
    canvas: page.canvas,
    arguments: args,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    preRun: [() => {
      ENV.TOLLRACE_CONTENT = '/content';  // where the build's data file puts it
      addRunDependency('settings');
      settings.load().then(() => {
        watchSettings();
        removeRunDependency('settings');
      });
    }],
    postMainLoop: () => {
      if (page.firstFrameMs >= 0) return;
      page.firstFrameMs = performance.now();
      window.tollraceFirstFrameMs = page.firstFrameMs;
      registerServiceWorker();
    },
    onGameEnded: (code) => {
      const levels = args.indexOf('--levels');
      const frames = args.indexOf('--frames');
      let why = 'The game has ended';
      if (levels >= 0) why = `The run is over: its ${args[levels + 1]} level(s) have been played (levels=${args[levels + 1]})`;
      else if (frames >= 0) why = `The run is over: its ${args[frames + 1]} frames have been drawn (frames=${args[frames + 1]})`;
      say(code === 0 ? why + '.' : `${why}, with exit code ${code}.`);
    },
    onAbort: (what) => say('The game stopped: ' + what),
    canFetchFile: (path) => relativeContent(path).startsWith(kOnDemandFolder),
    fetchFile: (path) => {
      const arrived = (ok) => Module.ccall('tollrace_file_arrived', null, ['string', 'number'], [path, ok ? 1 : 0]);
      const relative = relativeContent(path);
      fetch(relative)
        .then((response) => {
          if (!response.ok) throw new Error(`${relative}: ${response.status} ${response.statusText}`);
          return response.arrayBuffer();
        })
        .then((bytes) => {
          FS.mkdirTree('/' + relative.slice(0, relative.lastIndexOf('/')));
          FS.writeFile('/' + relative, new Uint8Array(bytes));
          arrived(true);
        })
        .catch((e) => {
          console.warn('tollrace: ' + e.message);
          arrived(false);
        });
    },
  };
  const script = document.createElement('script');
  script.src = 'tollrace.js';
  document.body.appendChild(script);
}

window.addEventListener('error', (e) => say('The game stopped: ' + e.message));
start();
