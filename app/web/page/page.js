// The page around the game: the loading bar, the save folder kept in IndexedDB, sound that
// starts on the first touch, and the hook tests read the game through.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const statusText = document.getElementById('status');
  const fill = document.getElementById('fill');
  const params = new URLSearchParams(location.search);

  function showProgress(fraction, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) statusText.textContent = text;
  }

  function fail(text) {
    loading.style.display = '';
    loading.classList.add('failed');
    statusText.textContent = text;
  }

  // IndexedDB holds the save folder between visits. A save is written to the in-memory copy;
  // syncSaves copies it out. Syncs never overlap: one asked for during another runs after it.
  let syncing = false;
  let syncAgain = false;
  function syncSaves() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('ropemaze: saving to IndexedDB failed', error);
      else window.ropemaze.savesSynced++;
      if (syncAgain) {
        syncAgain = false;
        syncSaves();
      }
    });
  }

  function mountSaves() {
    FS.mkdir('/persistent');
    FS.mount(IDBFS, {}, '/persistent');
    Module.addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) console.warn('ropemaze: reading the saves from IndexedDB failed', error);
      Module.removeRunDependency('saves');
    });
  }

  // Browsers keep sound off until the player touches the page: the first touch, click or key
  // resumes the game's audio context.
  function resumeAudio() {
    const sdl = Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['touchstart', 'touchend', 'pointerdown', 'keydown']) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  let firstFrameAt = null;
  window.ropemaze = {
    // The game's state (see app/web/WebState.h), or null before it runs.
    state() {
      if (!Module.calledRun) return null;
      return JSON.parse(Module.UTF8ToString(Module._ropemaze_state()));
    },
    // The planned way from the hand to the nearest item (see app/web/WebRoute.h).
    route() {
      if (!Module.calledRun) return [];
      return JSON.parse(Module.UTF8ToString(Module._ropemaze_route()));
    },
    firstFrameAt: () => firstFrameAt,
    savesSynced: 0,
  };

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: params.getAll('arg'),
    preRun: [mountSaves],
    syncSaves,
    setStatus(text) {
      // The data download reports "Downloading data... (loaded/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]) / Number(m[2]), 'Loading…');
      else if (text) showProgress(1, text);
    },
    onRuntimeInitialized() {
      performance.mark('ropemaze-runtime-ready');
      showProgress(1, 'Starting…');
      requestAnimationFrame(function hideWhenDrawn() {
        const state = window.ropemaze.state();
        if (state && state.frame > 0) {
          firstFrameAt = performance.now();
          performance.mark('ropemaze-first-frame');
          loading.style.display = 'none';
        } else {
          requestAnimationFrame(hideWhenDrawn);
        }
      });
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail('The game stopped: ' + what),
  };

  // A save still being copied when the player leaves is finished while the page is hidden.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && Module.calledRun) syncSaves();
  });
  window.addEventListener('pagehide', () => {
    if (Module.calledRun) syncSaves();
  });
  window.addEventListener('error', (e) => fail('The game could not start: ' + e.message));
})();
