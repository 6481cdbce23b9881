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
  // The picture: the frame goes into a canvas of its own size, which is
  // drawn into the 640x480 canvas without smoothing (rows doubled where the
  // frame has 200).
  var frameCanvas = null;

  page.showFrame = function (bytes, fw, fh, x, y, w, h) {
    var canvas = element('screen');
    if (!canvas) return;
    if (!frameCanvas || frameCanvas.width !== fw || frameCanvas.height !== fh) {
      frameCanvas = document.createElement('canvas');
      frameCanvas.width = fw;
      frameCanvas.height = fh;
    }
    var pixels = new Uint8ClampedArray(fw * fh * 4);
    pixels.set(bytes);
    frameCanvas.getContext('2d').putImageData(new ImageData(pixels, fw, fh), 0, 0);
    var context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(frameCanvas, 0, 0, fw, fh, x, y, w, h);
  };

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
  // only after a key or a click on the page.
  var audio = null;
  var speaker = { on: false, hz: 0 };
  page.speakerChanges = 0;

  function applySpeaker() {
    if (!audio) return;
    var t = audio.context.currentTime;
    var audible = speaker.on && speaker.hz > 0 && speaker.hz <= HIGHEST_HZ;
    if (audible) audio.oscillator.frequency.setValueAtTime(speaker.hz, t);
    audio.gain.gain.setValueAtTime(audible ? VOLUME : 0, t);
  }

  function startSound() {
    if (audio) {
      if (audio.context.state === 'suspended') audio.context.resume();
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
    audio = { context: context, oscillator: oscillator, gain: gain };
    page.audio = audio;
    applySpeaker();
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
    if (Module._tavro_web_key(modifiers) && !BROWSER_KEYS[event.key]) event.preventDefault();
  }

  function sendMouse(event) {
    if (!running) return;
    var canvas = element('screen');
    var rect = canvas.getBoundingClientRect();
    var x = Math.floor((event.clientX - rect.left) * canvas.width / rect.width);
    var y = Math.floor((event.clientY - rect.top) * canvas.height / rect.height);
    Module._tavro_web_mouse(x, y, event.buttons & 3);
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
    if (!frameCanvas) return false;
    var url = frameCanvas.toDataURL('image/png');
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
