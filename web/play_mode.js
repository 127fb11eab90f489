// trimaze as designed, in the canvas: each run a fresh instance of the
// module, given the canvas, a queue of characters from the keyboard and the
// world file under its own name, byte for byte as the file holds it (no
// decoding, so the reader sees what it sees on the desktop); what it prints
// goes to the console, always as text.
'use strict';

(() => {
  const consoleArea = byId('console');
  let run = null; // the options object of the running instance (it is its Module)

  function print(line, isError) {
    const div = document.createElement('div');
    div.textContent = line;
    if (isError) div.className = 'error';
    consoleArea.appendChild(div);
    consoleArea.scrollTop = consoleArea.scrollHeight;
  }

  // Scan codes a PC console sends after a 0 for keys without a character.
  const scanCodes = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73, PageDown: 81,
    Insert: 82, Delete: 83, F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    F11: 133, F12: 134,
  };
  // Tab is left to the page, to move the focus on: for the program it would
  // only redraw the same frame.
  const controlCodes = { Enter: 13, Escape: 27, Backspace: 8 };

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

  function push(codes) {
    if (!run || runState !== 'running') return;
    for (const code of codes) run.keys.push(code);
    if (run.wake) run.wake(); // the program is waiting for a key: now
  }

  // The pad's keys, for touch and the mouse alike: the same characters.
  for (const button of document.querySelectorAll('#pad button')) {
    button.addEventListener('click', (event) => {
      if (mode !== 'play') return;
      push([button.dataset.key.charCodeAt(0)]);
      focusMapAfter(event);
    });
  }

  function stop() {
    if (run) run.stopped = true; // the old instance stops at its next poll, or stays stopped in its wait
    run = null;
  }

  function start(shown) {
    stop();
    const file = fileNameFor(shown.kind === 'maze' ? 'maze.txt' : shown.kind === 'bundled' ? shown.name + '.txt' : shown.name);
    screen.width = 640;
    screen.height = 480;
    clearScreen();
    consoleArea.textContent = '';
    showLegend(programLegend);
    document.title = 'trimaze';
    setRunState('running');
    document.body.dataset.frames = '0';
    let frames = 0; // this run's frames drawn
    writeLink('');
    const options = {
      canvas: screen,
      keys: [],
      stopped: false,
      print: (line) => print(line, false),
      printErr: (line) => {
        print(line, true);
        addError(line);
      },
      arguments: [file],
      preRun: [(module) => module.FS.writeFile(file, shown.bytes)],
      onFrame: () => { // counted here rather than read back from the page, which costs more than the count
        frames++;
        document.body.dataset.frames = String(frames);
        if (frames === 1 && run === options) ranWell('');
      },
      onExit: (status) => {
        if (run !== options) return;
        if (status !== 0) clearScreen(); // never left showing the previous world
        setRunState('ended');
        document.body.dataset.status = String(status);
        stopped(status ? 'trimaze could not open ' + openedName() + '.' : 'trimaze has ended.', status !== 0);
      },
    };
    run = options;
    screen.focus();
    createTrimaze(options).catch((error) => {
      const why = whyNotStarted(error);
      print(why, true);
      showError(why);
    });
  }

  function key(event) {
    const codes = characters(event);
    if (!codes) return false;
    push(codes);
    return true;
  }

  modes.play = { start, stop, key };
})();
