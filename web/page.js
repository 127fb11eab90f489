// The page around the two modes of its canvas: trimaze as designed (play)
// and the explorer (explore). It keeps the world shown (bundled, generated,
// a file of one's own, or edited), the address that reproduces the view,
// the world picker, the errors over the canvas, and the canvas's size.
'use strict';

const screen = document.getElementById('screen');
// Its context made first, here, so that every later getContext has it: one
// that draws straight to what is shown, spared a copy of the whole canvas
// on the first change of each frame.
screen.getContext('2d', { desynchronized: true });
const byId = (id) => document.getElementById(id);
const modes = {}; // 'play' and 'explore': { start(world, view), stop(), key(event) }
let mode = 'play';
let world = null;  // { kind: 'bundled' | 'maze' | 'file' | 'text', name, gen, code, bytes, eye }
let loaded = null; // the world as it was loaded, for reset
let lastGood = null; // { world, loaded, mode, state } of the last world that ran, to go back to
let linkState = ''; // the mode's own part of the link, as last written
let tourAt = 0; // the tour's step shown, from 1; 0 while the tour is not shown
// The run's state, as the body's data-state shows it to tests and styles,
// also kept here: every key asks it, and reading the page's attributes
// costs a key more than the rest of its handling.
let runState = 'loading'; // as the page's markup starts it
function setRunState(state) {
  runState = state;
  document.body.dataset.state = state;
  if (state === 'running') delete document.body.dataset.status; // that was the run this one replaces
}

// The gallery's misses: the worlds its shrunk examples come from, each with
// the eye from which the designed sweep loses a triangle the eye can see.
const galleryMisses = [
  { id: 'demo', label: 'demo: a miss from (11, 57)', name: 'demo', eye: '11,57' },
  { id: 'maze-9x9', label: 'maze 9 x 9: a miss from (97, 35)', gen: '9,9,1,0', eye: '97,35' },
  { id: 'maze-6x4', label: 'maze 6 x 4: a miss from (17, 27)', gen: '6,4,1,3', eye: '17,27' },
];

// Where the explorer puts the eye when no link names one: where the world
// came with one (a miss of the gallery; the demo is the first of them, so
// that the explorer opens on what it is for), else trimaze's own start.
function startEye(shown) {
  if (shown.eye) return shown.eye;
  // Else none: the explorer starts at (15, 55), or inside a world that lies elsewhere.
  return shown.kind === 'bundled' && shown.name === 'demo' ? galleryMisses[0].eye : '';
}

// The program's own colours, for the legend while trimaze itself runs; the
// explorer sends its whole legend when it starts.
const programLegend = [
  ['FFFFFF', 'line', 'map', 'walls of the map; the circle is the eye'],
  ['0000AA', 'line', 'map', 'open edges the sweep did not reach'],
  ['555555', 'fill', 'map', 'triangles the sweep filled'],
  ['AA0000', 'line', 'map', 'walls of the triangles filled'],
  ['AA00AA', 'line', 'map', 'open edges of the triangles filled'],
  ['FF55FF', 'dot', 'map', 'wall samples: the columns'],
];

// entries: [rgb, mark, group, words]; text, never markup. The groups in
// shown (all of them when it is null) are listed; the rest are folded
// under "all colours".
function showLegend(entries, shown = null) {
  const rows = (box, list) => {
    box.textContent = '';
    let group = '';
    for (const [rgb, mark, inGroup, words] of list) {
      if (inGroup !== group) {
        const heading = document.createElement('div');
        heading.className = 'heading';
        heading.textContent = inGroup;
        box.appendChild(heading);
        group = inGroup;
      }
      const row = document.createElement('div');
      const swatch = document.createElement('span');
      swatch.className = 'swatch ' + mark;
      swatch.style.setProperty('--c', '#' + rgb);
      const text = document.createElement('span');
      text.textContent = words;
      row.append(swatch, text);
      box.appendChild(row);
    }
  };
  const isShown = (entry) => !shown || shown.has(entry[2]);
  rows(byId('legend-now'), entries.filter(isShown));
  const rest = entries.filter((entry) => !isShown(entry));
  rows(byId('legend-more'), rest);
  byId('legend-rest').hidden = !rest.length;
  byId('legend').dataset.entries = String(entries.length);
  byId('legend').dataset.shown = String(entries.length - rest.length);
}

