// Runs the explorer in the page: the canvas shows the map, its layers and
// the panorama; the status lines arrive as text for the box below it. The
// pointer and the keys become the explorer's events, in canvas pixels.
'use strict';

const screen = document.getElementById('screen');
const statusBox = document.getElementById('status');
const consoleArea = document.getElementById('console');
let run = null;

// The explorer's event kinds and the keys that are not characters, as
// platform/explorer_screen.h numbers them.
const kinds = { key: 1, press: 2, drag: 3, release: 4, close: 5 };
// Escape is the explorer's "back" here (out of the editor or the help),
// never its quit: the page has nothing to go back to once the program ends.
const namedKeys = { ArrowUp: 0x10000, ArrowDown: 0x10001, ArrowLeft: 0x10002, ArrowRight: 0x10003,
  Home: 0x10004, End: 0x10005, F1: 0x10006, Escape: 0x10008 };

function send(event) {
  if (!run || document.body.dataset.state !== 'running') return;
  run.events.push(event);
  if (run.wake) run.wake();
}

function canvasPixel(event) {
  const box = screen.getBoundingClientRect();
  return [Math.floor((event.clientX - box.left) * screen.width / box.width),
    Math.floor((event.clientY - box.top) * screen.height / box.height)];
}

let held = false;
screen.addEventListener('pointerdown', (event) => {
  held = true;
  screen.setPointerCapture(event.pointerId);
  send([kinds.press, 0, ...canvasPixel(event)]);
  event.preventDefault();
});
screen.addEventListener('pointermove', (event) => {
  if (held) send([kinds.drag, 0, ...canvasPixel(event)]);
});
screen.addEventListener('pointerup', (event) => {
  if (!held) return;
  held = false;
  send([kinds.release, 0, ...canvasPixel(event)]);
});
// A touch the browser takes over (a scroll, a system gesture) ends the drag
// where it was: nothing is held any more, so a later hover moves nothing.
for (const ending of ['pointercancel', 'lostpointercapture']) {
  screen.addEventListener(ending, (event) => {
    if (!held) return;
    held = false;
    send([kinds.release, 0, ...canvasPixel(event)]);
  });
}

document.addEventListener('keydown', (event) => {
  if (event.ctrlKey || event.altKey || event.metaKey || takesTyping(event.target)) return;
  let code = namedKeys[event.key];
  if (!code && event.key.length === 1 && event.key.charCodeAt(0) >= 32 && event.key.charCodeAt(0) < 127)
    code = event.key.charCodeAt(0);
  if (!code || event.key === 'q') return; // the page's explorer does not quit
  if (event.key === 'w') { // the window's save is the page's download
    document.getElementById('download').click();
    event.preventDefault();
    return;
  }
  send([kinds.key, code, 0, 0]);
  event.preventDefault();
});

window.addEventListener('unhandledrejection', (event) => {
  if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
});

// The program has stopped (it never should on its own): say so, and offer
// to start the same view again, so that the page is never left unanswering.
function stopped(status) {
  document.getElementById('stopped-why').textContent = status ? ' with status ' + status : '';
  document.getElementById('stopped').hidden = false;
}
document.getElementById('restart').addEventListener('click', () => {
  document.getElementById('stopped').hidden = true;
  startFromLink();
});

function fail(why) {
  document.body.dataset.state = 'failed';
  consoleArea.textContent = why; // text, never markup
}

