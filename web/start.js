// What the address names, started: at load, and when Back or Forward
// returns to an earlier view. The forms earlier pages wrote still work:
// index.html?world=NAME (trimaze), explore.html#... (now #mode=explore&...).
'use strict';

const number = '-?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:e[-+]?[0-9]+)?';

// The view a link names: mode, world (bundled, gen or text), eye, step,
// truth, sweep, the map's view (SCALE,LEFT,TOP); null, with the reason
// shown, when it names nothing there is.
function linkedView() {
  const text = [location.search.slice(1), location.hash.slice(1)].filter(Boolean).join('&');
  const fields = new URLSearchParams(text.replace(/\+/g, '%2B')); // a '+' is a number's sign, never a space
  const view = { ...viewOf(fields), mode: fields.get('mode') === 'explore' ? 'explore' : 'play',
    world: fields.get('world') || 'demo', gen: fields.get('gen'), text: fields.get('text'), tour: fields.get('tour'),
    view: fields.get('view') };
  const lists = 'the bundled worlds are: ' + bundledWorlds.join(', ') + '.';
  const refuse = (why) => (showError(why + '; ' + lists + ' Pick one above, or open a file of your own.'), null);
  const version = fields.get('v');
  if (version !== null && version !== String(linkFormat))
    return refuse(/^[0-9]{1,6}$/.test(version) && Number(version) > linkFormat
      ? 'this link is of format ' + version + ', from a newer trimaze page; this page reads links of format ' + linkFormat + ' and older'
      : 'the link\'s format "' + version + '" is not one this page knows');
  if (view.gen !== null && !/^[0-9]{1,2},[0-9]{1,2},[0-9]{1,10},[0-9]{1,4}$/.test(view.gen))
    return refuse('the link\'s maze "' + view.gen + '" is not COLS,ROWS,SEED,LOOPS');
  if (view.text !== null && !/^[A-Za-z0-9_-]{1,400000}$/.test(view.text))
    return refuse('the link\'s world is not one this page wrote');
  if (view.text === null && view.gen === null && !bundledWorlds.includes(view.world))
    return refuse('there is no bundled world "' + view.world + '"');
  if (view.eye !== null && !(new RegExp('^' + number + ',' + number + '$', 'i').test(view.eye) && finitePoint(view.eye)))
    return refuse('the link\'s eye "' + view.eye + '" is not a point X,Y of finite numbers');
  if (view.sweep !== null && !['designed', 'sound', 'both'].includes(view.sweep))
    return refuse('the link\'s sweep "' + view.sweep + '" is not designed, sound or both');
  if (view.step !== null && !/^[0-9]{1,6}$/.test(view.step))
    return refuse('the link\'s step "' + view.step + '" is not a whole number');
  if (view.tour !== null && !tourSteps[Number(view.tour) - 1])
    return refuse('the link\'s step of the tour "' + view.tour + '" is not 1 to ' + tourSteps.length);
  if (view.view !== null && !/^[0-9]{1,2},-?[0-9]{1,5},-?[0-9]{1,5}$/.test(view.view))
    return refuse('the link\'s view "' + view.view + '" is not SCALE,LEFT,TOP of the map');
  return view;
}

async function worldOf(view) {
  if (view.text !== null) {
    try {
      return { kind: 'text', name: 'world', code: view.text, bytes: await inflateWorld(view.text) };
    } catch {
      throw new Error('the link\'s world cannot be read; the bundled worlds are: ' + bundledWorlds.join(', ') + '.');
    }
  }
  if (view.gen !== null)
    return { kind: 'maze', name: 'maze', gen: view.gen, bytes: view.mode === 'play' ? await mazeText(view.gen) : null };
  return loadBundled(view.world);
}

async function startFromLink() {
  const view = linkedView();
  fitScreen();
  if (!view) {
    clearScreen();
    fillPicker();
    return;
  }
  try {
    world = await worldOf(view);
    loaded = world;
    mode = view.mode;
    tourAt = view.tour ? Number(view.tour) : 0;
    if (tourAt) view.keys = tourSteps[tourAt - 1].keys;
    startMode(view);
  } catch (error) {
    showError(String(error.message || error));
  }
}
window.addEventListener('popstate', startFromLink);

