// Runs trimaze in the page. Each run is a fresh instance of the module,
// given the canvas, a queue of characters from the keyboard and the world
// file under its own name, byte for byte as the file holds it (no decoding,
// so the reader sees what it sees on the desktop); what it prints goes to
// the console area, always as text.
'use strict';

const screen = document.getElementById('screen');
const consoleArea = document.getElementById('console');
let run = null;   // the options object of the running instance (it is its Module)
let world = null; // {name, bytes} of the world the last run started on

function print(line, isError) {
  const div = document.createElement('div');
  div.textContent = line;
  if (isError) div.className = 'error';
  consoleArea.appendChild(div);
  consoleArea.scrollTop = consoleArea.scrollHeight;
}

// The canvas at the largest whole-number scale that fits the window.
// On a screen narrower than the canvas (a phone), it is shrunk to the width.
function fitScreen() {
  const room = window.innerHeight - 150;
  const fits = Math.min(window.innerWidth / 640, room / 480);
  const scale = window.innerWidth < 640 ? window.innerWidth / 640 : Math.max(1, Math.floor(fits));
  screen.style.width = 640 * scale + 'px';
  screen.style.height = 480 * scale + 'px';
}

// Scan codes a PC console sends after a 0 for keys without a character.
const scanCodes = {
  ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73, PageDown: 81,
  Insert: 82, Delete: 83, F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  F11: 133, F12: 134,
};
const controlCodes = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };

// The characters a key press stands for, as the desktop build delivers
// them: keypad digits with Num Lock give digits (the browser's key is then
// the digit), cursor keys 0 and the scan code.
function characters(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  if (event.key.length === 1 && event.key.charCodeAt(0) >= 32 && event.key.charCodeAt(0) < 127)
    return [event.key.charCodeAt(0)];
  if (event.key in controlCodes) return [controlCodes[event.key]];
  if (event.key in scanCodes) return [0, scanCodes[event.key]];
  return null;
}

document.addEventListener('keydown', (event) => {
  if (!run || document.body.dataset.state !== 'running' || takesTyping(event.target)) return;
  const codes = characters(event);
  if (!codes) return;
  run.keys.push(...codes);
  if (run.wake) run.wake(); // the program is waiting for a key: now
  event.preventDefault();
});

// The on-screen keys, for touch and the mouse alike: the same characters.
for (const button of document.querySelectorAll('#pad button')) {
  button.addEventListener('click', () => {
    if (!run || document.body.dataset.state !== 'running') return;
    run.keys.push(button.dataset.key.charCodeAt(0));
    if (run.wake) run.wake();
    screen.focus();
  });
}

// Black, as a screen with nothing on it.
function clearScreen() {
  const context = screen.getContext('2d');
  context.fillStyle = '#000';
  context.fillRect(0, 0, screen.width, screen.height);
}

// The name the module reads the world under: the file's own, so that its
// messages name it, unless the name could not be a file name there or would
// read as an option.
function fileNameFor(name) {
  if (!name || name === '.' || name === '..' || name.includes('/')) return 'world.txt';
  return name.startsWith('-') ? './' + name : name;
}

// The program's exit ("q") unwinds from inside a wait for a key as the
// ExitStatus the runtime throws: the run has ended, which is no error.
window.addEventListener('unhandledrejection', (event) => {
  if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
});

function start(name, bytes) {
  if (run) run.stopped = true; // the old instance stops at its next poll, or stays stopped in its wait
  world = { name, bytes };
  const file = fileNameFor(name);
  clearScreen();
  consoleArea.textContent = '';
  document.body.dataset.state = 'running';
  document.body.dataset.frames = '0';
  const options = {
    canvas: screen,
    keys: [],
    stopped: false,
    print: (line) => print(line, false),
    printErr: (line) => print(line, true),
    arguments: [file],
    preRun: [(module) => module.FS.writeFile(file, bytes)],
    onFrame: () => { document.body.dataset.frames = String(Number(document.body.dataset.frames) + 1); },
    onExit: (status) => {
      if (run !== options) return;
      if (status !== 0) clearScreen(); // never left showing the previous world
      document.body.dataset.state = 'ended';
      document.body.dataset.status = String(status);
      print('trimaze has ended' + (status ? ' with status ' + status : '') + '.', false);
    },
  };
  run = options;
  screen.focus();
  createTrimaze(options).catch((error) => print(String(error), true));
}

async function startFile(file) {
  document.body.dataset.state = 'loading'; // a large file takes a moment to read
  document.getElementById('chosen').textContent = file.name;
  start(file.name, await readWorldFile(file));
}

document.getElementById('again').addEventListener('click', () => start(world.name, world.bytes));
document.getElementById('file').addEventListener('change', (event) => {
  if (event.target.files.length) startFile(event.target.files[0]);
  event.target.value = '';
});
openDroppedFiles(startFile);
window.addEventListener('resize', fitScreen);
fitScreen();

// A link to explore mode opens it, with its view.
if (new URLSearchParams(location.hash.slice(1)).get('mode') === 'explore') location.replace('explore.html' + location.hash);

// The bundled demo maze, or another bundled world named in the address:
// ?world=example. bundledWorlds comes from worlds.js, made by the build.
const bundled = new URLSearchParams(location.search).get('world') || 'demo';
function refuseBundled(why) {
  document.body.dataset.state = 'failed';
  clearScreen();
  print(why + '; the bundled worlds are: ' + bundledWorlds.join(', ') + '. Or choose a world file of your own.', true);
}
if (!bundledWorlds.includes(bundled)) {
  refuseBundled('there is no bundled world "' + bundled + '"');
} else {
  fetch(encodeURIComponent(bundled) + '.txt')
    .then((response) => {
      if (!response.ok) throw new Error('the bundled world "' + bundled + '" could not be loaded');
      return response.arrayBuffer();
    })
    .then((buffer) => start(bundled + '.txt', new Uint8Array(buffer)))
    .catch((error) => refuseBundled(String(error.message || error)));
}
