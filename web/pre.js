// The page's side of the game, run inside sumsplash.js before the game starts. It
// - turns the address's parameters into the command line (?autoplay=round&seed=7 gives
//   --autoplay-round --seed 7; a flag without a value, or =1, is just the flag);
// - keeps the XDG data folder (the settings store) in IndexedDB: loaded before main(), and saved
//   after every commit the game makes (the game waits for that save before it goes on), on page
//   hide and when the game ends;
// - opens links in a new tab, the store's (market://details?id=ID) at the page's store address;
// - hands the grown-ups' exported record to the browser as a download;
// - shows the page's storage line when the browser will not keep anything, and logs the one line
//   that says why (at start or whenever a save fails);
// - gives the game the browser's languages (navigator.languages, as LANGUAGE="de_DE:de:en");
// - speaks what the game says through the browser's speech synthesis, where there is one, and
//   writes it to the page's polite live region for screen readers;
// - after the first stored score, asks the browser once to keep the storage for good
//   (navigator.storage.persist()) and tells the game whether it agreed;
// - lays the page's text input over the game's name field (frontend/WebTextField.h), so that a
//   phone's keyboard and every input method can type into it.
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
    storageKept: null,  // true or false once the browser has said; the grown-ups' corner shows it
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
  state.download = function (path) {
    var data;
    try {
      data = FS.readFile(path);
      FS.unlink(path);  // the download is the copy; none is kept in the browser's storage
    } catch (e) {
      return false;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], { type: 'text/csv' }));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    return true;
  };
  state.ended = function () {
    state.gameOver = true;
    save();
    document.body.classList.add('ended');
  };
  // A voice for `tag` (BCP 47): the same language and country first, else the same language.
  // undefined while the browser lists no voices at all (some load theirs later): it then picks
  // one by the utterance's language itself. null when it lists voices but none for the language.
  function voiceFor(voices, tag) {
    if (!voices || !voices.length) return undefined;
    var want = tag.toLowerCase(), language = want.split('-')[0], near = null;
    for (var i = 0; i < voices.length; i++) {
      var has = String(voices[i].lang || '').toLowerCase().replace(/_/g, '-');
      if (has === want) return voices[i];
      if (!near && has.split('-')[0] === language) near = voices[i];
    }
    return near;
  }
  // A new text cuts off the old (one asked to wait is queued after it); without speech
  // synthesis, or a voice for the language, the game is silent and says nothing of it. What is
  // said is also written to a polite live region, for a screen reader.
  var spoken = document.getElementById('spoken');
  state.say = function (tag, text, volume, after) {
    if (spoken) {
      spoken.lang = tag;
      spoken.textContent = text;
    }
    var synth = window.speechSynthesis;
    if (!synth || typeof SpeechSynthesisUtterance !== 'function') return;
    try {
      if (!after) synth.cancel();
      var voice = voiceFor(synth.getVoices(), tag);
      if (voice === null) return;
      var utterance = new SpeechSynthesisUtterance(text);
      utterance.lang = tag;
      if (voice) utterance.voice = voice;
      utterance.volume = Math.max(0, Math.min(1, volume));
      utterance.rate = 0.9;  // a little slower than grown-ups' speech
      synth.speak(utterance);
    } catch (e) {
      // A browser that lists speech synthesis but refuses it: silent all the same.
    }
  };
  // The input over the game's field. Keys typed into it are its own: the game's key handlers
  // (on the window) would take them as keys of the game's as well. Enter (to confirm), Escape
  // (to leave), Tab and the up and down arrows (to move the game's focus) still go to the game.
  state.nameField = (function () {
    var input = document.getElementById('name-field');
    var changed = false, placed = '';
    if (!input) return { place: function () {}, hide: function () {}, take: function () { return null; }, put: function () {} };
    input.addEventListener('input', function () { changed = true; });
    var passed = { Enter: 1, Escape: 1, Tab: 1, ArrowUp: 1, ArrowDown: 1 };
    ['keydown', 'keyup', 'keypress'].forEach(function (type) {
      input.addEventListener(type, function (e) {
        if (type === 'keypress' || !passed[e.key] || e.isComposing) e.stopPropagation();
      });
    });
    return {
      place: function (x, y, w, h, label) {
        var where = [x, y, w, h].map(function (v) { return Math.round(v) + 'px'; }).join(' ') + label;
        if (where === placed && !input.hidden) return;
        placed = where;
        input.style.left = Math.round(x) + 'px';
        input.style.top = Math.round(y) + 'px';
        input.style.width = Math.round(w) + 'px';
        input.style.height = Math.round(h) + 'px';
        input.setAttribute('aria-label', label);
        input.hidden = false;
      },
      hide: function () {
        if (document.activeElement === input) input.blur();
        input.hidden = true;
        changed = false;
      },
      take: function () {
        if (!changed) return null;
        changed = false;
        return input.value;
      },
      put: function (text) {
        input.value = text;
        changed = false;
      },
    };
  })();
  // Browsers may clear a site's storage after days without a visit; asked, some keep it for good
  // (Chromium decides by itself, Firefox asks the user). Asked once a copy of the game has
  // something worth keeping, and never again for that copy.
  var storage = navigator.storage;
  var askedKey = 'sumsplash-persist-asked ' + location.pathname;
  function asked() {
    try { return localStorage.getItem(askedKey) === '1'; } catch (e) { return false; }
  }
  if (storage && storage.persisted) {
    storage.persisted().then(function (kept) {
      if (kept || asked()) state.storageKept = !!kept;
    }, function () {});
  }
  state.scoreStored = function () {
    if (!storage || !storage.persist || asked() || state.storageKept === true) return;
    try { localStorage.setItem(askedKey, '1'); } catch (e) {}
    storage.persist().then(function (kept) {
      state.storageKept = !!kept;
      console.log('settings: the browser ' + (kept ? 'keeps' : 'may clear') + ' the game\'s storage');
    }, function () { state.storageKept = false; });
  };
  // Whether the browser speaks: the game's effects give way meanwhile.
  state.speaking = function () {
    var synth = window.speechSynthesis;
    try {
      return !!(synth && (synth.speaking || synth.pending));
    } catch (e) {
      return false;
    }
  };
  Module['sumsplash'] = state;

  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    performance.mark('sumsplash-runtime-ready');
    // The game takes the first of these it has texts for ("pt-BR" reads as pt_BR).
    var languages = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ''];
    ENV['LANGUAGE'] = Array.prototype.map.call(languages, function (l) { return String(l).replace(/-/g, '_'); })
      .filter(function (l) { return /^[A-Za-z0-9_]+$/.test(l); }).join(':');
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