// Why a module did not start, in a line for whoever sees it: a browser
// whose WebAssembly lacks the vector and bulk memory instructions the page
// is built with refuses to compile it, which says nothing of that itself.
// The module hands the compile error on as the message of its abort.
function whyNotStarted(error) {
  if (error instanceof WebAssembly.CompileError || /\bCompileError\b/.test(String(error && error.message)))
    return 'This browser cannot run the page: it lacks WebAssembly\'s vector and bulk memory instructions ' +
      '(Chrome or Edge 91, Firefox 89, Safari 16.4 and later have them).';
  return String(error);
}

// An error over the canvas, where it is seen; text, never markup.
function showError(why) {
  setRunState('failed');
  byId('error').textContent = why;
  byId('error').hidden = false;
}
// A line the program wrote to its error stream, added over the canvas.
function addError(line) {
  byId('error').textContent += (byId('error').textContent ? '\n' : '') + line;
  byId('error').hidden = false;
}
function clearError() {
  byId('error').hidden = true;
  byId('error').textContent = '';
}

const clearScreen = () => {
  const context = screen.getContext('2d');
  context.fillStyle = '#000';
  context.fillRect(0, 0, screen.width, screen.height);
};

// A click from the pointer or a touch gives the map the focus back, so that
// its keys go on working; one from the keyboard leaves the focus where it
// is, for Tab to go on from.
function focusMapAfter(event) {
  if (event.detail) screen.focus();
}

// The canvas as large as the room beside the panel (or, on a narrow
// screen, the width) allows, never smaller than the panel needs.
function fitScreen() {
  const narrow = window.matchMedia('(max-width: 820px)').matches;
  if (narrow) { // the full width, whatever the browser takes the window's width to be
    screen.style.width = '100%';
    screen.style.height = 'auto';
    byId('directions').style.width = '100%';
    byId('panorama-caption').style.maxWidth = 'none';
    return;
  }
  const top = screen.getBoundingClientRect().top + window.scrollY;
  const below = mode === 'explore' ? 36 : 56; // the directions and their caption, or the pad
  const roomHeight = window.innerHeight - top - below - 8;
  const roomWidth = window.innerWidth - 16 - 12 - 600; // the panel's least width
  const scale = Math.max(0.75, Math.min(roomWidth / screen.width, roomHeight / screen.height));
  screen.style.width = Math.floor(screen.width * scale) + 'px';
  screen.style.height = Math.floor(screen.height * scale) + 'px';
  byId('directions').style.width = screen.style.width;
  byId('panorama-caption').style.maxWidth = screen.style.width;
}
window.addEventListener('resize', fitScreen);

// The name the module reads a world under: its own, so that its messages
// name it, unless it could not be a file name there or would read as an option.
function fileNameFor(name) {
  if (!name || name === '.' || name === '..' || name.includes('/')) return 'world.txt';
  return name.startsWith('-') ? './' + name : name;
}

