// How much of a world the pages take in: what the reader would read and no
// more. The reader refuses a world whose triangles have not ended within
// its first MiB, and a record ends within 1,000 characters of its start, so
// it never looks past the first MiB and a few records; a bigger file or
// link reads the same way cut there, and costs the page no more memory.
'use strict';

const worldBytesRead = (1 << 20) + 8192;

// The part of a chosen or dropped file the reader would read: a slice, so
// that a file of gigabytes is never loaded whole.
async function readWorldFile(file) {
  return new Uint8Array(await file.slice(0, worldBytesRead).arrayBuffer());
}

// A link's world, inflated only as far as the reader would read it.
async function inflateWorld(code) {
  const binary = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const out = new Uint8Array(worldBytesRead);
  let length = 0;
  while (length < worldBytesRead) {
    const { done, value } = await reader.read();
    if (done) break;
    const taken = Math.min(value.length, worldBytesRead - length);
    out.set(value.subarray(0, taken), length);
    length += taken;
  }
  reader.cancel().catch(() => {});
  return out.slice(0, length);
}

// Whether "X,Y" names a point a float can hold: the link's eye is refused
// where it is entered, not written back as "inf".
function finitePoint(text) {
  const parts = text.split(',');
  return parts.length === 2 && parts.every((p) => Number.isFinite(Math.fround(Number(p))));
}

// A file dropped anywhere on the page is handed to open, instead of the
// browser leaving the page to show it; the page is outlined while a file is
// held over it.
function openDroppedFiles(open) {
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (event.dataTransfer.files.length) open(event.dataTransfer.files[0]);
  });
}