// The view a link names: #world=NAME&eye=X,Y&step=K&truth=1&sweep=S (or the same in
// the query); null, with the reason given, when it names nothing there is.
const number = '-?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:e[-+]?[0-9]+)?';
function linkedView() {
  const text = location.hash.length > 1 ? location.hash.slice(1) : location.search.slice(1);
  const fields = new URLSearchParams(text.replace(/\+/g, '%2B')); // a '+' is a number's sign, never a space
  const view = { world: fields.get('world') || 'demo', eye: fields.get('eye'), step: fields.get('step'),
    truth: fields.get('truth') === '1', generate: fields.get('gen'), text: fields.get('text'),
    sweep: fields.get('sweep') };
  const lists = 'the bundled worlds are: ' + bundledWorlds.join(', ') + '.';
  if (view.generate !== null && !/^[0-9]{1,2},[0-9]{1,2},[0-9]{1,10},[0-9]{1,4}$/.test(view.generate))
    return fail('the link\'s maze "' + view.generate + '" is not COLS,ROWS,SEED,LOOPS; ' + lists), null;
  if (view.text !== null && !/^[A-Za-z0-9_-]{1,400000}$/.test(view.text))
    return fail('the link\'s world is not one this page wrote; ' + lists), null;
  if (view.text !== null) view.world = 'world';
  else if (view.generate !== null) view.world = 'maze';
  else if (!bundledWorlds.includes(view.world)) return fail('there is no bundled world "' + view.world + '"; ' + lists), null;
  if (view.eye !== null && !(new RegExp('^' + number + ',' + number + '$', 'i').test(view.eye) && finitePoint(view.eye)))
    return fail('the link\'s eye "' + view.eye + '" is not a point X,Y of finite numbers; ' + lists), null;
  if (view.sweep !== null && !['designed', 'sound', 'both'].includes(view.sweep))
    return fail('the link\'s sweep "' + view.sweep + '" is not designed, sound or both; ' + lists), null;
  if (view.step !== null && !/^[0-9]{1,6}$/.test(view.step))
    return fail('the link\'s step "' + view.step + '" is not a whole number; ' + lists), null;
  return view;
}

// The keys that bring a fresh explorer to the view: step mode from the
// first call, a call forward per step, the truth.
function keysFor(view) {
  let keys = { sound: 'x', both: 'xx' }[view.sweep] || ''; // x: designed, sound, both
  keys += view.step !== null ? 's' + 'n'.repeat(Number(view.step)) : '';
  if (view.truth) keys += 't';
  return keys;
}

let worldText = '';
let worldCode = null; // the edited world as the link carries it, once edited
let worldsTold = 0;
let lastState = '';

// A world's text in the link: deflated, then base64 that needs no escaping.
async function encodeWorld(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}


// The name the module reads a chosen file under: its own, so that messages
// name it, unless it could not be a file name there or would read as an option.
function fileNameFor(name) {
  if (!name || name === '.' || name === '..' || name.includes('/')) return 'world.txt';
  return name.startsWith('-') ? './' + name : name;
}

function clearScreen() {
  const context = screen.getContext('2d');
  context.fillStyle = '#000';
  context.fillRect(0, 0, screen.width, screen.height);
}

// The address of the view shown: the mode, the world (bundled, generated or
// edited), then the explorer's own state.
function writeLink(view) {
  let world = 'world=' + encodeURIComponent(view.world);
  if (view.generate) world = 'gen=' + view.generate;
  if (worldCode) world = 'text=' + worldCode;
  else if (view.file) { // a file of one's own is in the link once edited
    history.replaceState(null, '', location.pathname);
    document.getElementById('link').value = '';
    return;
  }
  history.replaceState(null, '', '#mode=explore&' + world + '&' + lastState);
  document.getElementById('link').value = location.href;
}

