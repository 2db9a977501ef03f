// The page's side of the game, run inside sumsplash.js before the game starts. It
// - turns the address's parameters into the command line (?autoplay=round&seed=7 gives
//   --autoplay-round --seed 7; a flag without a value, or =1, is just the flag);
// - keeps the XDG data folder (the settings store) in IndexedDB: loaded before main(), and saved
//   after every commit the game makes (the game waits for that save before it goes on), on page
//   hide and when the game ends;
// - opens links in a new tab, the store's (market://details?id=ID) at the page's store address;
// - shows the page's storage line when the browser will not keep anything, and logs the one line
//   that says why (at start or whenever a save fails).
(function () {
  var flags = { autoplay: 1, mute: 1, window: 1, fullscreen: 1 };
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (!/^[a-z][a-z-]*$/.test(key)) return;
    if (key === 'autoplay' && value === 'round') {
      args.push('--autoplay-round');
    } else if (flags[key] || value === '') {
      if (value !== '0' && value !== 'false') args.push('--' + key);
    } else {
      args.push('--' + key, value);
    }
  });
  Module['arguments'] = args;

  var dataRoot = '/home/web_user/.local/share';
  var state = {
    storageRefused: false,
    firstFrameMs: 0,
    gameOver: false,
    saves: 0,
  };
  var busy = false, again = false;

  function refuse(why) {
    if (!state.storageRefused) {
      console.warn('settings: the browser does not keep the game\'s data (' + why + '); scores will not be kept');
    }
    state.storageRefused = true;
    busy = again = false;
    var line = document.getElementById('storage-line');
    if (line) line.hidden = false;
  }

  function save() {
    if (state.storageRefused) return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) { refuse('saving failed: ' + err); return; }
      state.saves++;
      if (again) { again = false; save(); }
    });
  }

  state.syncStore = save;
  state.storeSyncing = function () { return busy || again; };
  state.firstFrame = function () {
    state.firstFrameMs = performance.now();
    performance.mark('sumsplash-first-frame');
  };
  state.openUri = function (uri) {
    var store = /^market:\/\/details\?id=([A-Za-z0-9_.]+)$/.exec(uri);
    var address = store ? (document.documentElement.dataset.storePage || '') + store[1] : uri;
    if (!/^https?:\/\/[^/]/.test(address)) return false;
    var tab = window.open(address, '_blank');
    if (!tab) return false;  // a blocked pop-up
    tab.opener = null;  // the store's page cannot reach back into the game
    return true;
  };
  state.ended = function () {
    state.gameOver = true;
    save();
    document.body.classList.add('ended');
  };
  Module['sumsplash'] = state;

  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    performance.mark('sumsplash-runtime-ready');
    FS.mkdirTree(dataRoot);
    if (typeof indexedDB === 'undefined' || !indexedDB) { refuse('no IndexedDB'); return; }
    try {
      FS.mount(IDBFS, {}, dataRoot);
    } catch (e) {
      refuse('cannot mount: ' + e);
      return;
    }
    addRunDependency('sumsplash-store');
    var waiting = true;
    function loaded(why) {
      if (!waiting) return;
      waiting = false;
      if (why) refuse(why);
      performance.mark('sumsplash-store-loaded');
      removeRunDependency('sumsplash-store');
    }
    // A browser that never answers (some private modes) must not keep the game from starting.
    var timer = setTimeout(function () { loaded('no answer from IndexedDB'); }, 3000);
    FS.syncfs(true, function (err) {
      clearTimeout(timer);
      loaded(err ? 'loading failed: ' + err : '');
    });
  }]);

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') save();
  });
})();