// A world's text in the link: deflated, then base64 that needs no escaping.
async function encodeWorld(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The text of a generated maze, from the explorer's module, for trimaze.
function mazeText(gen) {
  return new Promise((resolve, reject) => {
    const lines = [];
    createExplorer({ arguments: ['--print-gen=' + gen], print: (line) => lines.push(line), printErr: () => {},
      onExit: (status) => (status ? reject(new Error('no maze of ' + gen + ' cells')) :
        resolve(new TextEncoder().encode(lines.join('\n') + '\n'))) }).catch(reject);
  });
}

// The version of the links this page writes. A link without one is from
// before links had versions, and reads as version 1 does; a later version
// is refused by name rather than read as something it is not.
const linkFormat = 1;

// The address of what is shown: its format, the mode, the world, then the
// mode's own state.
function writeLink(state) {
  let where = 'world=' + encodeURIComponent(world.name);
  if (world.kind === 'maze') where = 'gen=' + world.gen;
  if (world.kind === 'text') where = 'text=' + world.code;
  linkState = state;
  if (world.kind === 'file') { // a file of one's own is in the link once edited
    history.replaceState(null, '', location.pathname);
    byId('link').value = '';
    return;
  }
  linkState = state;
  history.replaceState(null, '', location.pathname + '#v=' + linkFormat + '&mode=' + mode + '&' + where +
    (state ? '&' + state : '') + (tourAt ? '&tour=' + tourAt : ''));
  byId('link').value = location.href;
}

// The world picker: the bundled worlds, a maze made from four numbers, a
// file of one's own; what is shown is always among them.
function fillPicker() {
  const picker = byId('world');
  picker.textContent = '';
  const add = (value, label) => {
    const option = document.createElement('option');
    option.value = value;
    option.textContent = label;
    picker.appendChild(option);
  };
  for (const name of bundledWorlds) add('bundled:' + name, name);
  add('maze', 'a maze you generate');
  add('file', world && world.kind === 'file' ? 'your file: ' + world.name : 'your file…');
  if (world && world.kind === 'text') add('text', 'the world you edited');
  const misses = document.createElement('optgroup');
  misses.label = 'where the sweep misses (explore)';
  for (const miss of galleryMisses) {
    add('miss:' + miss.id, miss.label);
    misses.appendChild(picker.lastChild);
  }
  picker.appendChild(misses);
  picker.value = !world ? 'bundled:demo' : world.miss ? 'miss:' + world.miss
    : world.kind === 'bundled' ? 'bundled:' + world.name : world.kind;
  byId('maze').hidden = !world || world.kind !== 'maze' || Boolean(world.miss);
  if (world && world.kind === 'maze') { // the fields say which maze is shown
    const numbers = world.gen.split(',');
    ['cols', 'rows', 'seed', 'loops'].forEach((id, k) => { byId(id).value = numbers[k]; });
  }
}

function startMode(view) {
  // trimaze reads world files only: the explorer imports an OBJ floor, and hands trimaze the world it makes.
  if (mode === 'play' && world && world.kind === 'file' && /\.obj$/i.test(world.name)) mode = 'explore';
  for (const name of Object.keys(modes)) if (name !== mode) modes[name].stop();
  document.body.dataset.mode = mode;
  screen.setAttribute('aria-describedby', mode === 'explore' ? 'narration' : 'play-about');
  showTour();
  byId('mode-play').setAttribute('aria-pressed', String(mode === 'play'));
  byId('mode-explore').setAttribute('aria-pressed', String(mode === 'explore'));
  byId('stopped').hidden = true;
  clearError();
  fillPicker();
  modes[mode].start(world, view || {});
  fitScreen();
}

// A world chosen here replaces the one shown, with an entry of its own in
// the history, so that Back brings back the one before (edits and all: an
// edited world is in its link).
function replaceWorld(next, view = {}) {
  const edited = world && world.kind === 'text';
  history.pushState(null, '', location.href);
  world = next;
  loaded = next;
  startMode(view);
  if (edited) byId('notice').textContent = 'The world you edited was replaced: Back brings it back.';
}

async function loadBundled(name) {
  const response = await fetch(encodeURIComponent(name) + '.txt');
  if (!response.ok) throw new Error('the bundled world "' + name + '" could not be loaded');
  return { kind: 'bundled', name, bytes: new Uint8Array(await response.arrayBuffer()) };
}

async function openFile(file) {
  replaceWorld({ kind: 'file', name: file.name, bytes: await readWorldFile(file) });
}

byId('world').addEventListener('change', async (event) => {
  const value = event.target.value;
  if (value === 'file') {
    fillPicker(); // the picker shows the world until one is chosen
    byId('file').click();
  } else if (value === 'maze') { // the four numbers first; generate makes it
    byId('maze').hidden = false;
    byId('cols').focus();
  } else if (value.startsWith('bundled:')) {
    try {
      replaceWorld(await loadBundled(value.slice(8)));
    } catch (error) {
      showError(String(error.message || error));
    }
  } else if (value.startsWith('miss:')) { // shown in the explorer, the truth on
    const miss = galleryMisses.find((m) => 'miss:' + m.id === value);
    try {
      const found = miss.gen ? { kind: 'maze', name: 'maze', gen: miss.gen, bytes: null } : await loadBundled(miss.name);
      mode = 'explore';
      replaceWorld({ ...found, eye: miss.eye, miss: miss.id }, { truth: true });
    } catch (error) {
      showError(String(error.message || error));
    }
  }
});
byId('file').addEventListener('change', async (event) => {
  if (!event.target.files.length) return;
  const file = event.target.files[0];
  event.target.value = '';
  await openFile(file);
});
openDroppedFiles(openFile);
byId('generate').addEventListener('click', async () => {
  const field = (id) => Math.max(0, Math.floor(Number(byId(id).value) || 0));
  const gen = [field('cols'), field('rows'), field('seed'), field('loops')].join(',');
  const maze = { kind: 'maze', name: 'maze', gen, bytes: null };
  if (mode === 'play') {
    try {
      maze.bytes = await mazeText(gen);
    } catch (error) {
      return showError('no maze of ' + gen + ' cells: columns 1 to 12, rows 1 to 9');
    }
  }
  replaceWorld(maze);
});
byId('reset').addEventListener('click', () => {
  world = loaded;
  startMode({});
  byId('notice').textContent = '';
});

// The views a state of the link names: the eye, the step, the truth, the sweep.
function viewOf(fields) {
  return { eye: fields.get('eye'), step: fields.get('step'), truth: fields.get('truth') === '1',
    sweep: fields.get('sweep') };
}
for (const button of document.querySelectorAll('#modes button')) {
  button.addEventListener('click', async () => {
    if (button.dataset.mode === mode) return;
    const carried = modes[mode].worldNow ? modes[mode].worldNow() : null;
    if (carried) world = carried;
    mode = button.dataset.mode;
    if (mode === 'play' && world.kind === 'maze' && !world.bytes) {
      try {
        world = { ...world, bytes: await mazeText(world.gen) };
      } catch (error) {
        return showError(String(error.message || error));
      }
    }
    startMode({});
  });
}

// The map takes the keys only while it has the focus: Tab and everything
// else reach the rest of the page as they would anywhere. Escape closes the
// help from wherever the focus is.
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && !byId('help').hidden && (mode === 'play' || event.target !== screen)) {
    if (mode === 'play') showHelp(false, event); // the program's Escape is not the page's help
    else modes.explore.key(event);
    return;
  }
  if (event.target !== screen) return; // the canvas, which never takes typing
  if (modes[mode].key(event)) event.preventDefault();
});

