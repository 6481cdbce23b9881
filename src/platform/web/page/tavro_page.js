// The page side of the web backend, run before the program starts: the
// program's folder in the browser's storage, the canvas, keys, mouse, sound,
// the file links and the ?script= runs.
(function () {
  'use strict';
  var FOLDER = '/tavro';
  var SCRIPT_PATH = '/tmp/tavro-script.txt';
  var VOLUME = 0.05;  // a quiet beeper
  var HIGHEST_HZ = 20000;
  var SYNC_EVERY_MS = 3000;  // how often the folder is looked at for the printer file

  var params = new URLSearchParams(window.location.search);
  var scriptName = params.get('script');
  var page = {};
  Module.tavroPage = page;
  page.scriptPath = scriptName ? SCRIPT_PATH : '';
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  function element(id) { return document.getElementById(id); }
  function status(text) { var s = element('status'); if (s) s.textContent = text; }

  // ---------------------------------------------------------------------
  // The program's folder: IndexedDB under the file system, loaded before
  // the program starts and stored again after each write.
  var syncing = false;
  var syncAgain = false;
  page.synced = 0;  // completed stores, for the tests

  function store() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('tavro: cannot store the files: ' + err);
      else page.synced++;
      if (syncAgain) { syncAgain = false; store(); }
    });
  }
  page.store = store;

  // The names, sizes and times of the folder's files: a file written
  // without a replace (the printer's) changes it.
  function folderStamp() {
    var stamp = '';
    FS.readdir(FOLDER).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var info = FS.stat(FOLDER + '/' + name);
      stamp += name + ':' + info.size + ':' + info.mtime.getTime() + ';';
    });
    return stamp;
  }

  function mountFolder() {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    FS.chdir(FOLDER);
    addRunDependency('tavro-folder');
    FS.syncfs(true, function (err) {
      if (err) console.warn('tavro: cannot load the stored files: ' + err);
      var stored = folderStamp();
      setInterval(function () {
        var now = folderStamp();
        if (now !== stored) { stored = now; store(); }
      }, SYNC_EVERY_MS);
      removeRunDependency('tavro-folder');
    });
    window.addEventListener('pagehide', store);
  }

  function fetchScript() {
    if (!scriptName) return;
    addRunDependency('tavro-script');
    fetch(scriptName).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.text();
    }).then(function (text) {
      FS.writeFile(SCRIPT_PATH, text);
      removeRunDependency('tavro-script');
    }, function (err) {
      status('Cannot fetch the script ' + scriptName + ': ' + err.message);
      FS.writeFile(SCRIPT_PATH, '');
      removeRunDependency('tavro-script');
    });
  }

  Module.preRun = (Module.preRun || []).concat([mountFolder, fetchScript]);

  // ---------------------------------------------------------------------
  // The picture: the frame's bytes stay in the program's memory, seen
  // through one ImageData, and each changed part is put from there. A frame
  // shown at its own size goes straight into the canvas (the style scales
  // the canvas, pixelated); one whose rows are doubled goes through a canvas
  // of its own size, drawn without smoothing. A frame of a new size clears
  // the canvas.
  var screen = null;        // the canvas and its context
  var frame = null;         // the ImageData on the program's memory, and where it lies
  var frameCanvas = null;   // for a frame drawn scaled

  function frameImage(pointer, width, height) {
    if (!frame || frame.pointer !== pointer || frame.width !== width || frame.height !== height ||
        frame.image.data.buffer !== HEAPU8.buffer) {  // a grown memory has a new buffer
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
      frame = { image: new ImageData(bytes, width, height), pointer: pointer, width: width,
                height: height };
    }
    return frame.image;
  }

  // place: frame width and height, the canvas rectangle of the whole frame,
  // then x, y, width and height of each changed part.
  page.showFrame = function (pointer, place) {
    if (!screen) {
      var canvas = element('screen');
      if (!canvas) return;
      screen = { canvas: canvas, context: canvas.getContext('2d', { desynchronized: true }) };
    }
    var context = screen.context;
    var fw = place[0], fh = place[1], vx = place[2], vy = place[3], vw = place[4], vh = place[5];
    if (!frame || frame.width !== fw || frame.height !== fh) {
      context.fillStyle = '#000';
      context.fillRect(0, 0, screen.canvas.width, screen.canvas.height);
    }
    var image = frameImage(pointer, fw, fh);
    var direct = vw === fw && vh === fh;
    if (!direct && (!frameCanvas || frameCanvas.width !== fw || frameCanvas.height !== fh)) {
      frameCanvas = document.createElement('canvas');
      frameCanvas.width = fw;
      frameCanvas.height = fh;
    }
    var sx = vw / fw, sy = vh / fh;
    context.imageSmoothingEnabled = false;
    for (var i = 6; i + 3 < place.length; i += 4) {
      var ax = place[i], ay = place[i + 1], aw = place[i + 2], ah = place[i + 3];
      if (direct) {
        context.putImageData(image, vx, vy, ax, ay, aw, ah);
      } else {
        frameCanvas.getContext('2d').putImageData(image, 0, 0, ax, ay, aw, ah);
        context.drawImage(frameCanvas, ax, ay, aw, ah, vx + ax * sx, vy + ay * sy, aw * sx, ah * sy);
      }
    }
    page.framesShown++;
  };
  page.framesShown = 0;  // for the tests

  // ---------------------------------------------------------------------
  // The program's sleeps: a timer for the moment it needs to look again,
  // and a key or mouse event wakes it at once.
  var sleeper = null;
  page.wakes = 0;  // for the tests

  page.sleep = function (ms, wake) {
    sleeper = { wake: wake, timer: setTimeout(wakeProgram, ms) };
  };

  function wakeProgram() {
    if (!sleeper) return;
    var s = sleeper;
    sleeper = null;
    clearTimeout(s.timer);
    page.wakes++;
    s.wake();
  }

  // The largest whole factor at which the canvas fits the tab.
  function fitCanvas() {
    var canvas = element('screen');
    if (!canvas) return;
    var room = window.innerHeight - element('screen').offsetTop - 48;
    var factor = Math.max(1, Math.floor(Math.min(window.innerWidth / 640, room / 480)));
    canvas.style.width = 640 * factor + 'px';
    canvas.style.height = 480 * factor + 'px';
  }

  // ---------------------------------------------------------------------
  // Sound: one square wave, its gain the speaker's gate. Browsers allow it
  // only after a key or a click on the page. A running audio context keeps
  // the tab busy even when silent, so it is suspended once the speaker has
  // been off a while, and woken by the next tone. Each change is placed on
  // the audio clock at its page time plus a lag, fixed when the audio wakes
  // or a tone follows silence, so a tone that comes while the audio wakes
  // sounds late but whole, and the tones keep their pace.
  var IDLE_AUDIO_MS = 3000;   // a silent speaker this long suspends the audio
  var REANCHOR_MS = 500;      // a tone after this much silence plays at once
  var audio = null;
  var speaker = { on: false, hz: 0 };
  var waiting = [];           // changes made while the audio wakes
  page.speakerChanges = 0;

  function audible(change) { return change.on && change.hz > 0 && change.hz <= HIGHEST_HZ; }

  function place(change) {
    var context = audio.context;
    if (audible(change) && change.ms - audio.lastMs >= REANCHOR_MS && !audio.sounding) {
      audio.lag = context.currentTime - change.ms / 1000;
    }
    var t = Math.max(context.currentTime, change.ms / 1000 + audio.lag);
    if (audible(change)) audio.oscillator.frequency.setValueAtTime(change.hz, t);
    audio.gain.gain.setValueAtTime(audible(change) ? VOLUME : 0, t);
    audio.sounding = audible(change);
    audio.lastMs = change.ms;
    if (audio.sounding) page.tonesPlaced++;
  }
  page.tonesPlaced = 0;  // tones that reached the running audio, for the tests

  function planSuspend() {
    clearTimeout(audio.idleTimer);
    if (audio.sounding) return;
    audio.idleTimer = setTimeout(function () {
      if (audio.sounding || audio.context.state !== 'running') return;
      audio.context.suspend();
      page.audioSuspends++;
    }, IDLE_AUDIO_MS);
  }
  page.audioSuspends = 0;  // for the tests

  function wakeAudio() {
    if (audio.waking) return;
    audio.waking = true;
    audio.context.resume().then(function () {
      audio.waking = false;
      if (audio.context.state !== 'running') return;
      var first = waiting.length ? waiting[0].ms : performance.now();
      audio.lag = audio.context.currentTime - first / 1000;
      audio.lastMs = first;
      waiting.forEach(place);
      waiting = [];
      planSuspend();
    });
  }

  function applySpeaker() {
    if (!audio) return;
    var change = { on: speaker.on, hz: speaker.hz, ms: performance.now() };
    if (audio.context.state === 'running' && !audio.waking) {
      place(change);
      planSuspend();
    } else if (audible(change) || waiting.length) {
      waiting.push(change);
      wakeAudio();
    }
  }

  function startSound() {
    if (audio) {
      if (audio.waking) audio.context.resume();  // refused before this key or click
      return;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    var context = new Context();
    var oscillator = context.createOscillator();
    var gain = context.createGain();
    oscillator.type = 'square';
    gain.gain.value = 0;
    oscillator.connect(gain);
    gain.connect(context.destination);
    oscillator.start();
    audio = { context: context, oscillator: oscillator, gain: gain, lag: 0, lastMs: -Infinity,
              sounding: false, waking: false, idleTimer: null };
    page.audio = audio;
    waiting.push({ on: speaker.on, hz: speaker.hz, ms: performance.now() });
    wakeAudio();
  }

  page.setSpeaker = function (on, hz) {
    speaker.on = on;
    speaker.hz = hz;
    page.speakerChanges++;
    applySpeaker();
  };

  // ---------------------------------------------------------------------
  // Keys and mouse. The program's keys are kept from the browser while the
  // page has focus (F1, F5, F10, CTRL and Alt letters, the arrows); F11 and
  // F12 go to the program and stay the browser's too.
  var running = false;
  var BROWSER_KEYS = { F11: true, F12: true };

  function writeKeyText(which, text) {
    stringToUTF8(text, Module._tavro_web_key_text(which), 32);
  }

  function onKeyDown(event) {
    var target = event.target;
    if (target && /^(INPUT|BUTTON|A|TEXTAREA|SELECT)$/.test(target.tagName)) return;
    startSound();
    if (!running || event.metaKey || event.isComposing) return;
    var modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) |
        (event.getModifierState && event.getModifierState('AltGraph') ? 4 : 0);
    writeKeyText(0, event.key);
    writeKeyText(1, event.code);
    if (!Module._tavro_web_key(modifiers)) return;
    if (!BROWSER_KEYS[event.key]) event.preventDefault();
    wakeProgram();
  }

  function sendMouse(event) {
    if (!running) return;
    var canvas = element('screen');
    var rect = canvas.getBoundingClientRect();
    var x = Math.floor((event.clientX - rect.left) * canvas.width / rect.width);
    var y = Math.floor((event.clientY - rect.top) * canvas.height / rect.height);
    Module._tavro_web_mouse(x, y, event.buttons & 3);
    wakeProgram();
  }

  function listen() {
    var canvas = element('screen');
    window.addEventListener('keydown', onKeyDown);
    canvas.addEventListener('mousedown', function (event) {
      canvas.focus();
      startSound();
      event.preventDefault();
      sendMouse(event);
    });
    canvas.addEventListener('mousemove', sendMouse);
    window.addEventListener('mouseup', sendMouse);
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    window.addEventListener('resize', fitCanvas);
    fitCanvas();
    canvas.focus();
    element('upload').addEventListener('change', upload);
  }

  // ---------------------------------------------------------------------
  // Files: the last one the program wrote can be downloaded, and a file
  // chosen on the page is put into the program's folder.
  var downloadUrl = null;

  page.fileWritten = function (path) {
    store();
    var link = element('download');
    if (!link) return;
    var data;
    try { data = FS.readFile(path); } catch (err) { return; }
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
    var name = path.substring(path.lastIndexOf('/') + 1);
    link.href = downloadUrl;
    link.download = name;
    link.textContent = 'Download ' + name;
    link.hidden = false;
  };

  function upload(event) {
    var file = event.target.files[0];
    if (!file) return;
    var name = file.name.replace(/^.*[\\/]/, '');
    file.arrayBuffer().then(function (buffer) {
      FS.writeFile(FOLDER + '/' + name, new Uint8Array(buffer));
      store();
      status('Uploaded ' + name + ' into the program\'s folder.');
      event.target.value = '';
      element('screen').focus();
    });
  }

  // ---------------------------------------------------------------------
  // The ?script= outputs and the end of the program.
  page.showTextDump = function (text) {
    var pre = element('textdump');
    pre.textContent = text;
    pre.hidden = false;
  };

  page.showScreenshot = function () {
    var img = element('screenshot');
    img.src = element('screen').toDataURL('image/png');
    img.hidden = false;
  };

  page.writeFramePng = function (path) {
    if (!frame) return false;
    var canvas = document.createElement('canvas');
    canvas.width = frame.width;
    canvas.height = frame.height;
    canvas.getContext('2d').putImageData(frameImage(frame.pointer, frame.width, frame.height), 0, 0);
    var url = canvas.toDataURL('image/png');
    var bytes = Uint8Array.from(atob(url.substring(url.indexOf(',') + 1)), function (c) {
      return c.charCodeAt(0);
    });
    try { FS.writeFile(path, bytes); } catch (err) { return false; }
    return true;
  };

  // The character grid now, as the text dump writes it.
  page.textDump = function () { return UTF8ToString(Module._tavro_web_text_dump()); };

  page.scriptFinished = function () {
    document.body.dataset.script = 'done';
  };

  page.programEnded = function (code) {
    running = false;
    store();
    document.body.dataset.ended = String(code);
    status('The program has ended. Reload the page to play again.');
  };

  Module.onRuntimeInitialized = function () {
    running = true;
    listen();
  };
})();
