// A static file server for the browser version's folder, on 127.0.0.1 only.
// Any static server will do to host the folder; this one is what
// `scripts/play --web` and the browser tests use.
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
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

/// Serves `folder`; resolves to the listening server. `onRequest(path, bytes)`,
/// when given, hears of each file sent (the figures count the bytes).
function serve(folder, port = 0, onRequest = null) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const size = fs.statSync(file).size;
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': size,
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(response);
    if (onRequest) onRequest(name, size);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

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
