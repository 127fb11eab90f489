// The page around the two modes of its canvas: trimaze as designed (play)
// and the explorer (explore). It keeps the world shown (bundled, generated,
// a file of one's own, or edited), the address that reproduces the view,
// the world picker, the errors over the canvas, and the canvas's size.
'use strict';

const screen = document.getElementById('screen');
const byId = (id) => document.getElementById(id);
const modes = {}; // 'play' and 'explore': { start(world, view), stop(), key(event) }
let mode = 'play';
let world = null;  // { kind: 'bundled' | 'maze' | 'file' | 'text', name, gen, code, bytes }
let loaded = null; // the world as it was loaded, for reset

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

// entries: [rgb, mark, group, words]; text, never markup.
function showLegend(entries) {
  const box = byId('legend');
  box.textContent = '';
  let group = '';
  for (const [rgb, mark, inGroup, words] of entries) {
    if (inGroup !== group) {
      const heading = document.createElement('div');
      heading.className = 'group';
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
  box.dataset.entries = String(entries.length);
}

// An error over the canvas, where it is seen; text, never markup.
function showError(why) {
  document.body.dataset.state = 'failed';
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
  if (world.kind === 'file') { // a file of one's own is in the link once edited
    history.replaceState(null, '', location.pathname);
    byId('link').value = '';
    return;
  }
  history.replaceState(null, '', location.pathname + '#v=' + linkFormat + '&mode=' + mode + '&' + where +
    (state ? '&' + state : ''));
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
  picker.value = !world ? 'bundled:demo' : world.kind === 'bundled' ? 'bundled:' + world.name : world.kind;
  byId('maze').hidden = !world || world.kind !== 'maze';
}

function startMode(view) {
  // trimaze reads world files only: the explorer imports an OBJ floor, and hands trimaze the world it makes.
  if (mode === 'play' && world && world.kind === 'file' && /\.obj$/i.test(world.name)) mode = 'explore';
  for (const name of Object.keys(modes)) if (name !== mode) modes[name].stop();
  document.body.dataset.mode = mode;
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
function replaceWorld(next) {
  const edited = world && world.kind === 'text';
  history.pushState(null, '', location.href);
  world = next;
  loaded = next;
  startMode({});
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

document.addEventListener('keydown', (event) => {
  if (takesTyping(event.target)) return;
  if (modes[mode].key(event)) event.preventDefault();
});

window.addEventListener('unhandledrejection', (event) => {
  if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
});

// The program stopped: say so over the canvas, and offer to start it again,
// so that the page is never left unanswering.
function stopped(what, status) {
  byId('stopped-what').textContent = what + (status ? ' with status ' + status : '') + '.';
  byId('stopped').hidden = false;
}
byId('restart').addEventListener('click', () => startMode({}));