// The help, opened or closed by the page itself (in trimaze: the explorer
// shows its own from its state); from the keyboard, the focus goes into the
// help and comes back out to its button.
function showHelp(open, event) {
  const fromInside = byId('help').contains(document.activeElement);
  byId('help').hidden = !open;
  byId('help-button').setAttribute('aria-expanded', String(open));
  if (event && !event.detail && (open || fromInside)) byId(open ? 'help-close' : 'help-button').focus();
}
for (const id of ['help-button', 'help-close']) {
  byId(id).addEventListener('click', (event) => {
    if (mode === 'play') showHelp(id === 'help-button' ? byId('help').hidden : false, event);
  });
}

window.addEventListener('unhandledrejection', (event) => {
  if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
});

// A world ran: it is the one to come back to if a later one cannot be read.
function ranWell(state) {
  lastGood = { world, loaded, mode, state };
}

// The program stopped: say so over the canvas, and offer to start it again,
// or, when the world could not be opened, to go back to the last world that
// ran (never to the same broken file again), so that the page is never left
// unanswering. Reset goes back there too.
let runFailed = false;
function stopped(what, failed) {
  runFailed = failed;
  byId('stopped-what').textContent = what;
  byId('restart').textContent = !failed ? 'start it again' : lastGood ? 'back to the last world' : 'open the demo';
  byId('stopped').hidden = false;
  if (failed && lastGood) loaded = lastGood.loaded;
}
// What a run that failed had open, for the message that it could not be.
const openedName = () => (world.kind === 'file' ? world.name : world.kind === 'bundled' ? world.name + '.txt'
  : world.kind === 'maze' ? 'the maze ' + world.gen : 'the world in the link');
byId('restart').addEventListener('click', async () => {
  if (!runFailed) return startMode({});
  if (!lastGood) return replaceWorld(await loadBundled('demo'));
  ({ world, loaded, mode } = lastGood);
  startMode(viewOf(new URLSearchParams(lastGood.state.replace(/\+/g, '%2B'))));
});
