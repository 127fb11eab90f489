// What the page's tests and its latency measurement share: a static file
// server on 127.0.0.1, and Debian's Chromium.
import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { join, extname, normalize } from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.txt': 'text/plain',
  '.png': 'image/png', '.css': 'text/css' };

// Serves the file fileFor(path) names for each request's path (never above
// the root); a file that is not there is a 404. Resolves to the server and
// its origin.
export async function serveFiles(fileFor) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = fileFor(path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

function onPath(program) {
  for (const dir of (process.env.PATH || '').split(':')) {
    try {
      if (statSync(join(dir, program)).isFile()) return join(dir, program);
    } catch { /* not here */ }
  }
  return null;
}

// CHROMIUM, or chromium on PATH; an error saying how to get it otherwise.
export function chromiumPath() {
  const path = process.env.CHROMIUM || onPath('chromium') || onPath('chromium-browser');
  if (!path) throw new Error('chromium is not on PATH (make test-web installs it)');
  return path;
}
