// The page around the game: its arguments from the address, the loading bar over the download
// and the start, the settings folder on IndexedDB, sound after the first touch, full screen.
'use strict';

// The game's folder for its store, as SqliteSettings finds it from HOME in the browser.
const SETTINGS_FOLDER = '/home/web_user/.local/share/billiards';

const loading = document.getElementById('loading');
const loadingFill = document.getElementById('loading-fill');
const loadingText = document.getElementById('loading-text');
const canvas = document.getElementById('canvas');

function showProgress(fraction, text) {
  loadingFill.style.width = `${Math.round(Math.min(1, fraction) * 100)}%`;
  if (text) loadingText.textContent = text;
}

// ?args=--headless+--scene+5 runs the game with those arguments; without them, the game as a
// player starts it.
function gameArguments() {
  const given = new URLSearchParams(location.search).get('args');
  return given ? given.split(' ').filter((word) => word.length > 0) : [];
}

// The wasm is fetched here rather than by Emscripten so that the bar can follow its bytes.
async function fetchWithProgress(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!response.body || !total) return response.arrayBuffer();
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    received += value.length;
    showProgress(0.9 * received / total);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes.buffer;
}

function mountSettings() {
  let path = '';
  for (const part of SETTINGS_FOLDER.split('/').slice(1)) {
    path += `/${part}`;
    try { FS.mkdir(path); } catch (e) { /* already there */ }
  }
  FS.mount(IDBFS, {}, SETTINGS_FOLDER);
  Module.addRunDependency('settings');
  FS.syncfs(true, (error) => {
    if (error) console.warn(`settings: cannot read them from the browser: ${error}`);
    Module.removeRunDependency('settings');
  });
}

// SDL 2.26 hands its audio context to this helper, which Emscripten 3.1.6 does not have yet.
window.autoResumeAudioContext = () => {};

// Browsers let a page make sound only after a gesture: SDL's audio context is resumed then.
function resumeSoundOnGesture() {
  const resume = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  };
  for (const kind of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(kind, resume, { capture: true, passive: true });
  }
}

function setUpFullscreen() {
  const button = document.getElementById('fullscreen');
  if (!document.fullscreenEnabled) {
    button.classList.add('hidden');
    return;
  }
  button.addEventListener('click', async () => {
    if (document.fullscreenElement) {
      await document.exitFullscreen();
      return;
    }
    await document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    // A phone in full screen may hold landscape; elsewhere the lock is refused, which is fine.
    if (screen.orientation && screen.orientation.lock) {
      screen.orientation.lock('landscape').catch(() => {});
    }
  });
  document.addEventListener('fullscreenchange', () => {
    button.classList.toggle('hidden', Boolean(document.fullscreenElement));
  });
}

// The first line the game prints is the scene it opened: the menus are up by then.
function onPrint(text) {
  console.log(text);
  if (!loading.classList.contains('done') && text.startsWith('scene ')) {
    loading.classList.add('done');
    window.billiardsReadyMs = performance.now();
  }
}

var Module = {
  canvas,
  arguments: gameArguments(),
  preRun: [mountSettings],
  print: onPrint,
  printErr: (text) => console.warn(text),
  instantiateWasm(imports, receive) {
    fetchWithProgress('billiards.wasm')
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => {
        showProgress(0.95, 'Starting… / Iniciando…');
        receive(result.instance, result.module);
      })
      .catch((error) => {
        loadingText.textContent = `Cannot start: ${error}`;
      });
    return {};
  },
  onExit(code) {
    window.billiardsExitCode = code;
    console.log(`exit: ${code}`);
  },
  onAbort(what) {
    loadingText.textContent = `The game stopped: ${what}`;
    console.error(`abort: ${what}`);
  },
};

resumeSoundOnGesture();
setUpFullscreen();
canvas.addEventListener('webglcontextlost', (event) => {
  event.preventDefault();
  loadingText.textContent = 'The graphics were lost: reload the page. / Se perdieron los gráficos: recarga la página.';
  loading.classList.remove('done');
});