function start(view, bytes) {
  worldCode = null;
  worldsTold = 0;
  const name = view.file ? fileNameFor(view.file) : view.world + '.txt';
  consoleArea.textContent = '';
  statusBox.textContent = '';
  document.getElementById('notice').textContent = '';
  const lines = [];
  const options = {
    canvas: screen,
    events: [],
    arguments: [view.generate ? '--gen=' + view.generate : name, view.eye || '15,55', keysFor(view)],
    preRun: [(module) => { if (bytes) module.FS.writeFile(name, bytes); }],
    print: (line) => console.log(line),
    printErr: (line) => { consoleArea.textContent += line + '\n'; },
    onStatus: (line, text) => { lines[line] = text; },
    onWorld: (text, findings) => {
      worldText = text;
      // The first is the world as it came; after an edit the link carries it.
      if (worldsTold++ > 0 || view.text)
        encodeWorld(text).then((code) => {
          if (worldText !== text) return;
          worldCode = code;
          writeLink(view);
        });
      document.getElementById('findings').textContent = findings || 'check finds nothing'; // text, never markup
      document.body.dataset.edits = String(Number(document.body.dataset.edits || 0) + 1);
    },
    onState: (state) => {
      lastState = state;
      writeLink(view);
    },
    onFrame: (count) => {
      statusBox.textContent = lines.slice(0, count).join('\n'); // text, never markup
      document.body.dataset.frames = String(Number(document.body.dataset.frames || 0) + 1);
    },
    onExit: (status) => {
      if (run !== options) return;
      if (status !== 0) clearScreen(); // never left showing the previous world
      document.body.dataset.state = status ? 'failed' : 'ended';
      document.body.dataset.status = String(status);
      stopped(status);
    },
  };
  if (run) run.stopped = true;
  run = options;
  document.getElementById('stopped').hidden = true;
  document.body.dataset.state = 'running';
  document.body.dataset.frames = '0';
  screen.focus();
  createExplorer(options).catch((error) => {
    fail(String(error));
    stopped(0);
  });
}

// The on-screen keys, for touch and the mouse alike.
for (const button of document.querySelectorAll('button[data-key]')) {
  button.addEventListener('click', () => send([kinds.key, button.dataset.key.charCodeAt(0), 0, 0]));
}
document.getElementById('download').addEventListener('click', () => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([worldText], { type: 'text/plain' }));
  link.download = 'world.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});
// A world that replaces the one shown gets an entry of its own in the
// history, so that Back brings back the one before, edits and all (an
// edited world is in its link). The page says so when edits are replaced.
function replaceWorld(view, bytes) {
  const edited = worldCode !== null;
  history.pushState(null, '', location.href);
  start(view, bytes);
  if (edited) document.getElementById('notice').textContent = 'The world you edited was replaced: Back brings it back.';
}

async function openFile(file) {
  replaceWorld({ world: 'file', file: file.name, eye: null, step: null, truth: false }, await readWorldFile(file));
}
document.getElementById('file').addEventListener('change', async (event) => {
  if (!event.target.files.length) return;
  const file = event.target.files[0];
  event.target.value = '';
  await openFile(file);
});
openDroppedFiles(openFile);
document.getElementById('generate').addEventListener('click', () => {
  const field = (id) => Math.max(0, Math.floor(Number(document.getElementById(id).value) || 0));
  replaceWorld({ world: 'maze', generate: [field('cols'), field('rows'), field('seed'), field('loops')].join(','),
    eye: null, step: null, truth: false }, null);
});
document.getElementById('copy').addEventListener('click', () => {
  const link = document.getElementById('link');
  link.select();
  if (navigator.clipboard) navigator.clipboard.writeText(link.value).catch(() => {});
});

// The view the address names, started afresh: at load, and when Back or
// Forward returns to an earlier world.
function startFromLink() {
  const view = linkedView();
  if (view && view.text !== null) {
    inflateWorld(view.text)
      .then((bytes) => start(view, bytes))
      .catch(() => fail('the link\'s world cannot be read; the bundled worlds are: ' + bundledWorlds.join(', ') + '.'));
  } else if (view && view.generate) start(view, null);
  else if (view) {
    fetch(encodeURIComponent(view.world) + '.txt')
      .then((response) => {
        if (!response.ok) throw new Error('the bundled world "' + view.world + '" could not be loaded');
        return response.arrayBuffer();
      })
      .then((buffer) => start(view, new Uint8Array(buffer)))
      .catch((error) => fail(String(error.message || error)));
  }
}
window.addEventListener('popstate', startFromLink);
startFromLink();
