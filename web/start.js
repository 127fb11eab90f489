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
  const view = { mode: fields.get('mode') === 'explore' ? 'explore' : 'play', world: fields.get('world') || 'demo',
    eye: fields.get('eye'), step: fields.get('step'), truth: fields.get('truth') === '1', gen: fields.get('gen'),
    text: fields.get('text'), sweep: fields.get('sweep'), view: fields.get('view') };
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
    startMode(view);
  } catch (error) {
    showError(String(error.message || error));
  }
}
window.addEventListener('popstate', startFromLink);
startFromLink();