// The tour: a few small views of the demo, each its own link (the page's
// link and the step's number), with one sentence and one thing to try. It
// can be left at any step and taken up there again.
const tourSteps = [
  { title: 'a frame', link: 'world=demo&eye=11,57',
    says: 'This is trimaze\'s frame. From the eye (the white circle) the sweep fills every triangle it reaches through ' +
      'open edges (grey) and samples every wall it meets as columns (the magenta dots).',
    tryThis: 'Drag the eye across the map, or press 8 2 4 6 with the map in focus, and watch the frame follow.' },
  { title: 'a black triangle and its two causes', link: 'world=demo&eye=11,57&truth=1',
    says: 'A triangle left black has one of two causes: a wall hides it from the eye, or the sweep missed it although ' +
      'the eye sees it. The truth tells them apart: green is what the eye sees, pink what the sweep missed.',
    tryThis: 'Press "truth (t)" to hide the truth and show it again, and find the four pink triangles.' },
  { title: 'a miss, found by "next miss"', link: 'world=demo&eye=11,57&step=0&truth=1',
    says: 'Step by step, the frame is drawn as the sweep\'s first calls left it; the pink ticks under the slider mark ' +
      'the calls that lose a triangle the eye can see.',
    tryThis: 'Press "next miss (m)": the steps stop at the first call that turns away from a triangle the eye sees.' },
  { title: 'which call lost it', link: 'world=demo&eye=11,57&step=8&truth=1', keys: 'p',
    says: 'Call 8 looks into triangle 125, takes its far corner as already passed and follows only its right edge, ' +
      'so triangle 124 beyond the other edge is never filled.',
    tryThis: 'Press on a pink triangle: the answer names the call where the chain toward it broke, and why.' },
  { title: 'the sound sweep, which does not miss', link: 'world=demo&eye=11,57&truth=1&sweep=both',
    says: 'The sound sweep is the same sweep with that fault mended. Shown with the designed one, the triangles only it ' +
      'fills are hatched in violet: just the ones the designed sweep misses.',
    tryThis: 'Press "sweep (x)" twice, to the sound sweep alone: "missed" drops to 0.' },
  { title: 'an edit that makes a new miss', link: 'world=demo&eye=15,55&truth=1', keys: 'v',
    says: 'From (15, 55) the designed sweep misses nothing. The world is yours to edit, and the truth follows every edit.',
    tryThis: 'Drag the vertex at (42.5, 52), to the right of the eye, down a little: a new pink triangle appears.' },
];

// Where a tour left off is kept, when the browser keeps anything, so that a
// later visit can take it up again.
const tourKept = {
  get: () => { try { return Number(localStorage.getItem('trimaze-tour')) || 0; } catch { return 0; } },
  set: (step) => { try { if (step) localStorage.setItem('trimaze-tour', String(step)); else localStorage.removeItem('trimaze-tour'); } catch { /* kept nowhere */ } },
};

const tourLink = (step) => '#v=' + linkFormat + '&mode=explore&' + tourSteps[step - 1].link + '&tour=' + step;

// The card of the step shown, and the button that takes, resumes or leaves the tour.
function showTour() {
  if (mode !== 'explore' && tourAt) { // trimaze itself has no tour: it waits to be resumed
    tourKept.set(tourAt);
    tourAt = 0;
  }
  const card = byId('tour');
  card.hidden = !tourAt;
  const button = byId('tour-button');
  button.setAttribute('aria-expanded', String(Boolean(tourAt)));
  const kept = tourKept.get();
  button.textContent = tourAt ? 'leave the tour' : kept ? 'resume the tour (step ' + kept + ' of ' + tourSteps.length + ')'
    : 'take the tour';
  if (!tourAt) return;
  const step = tourSteps[tourAt - 1];
  byId('tour-title').textContent = 'The tour, step ' + tourAt + ' of ' + tourSteps.length + ': ' + step.title;
  byId('tour-says').textContent = step.says;
  byId('tour-try').textContent = 'Try: ' + step.tryThis;
  byId('tour-back').disabled = tourAt === 1;
  byId('tour-next').textContent = tourAt === tourSteps.length ? 'end the tour' : 'next step';
  byId('tour-link').href = tourLink(tourAt);
}

// A step of the tour, opened through its link as any link is.
function openTourStep(step, event) {
  tourKept.set(step);
  history.pushState(null, '', tourLink(step));
  startFromLink().then(() => { // from the keyboard, the focus stays in the tour
    if (!event || event.detail) return;
    const from = event.target;
    (from.id === 'tour-button' || from.disabled ? byId('tour-title') : from).focus();
  });
}
function leaveTour(finished) {
  tourKept.set(finished ? 0 : tourAt);
  tourAt = 0;
  showTour();
  if (world) writeLink(linkState);
}
byId('tour-button').addEventListener('click', (event) => {
  if (tourAt) leaveTour(false);
  else openTourStep(tourKept.get() || 1, event);
});
byId('tour-back').addEventListener('click', (event) => openTourStep(tourAt - 1, event));
byId('tour-next').addEventListener('click', (event) => {
  if (tourAt === tourSteps.length) leaveTour(true);
  else openTourStep(tourAt + 1, event);
});
byId('tour-leave').addEventListener('click', () => leaveTour(false));
byId('tour-link').addEventListener('click', (event) => {
  event.preventDefault(); // the step again, as its link opens it
  openTourStep(tourAt, event);
});

startFromLink();
