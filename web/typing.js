// Whether an element takes typing, so that the page's shortcut keys leave
// the key to it: text and number fields, text areas, lists and anything
// editable. Buttons, check boxes and the like take no characters.
'use strict';

const noTyping = new Set(['button', 'checkbox', 'radio', 'range', 'submit', 'reset', 'file', 'color', 'image']);

function takesTyping(element) {
  if (!element || !element.tagName) return false;
  if (element.isContentEditable) return true;
  const tag = element.tagName;
  if (tag === 'TEXTAREA' || tag === 'SELECT') return true;
  return tag === 'INPUT' && !noTyping.has((element.type || 'text').toLowerCase());
}
