// A static file server for the browser version's folder, on 127.0.0.1 only.
// It sends what a real host should (docs/web-hosting.md; web/hosting/nginx.conf
// does the same): a file's brotli or gzip copy (NAME.br, NAME.gz, made by
// finish_site.py) with Content-Encoding when the browser accepts it; names that
// carry their content's hash cached for a year as immutable; everything else
// (the page, the manifest, the service worker) asked again each time, with an
// ETag, answered by 304 when unchanged. `scripts/play --web` and the browser
// tests use it.
//
//   node serve.cjs FOLDER [PORT]     serves FOLDER (PORT 0 or none: any free port)
//                                   and prints "serving FOLDER at http://127.0.0.1:PORT/"
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.cjs': 'text/javascript',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.txt': 'text/plain; charset=utf-8',
};
// finish_site.py's names: NAME.<12 hex digits of the content's hash>.EXT
const HASHED = /\.[0-9a-f]{12}\.[A-Za-z0-9]+$/;
const IMMUTABLE = 'public, max-age=31536000, immutable';
// The copies in the order they are preferred, by the Accept-Encoding token that allows each.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch (error) {
    return false;
  }
}

// The encodings the request accepts (a token with q=0 refuses it).
function accepted(header) {
  const result = new Set();
  for (const part of String(header || '').split(',')) {
    const [token, ...params] = part.trim().toLowerCase().split(';').map((s) => s.trim());
    const q = params.find((p) => p.startsWith('q='));
    if (token && !(q && Number(q.slice(2)) === 0)) result.add(token);
  }
  return result;
}

/// Serves `folder` (a path, or a function giving the path at each request, so a
/// test can switch the site under a running server); resolves to the listening
/// server. `onRequest(path, bytes)`, when given, hears of each file sent and the
/// bytes of its body as sent (compressed when it was, 0 for a 304).
function serve(folder, port = 0, onRequest = null) {
  const rootOf = typeof folder === 'function' ? () => path.resolve(folder()) : () => path.resolve(folder);
  const server = http.createServer((request, response) => {
    const root = rootOf();
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !isFile(file)) {
      response.writeHead(404).end();
      return;
    }
    const ok = accepted(request.headers['accept-encoding']);
    const [encoding, suffix] = ENCODINGS.find(([token, s]) => ok.has(token) && isFile(file + s)) || [null, ''];
    const sent = file + suffix;
    const stat = fs.statSync(sent);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (HASHED.test(file)) {
      headers['Cache-Control'] = IMMUTABLE;
    } else {
      headers['Cache-Control'] = 'no-cache';
      headers['ETag'] = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${suffix}"`;
      const asked = request.headers['if-none-match'];
      if (asked && asked.split(',').map((s) => s.trim().replace(/^W\//, '')).includes(headers['ETag'])) {
        response.writeHead(304, headers).end();
        if (onRequest) onRequest(name, 0);
        return;
      }
    }
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    fs.createReadStream(sent).pipe(response);
    if (onRequest) onRequest(name, stat.size);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve, HASHED };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.cjs FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, Number(port || 0)).then((server) => {
    console.log(`serving ${path.resolve(folder)} at http://127.0.0.1:${server.address().port}/`);
  }).catch((error) => {
    console.error(`cannot serve ${folder}: ${error.message}`);
    process.exit(1);
  });
}
