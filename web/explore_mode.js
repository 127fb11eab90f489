// The explorer in the canvas: the map with its layers and the panorama.
// Its status, steps, legend and editor are the panel's HTML, from the
// fields the module sends after every change; the pointer, the keys and
// the controls become the explorer's events, in canvas pixels.
'use strict';

(() => {
  let run = null;
  let worldText = '';
  let worldCode = null; // the edited world as the link carries it, once edited
  let floorName = ''; // the OBJ file shown, which the module imports
  let worldsTold = 0;
  let fields = new Map(); // name -> [value, explanation], of the last panel
  let lastState = '';

  // The explorer's event kinds and the keys that are not characters, as
  // platform/explorer_screen.h numbers them.
  const kinds = { key: 1, press: 2, drag: 3, release: 4, close: 5, seek: 6, wheel: 7, pan: 8 };
  // Escape is the explorer's "back" here (out of the editor or the help),
  // never its quit: the page has nothing to go back to once the program ends.
  const namedKeys = { ArrowUp: 0x10000, ArrowDown: 0x10001, ArrowLeft: 0x10002, ArrowRight: 0x10003,
    Home: 0x10004, End: 0x10005, F1: 0x10006, Escape: 0x10008 };
  const keyUndo = 0x10009, keyRedo = 0x1000a, keyExportSvg = 0x1000b, keyExportGif = 0x1000c;
  const keyExportSvgExplained = 0x1000d, keyExportGifExplained = 0x1000e; // what the screen shows, with a caption
  const keyExportObj = 0x1000f;
  const speeds = [1, 2, 5, 10, 20, 50, 100]; // calls a second, as playback.h has them
  const grabCssPixels = 12; // how near a press must come to a vertex, on any screen

  function send(event) {
    if (!run || runState !== 'running') return;
    run.events.push(event);
    if (run.wake) run.wake();
  }
  const sendKey = (code) => send([kinds.key, code, 0, 0]);

  function canvasPixel(event) {
    const box = screen.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * screen.width / box.width),
      Math.floor((event.clientY - box.top) * screen.height / box.height)];
  }
  // A press carries the grab radius in canvas pixels for the canvas's size now.
  const grabPixels = () => Math.max(1, Math.round(grabCssPixels * screen.width / screen.getBoundingClientRect().width));

  let held = false;
  screen.addEventListener('pointerdown', (event) => {
    if (mode !== 'explore' || held) return; // a second finger pinches: the touches below
    held = true;
    screen.focus(); // the press's default, which taking the press away would lose
    screen.setPointerCapture(event.pointerId);
    send([kinds.press, grabPixels(), ...canvasPixel(event)]);
    event.preventDefault();
  });
  screen.addEventListener('pointermove', (event) => {
    if (held && !pinch) send([kinds.drag, 0, ...canvasPixel(event)]);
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

  // The wheel zooms the map about the pointer, a notch a step; a pinch does
  // the same, a step for each quarter it grows or shrinks by, and a
  // two-finger drag moves the map. The module holds the view.
  screen.addEventListener('wheel', (event) => {
    if (mode !== 'explore' || !event.deltaY) return;
    send([kinds.wheel, event.deltaY < 0 ? 1 : -1, ...canvasPixel(event)]);
    event.preventDefault();
  }, { passive: false });
  let pinch = null; // the two touches' middle and spread, as last sent
  const twoTouches = (event) => {
    const [a, b] = event.touches;
    const middle = canvasPixel({ clientX: (a.clientX + b.clientX) / 2, clientY: (a.clientY + b.clientY) / 2 });
    return { middle, spread: Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY) };
  };
  screen.addEventListener('touchstart', (event) => {
    if (mode !== 'explore' || event.touches.length !== 2) return;
    if (held) { // the first finger's drag of the eye ends where it began to pinch
      held = false;
      send([kinds.release, 0, ...canvasPixel(event.touches[0])]);
    }
    pinch = twoTouches(event);
    event.preventDefault();
  }, { passive: false });
  screen.addEventListener('touchmove', (event) => {
    if (!pinch || event.touches.length !== 2) return;
    const now = twoTouches(event);
    send([kinds.pan, 0, now.middle[0] - pinch.middle[0], now.middle[1] - pinch.middle[1]]);
    const steps = Math.trunc(Math.log(now.spread / Math.max(pinch.spread, 1)) / Math.log(1.25));
    if (steps) send([kinds.wheel, steps, ...now.middle]);
    pinch = { middle: now.middle, spread: steps ? now.spread : pinch.spread };
    event.preventDefault();
  }, { passive: false });
  screen.addEventListener('touchend', (event) => { if (event.touches.length < 2) pinch = null; });

  // Hands the user a file, as a download.
  function offer(name, type, content) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([content], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  const download = () => offer('world.txt', 'text/plain', worldText);

  function key(event) {
    if (event.altKey || event.metaKey) return false;
    if (event.ctrlKey) { // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; other Ctrl keys are the browser's
      const letter = event.key.toLowerCase();
      if (letter === 'z') sendKey(event.shiftKey ? keyRedo : keyUndo);
      else if (letter === 'y') sendKey(keyRedo);
      else return false;
      return true;
    }
    let code = namedKeys[event.key];
    if (!code && event.key.length === 1 && event.key.charCodeAt(0) >= 32 && event.key.charCodeAt(0) < 127)
      code = event.key.charCodeAt(0);
    if (!code || event.key === 'q') return false; // the page's explorer does not quit
    if (event.key === 'w') download(); // the window's save is the page's download
    else sendKey(code);
    return true;
  }

  // The controls' keys, for touch, the mouse and the keyboard alike.
  const pressing = (code) => (event) => {
    if (mode !== 'explore') return;
    sendKey(code);
    focusMapAfter(event);
  };
  for (const button of document.querySelectorAll('#panel button[data-key], #pad button, #help button[data-key], #help-button'))
    button.addEventListener('click', pressing(button.dataset.key.charCodeAt(0)));
  byId('undo').addEventListener('click', pressing(keyUndo));
  byId('redo').addEventListener('click', pressing(keyRedo));
  byId('download').addEventListener('click', (event) => {
    download();
    focusMapAfter(event);
  });
  // With "explain" ticked, the exports carry what the screen shows and a caption.
  const explained = () => byId('export-explain') && byId('export-explain').checked;
  byId('export-svg').addEventListener('click', (event) => {
    sendKey(explained() ? keyExportSvgExplained : keyExportSvg);
    focusMapAfter(event);
  });
  byId('export-gif').addEventListener('click', (event) => {
    sendKey(explained() ? keyExportGifExplained : keyExportGif);
    focusMapAfter(event);
  });
  byId('download-obj').addEventListener('click', pressing(keyExportObj));
  byId('timeline').addEventListener('input', (event) => send([kinds.seek, 0, Number(event.target.value), 0]));
  for (const [k, calls] of speeds.entries()) {
    const option = document.createElement('option');
    option.value = String(k);
    option.textContent = calls + ' a second';
    byId('speed').appendChild(option);
  }
  byId('speed').addEventListener('change', (event) => {
    const now = speedNow();
    const by = Number(event.target.value) - now;
    for (let k = 0; k < Math.abs(by); k++) sendKey((by > 0 ? '+' : '-').charCodeAt(0));
  });
  byId('copy').addEventListener('click', async (event) => {
    focusMapAfter(event);
    const link = byId('link');
    link.select();
    let copied = false;
    try {
      await navigator.clipboard.writeText(link.value);
      copied = true;
    } catch { copied = document.execCommand && document.execCommand('copy'); }
    byId('copied').textContent = copied ? 'copied' : 'select the link below and copy it';
    setTimeout(() => { byId('copied').textContent = ''; }, 2500);
  });

  const fieldValue = (name) => (fields.get(name) || [''])[0];
  // The speed the module plays at, as an index into speeds ("10 calls a second").
  const speedNow = () => speeds.findIndex((s) => fieldValue('speed').startsWith(s + ' '));

  // The figures as buttons: hover for what each means, or tap to read it.
  function showFigures() {
    const box = byId('figures');
    const names = ['eye', 'triangle', 'calls', 'columns', 'guards', 'visible', 'missed', 'over-filled', 'unseen',
      'bare walls', 'sweep', 'step'];
    for (const name of names) {
      let button = box.querySelector('[data-figure="' + name + '"]');
      if (!fields.has(name)) {
        if (button) button.remove();
        continue;
      }
      if (!button) {
        button = document.createElement('button');
        button.type = 'button';
        button.className = 'figure';
        button.dataset.figure = name;
        button.addEventListener('click', (event) => {
          byId('explain').textContent = name + ': ' + fields.get(name)[1];
          focusMapAfter(event);
        });
        box.appendChild(button);
      }
      const [value, explanation] = fields.get(name);
      button.textContent = name + ' ' + value;
      button.title = explanation;
      button.setAttribute('aria-description', explanation);
    }
    const meanings = byId('help-figures');
    meanings.textContent = '';
    for (const name of names) {
      if (!fields.has(name)) continue;
      const term = document.createElement('dt');
      term.textContent = name;
      const meaning = document.createElement('dd');
      meaning.textContent = fields.get(name)[1];
      meanings.append(term, meaning);
    }
  }

  function showMisses(calls) {
    const marks = byId('miss-marks');
    marks.textContent = '';
    const misses = fieldValue('misses');
    const mark = (step, asked) => {
      const tick = document.createElement('span');
      tick.style.left = 'calc(' + (calls ? Number(step) / calls * 100 : 0) + '% - 1px)';
      if (asked) tick.className = 'asked';
      marks.appendChild(tick);
    };
    for (const step of misses ? misses.split(',') : []) mark(step, false);
    for (const step of fieldValue('asked') ? fieldValue('asked').split(',') : []) mark(step, true);
    byId('next-miss').disabled = !misses;
    byId('next-miss').title = misses ? 'the call where the designed sweep loses a triangle the eye can see'
      : 'the designed sweep loses nothing from here';
  }

  // The calls as a tree: a list a call a line, folded under its parent;
  // a press on one steps to it. Made anew only when the calls change.
  let treeShown = '';
  function showTree(rows, current) {
    const box = byId('tree');
    box.hidden = fieldValue('tree-shown') !== '1';
    if (box.hidden) return;
    const signature = rows.join('|');
    if (signature !== treeShown) {
      treeShown = signature;
      box.textContent = '';
      const lists = new Map([[0, document.createElement('ul')]]);
      box.appendChild(lists.get(0));
      for (const row of rows) {
        const [call, parent, depth, how, triangle, edge] = row.split(' ');
        const item = document.createElement('li');
        item.dataset.call = call;
        const line = document.createElement('span');
        const fold = document.createElement('button');
        fold.type = 'button';
        fold.className = 'fold';
        fold.setAttribute('aria-label', 'fold call ' + call);
        fold.textContent = '';
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'call';
        button.textContent = call + ' ' + how + ', triangle ' + triangle + ' edge ' + edge + ' (depth ' + depth + ')';
        button.addEventListener('click', (event) => {
          send([kinds.seek, 0, Number(call), 0]);
          focusMapAfter(event);
        });
        line.append(fold, button);
        item.appendChild(line);
        (lists.get(Number(parent)) || lists.get(0)).appendChild(item);
        const children = document.createElement('ul');
        item.appendChild(children);
        lists.set(Number(call), children);
        fold.addEventListener('click', () => {
          children.hidden = !children.hidden;
          fold.textContent = children.hidden ? '+' : '-';
        });
      }
      for (const item of box.querySelectorAll('li')) {
        const children = item.querySelector(':scope > ul');
        if (children.children.length) item.querySelector('.fold').textContent = '-';
      }
    }
    for (const item of box.querySelectorAll('li.current')) item.classList.remove('current');
    const now = box.querySelector('li[data-call="' + current + '"]');
    if (now) {
      now.classList.add('current');
      for (let up = now.parentElement; up && up !== box; up = up.parentElement) if (up.tagName === 'UL') up.hidden = false;
      // The current call's line into the middle of the box once it is out of sight.
      const line = now.firstElementChild.getBoundingClientRect();
      const shown = box.getBoundingClientRect();
      if (line.top < shown.top || line.bottom > shown.bottom)
        box.scrollTop += line.top - shown.top - (box.clientHeight - line.height) / 2;
    }
  }

  // The legend's groups of what the picture shows now: the frame, with the
  // panorama and the timeline, and each layer only while it is on.
  function groupsShown() {
    const on = (name) => fieldValue(name) === '1';
    const layers = [['steps', on('stepping')], ['truth', on('truth')],
      ['both sweeps', fieldValue('sweep').startsWith('both')], ['editor', on('editing')],
      ['which call (p)', on('asking')], ['tree (c)', on('tree-shown')]];
    return new Set(['map', 'panorama', 'timeline', ...layers.filter(([, shown]) => shown).map(([name]) => name)]);
  }

  // Every panel the module sends: "name\tvalue\texplanation" lines.
  function onPanel(text) {
    const next = new Map();
    const legend = [];
    const tree = [];
    for (const line of text.split('\n')) {
      if (!line) continue;
      const [name, value, explanation] = line.split('\t');
      if (name === 'legend') legend.push([...value.split(' ', 2), value.split(' ').slice(2).join(' '), explanation]);
      else if (name === 'tree') tree.push(value);
      else next.set(name, [value, explanation]);
    }
    fields = next;
    const groups = groupsShown();
    const legendKey = legend.length + ':' + [...groups].join(',');
    if (byId('legend').dataset.key !== legendKey || byId('legend').dataset.mode !== 'explore') {
      showLegend(legend, groups);
      byId('legend').dataset.mode = 'explore';
      byId('legend').dataset.key = legendKey;
    }
    byId('narration').textContent = fieldValue('narration');
    // Where the opening put the eye when the start lay in no triangle, said until the eye moves.
    const placed = fieldValue('placed'), notice = byId('notice');
    if (placed !== (notice.dataset.placed || '')) {
      notice.textContent = placed ? placed[0].toUpperCase() + placed.slice(1) + '.' : '';
      notice.dataset.placed = placed;
    }
    showFigures();
    const calls = Number(fieldValue('calls-total'));
    const timeline = byId('timeline');
    timeline.max = String(calls);
    timeline.value = fieldValue('at');
    timeline.setAttribute('aria-valuetext', fieldValue('step'));
    showMisses(calls);
    byId('play').textContent = fieldValue('playing') === '1' ? 'pause (space)' : 'play (space)';
    byId('speed').value = String(speedNow());
    byId('truth').setAttribute('aria-pressed', String(fieldValue('truth') === '1'));
    byId('sweep').textContent = 'sweep: ' + fieldValue('sweep').split(' ')[0] + ' (x)';
    const editing = fieldValue('editing') === '1';
    document.body.dataset.editing = editing ? '1' : '0';
    byId('edit').setAttribute('aria-pressed', String(editing));
    byId('edit').textContent = editing ? 'done editing (v)' : 'edit the world (v)';
    byId('tool-add').setAttribute('aria-pressed', String(fieldValue('tool') === 'add'));
    byId('tool-delete').setAttribute('aria-pressed', String(fieldValue('tool') === 'delete'));
    byId('said').textContent = fieldValue('said');
    byId('finding').hidden = !fieldValue('finding');
    byId('finding').textContent = fieldValue('finding') ? 'check: ' + fieldValue('finding') : '';
    byId('ask').setAttribute('aria-pressed', String(fieldValue('asking') === '1'));
    byId('tree-button').setAttribute('aria-pressed', String(fieldValue('tree-shown') === '1'));
    byId('why').hidden = fieldValue('asking') !== '1';
    byId('why').textContent = fieldValue('why') ? 'which call: ' + fieldValue('why')
      : 'which call: press on the map or the panorama (p ends it)';
    showTree(tree, fieldValue('stepping') === '1' ? fieldValue('at') : fieldValue('calls-total'));
    const helpShown = fieldValue('help') === '1';
    // Opened from its button by the keyboard, the focus goes into the help,
    // and back to the button when it closes.
    if (helpShown && byId('help').hidden && document.activeElement === byId('help-button')) {
      byId('help').hidden = false;
      byId('help-close').focus();
    }
    if (!helpShown && byId('help').contains(document.activeElement)) byId('help-button').focus();
    byId('help').hidden = !helpShown;
    byId('help-button').setAttribute('aria-expanded', String(helpShown));
  }

  function onWorld(text, findings) {
    worldText = text;
    // The first is the world as it came; after an edit the link carries it.
    if (worldsTold++ > 0) {
      encodeWorld(text).then((code) => {
        if (worldText !== text) return;
        worldCode = code;
        world = { kind: 'text', name: 'world', code, bytes: new TextEncoder().encode(text) };
        byId('kept').hidden = false;
        fillPicker();
        writeLink(lastState);
      });
    }
    const lines = findings ? findings.trim().split('\n') : [];
    byId('findings').textContent = lines.length ? lines.join('\n') : 'nothing'; // text, never markup
    byId('finding-count').textContent = lines.length ? lines.length + (lines.length === 1 ? ' finding' : ' findings')
      : 'nothing';
    document.body.dataset.edits = String(Number(document.body.dataset.edits || 0) + 1);
  }

  // The keys that bring a fresh explorer to a linked view: the sweep, step
  // mode from the first call and a call forward per step, the truth.
  // The keys that bring a fresh explorer to a linked view: the sweep, step
  // mode from the first call and a call forward per step, the truth, then
  // any the view adds (a step of the tour that asks, or edits).
  function keysFor(view) {
    let keys = { sound: 'x', both: 'xx' }[view.sweep] || ''; // x: designed, sound, both
    keys += view.step != null ? 's' + 'n'.repeat(Number(view.step)) : '';
    if (view.truth) keys += 't';
    return keys + (view.keys || '');
  }

  // Nothing of the world shown before stays in the panel: a world that cannot
  // be read leaves it empty.
  function clearPanel() {
    for (const id of ['narration', 'figures', 'explain', 'finding', 'why', 'notice', 'said', 'findings', 'finding-count',
      'miss-marks', 'tree'])
      byId(id).textContent = '';
    for (const id of ['finding', 'why', 'tree']) byId(id).hidden = true;
    treeShown = '';
    fields = new Map();
    byId('timeline').max = '0';
    showLegend([]);
  }

  function stop() {
    if (run) run.stopped = true;
    run = null;
    held = false;
  }

  function start(shown, view) {
    stop();
    worldCode = shown.kind === 'text' ? shown.code : null;
    floorName = shown.kind === 'file' && /\.obj$/i.test(shown.name) ? shown.name : '';
    worldsTold = 0;
    const name = shown.kind === 'file' ? fileNameFor(shown.name) : shown.kind === 'text' ? 'world.txt' : shown.name + '.txt';
    clearPanel();
    byId('notice').textContent = '';
    byId('notice').dataset.placed = '';
    byId('kept').hidden = shown.kind !== 'text';
    byId('legend').dataset.mode = '';
    screen.width = 640;
    screen.height = 600;
    clearScreen();
    const options = {
      canvas: screen,
      events: [],
      arguments: [shown.kind === 'maze' ? '--gen=' + shown.gen : name, view.eye || startEye(shown), keysFor(view), view.view || ''],
      preRun: [(module) => { if (shown.bytes && shown.kind !== 'maze') module.FS.writeFile(name, shown.bytes); }],
      print: (line) => console.log(line),
      printErr: (line) => addError(line),
      onPanel,
      onFile: offer,
      onWorld,
      onState: (state) => {
        lastState = state;
        writeLink(state);
        ranWell(state);
      },
      onFrame: () => { document.body.dataset.frames = String(Number(document.body.dataset.frames || 0) + 1); },
      onExit: (status) => {
        if (run !== options) return;
        if (status !== 0) clearScreen(); // never left showing the previous world
        setRunState(status ? 'failed' : 'ended');
        document.body.dataset.status = String(status);
        stopped(status ? 'The explorer could not open ' + openedName() + '.' : 'The explorer stopped.', status !== 0);
      },
    };
    run = options;
    setRunState('running');
    document.body.dataset.frames = '0';
    screen.focus();
    createExplorer(options).catch((error) => {
      addError(whyNotStarted(error));
      stopped('The explorer stopped.', false);
    });
  }

  // The world as edited, for trimaze when the mode changes; an OBJ floor as
  // the world the module made of it, since trimaze reads world files only.
  const worldNow = () => (worldCode ? { kind: 'text', name: 'world', code: worldCode,
    bytes: new TextEncoder().encode(worldText) } : floorName && worldText ? { kind: 'file',
    name: floorName.replace(/\.obj$/i, '.txt'), bytes: new TextEncoder().encode(worldText) } : null);

  modes.explore = { start, stop, key, worldNow };
})();
