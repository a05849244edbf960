// Starts Debian's nginx on a free local port with the project's documented
// configuration (web/hosting/nginx.conf) serving SITE, under a temporary
// prefix of its own (its pid, logs and temp folders there, nothing of the
// machine's nginx touched). The documented server block is used as it stands
// but for its `listen` and `root` lines.
//
//   const host = await startNginx(SITE);   host.base: "http://127.0.0.1:PORT/"; await host.stop()
'use strict';

const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');

const DOCUMENTED = path.join(__dirname, '..', '..', 'web', 'hosting', 'nginx.conf');
const BROTLI_MODULE = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The documented server block for this port and folder, inside a main
// configuration such as Debian's nginx.conf gives it (the module, mime.types).
function configuration(prefix, site, port) {
  let server = fs.readFileSync(DOCUMENTED, 'utf8');
  const listen = /^\s*listen\s+[^;]+;/m, root = /^\s*root\s+[^;]+;/m;
  if (!listen.test(server) || !root.test(server)) throw new Error(`${DOCUMENTED} has no listen or root line`);
  server = server.replace(listen, `    listen 127.0.0.1:${port};`).replace(root, `    root ${path.resolve(site)};`);
  const temp = (name) => `${name}_temp_path ${path.join(prefix, name)};`;
  return `load_module ${BROTLI_MODULE};
daemon off;
worker_processes 1;
pid ${path.join(prefix, 'nginx.pid')};
error_log ${path.join(prefix, 'error.log')} warn;
${process.getuid && process.getuid() === 0 ? 'user root;' : ''}
events { worker_connections 256; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${path.join(prefix, 'access.log')};
  ${['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map(temp).join('\n  ')}
${server}
}
`;
}

async function waitForPort(port, child, timeout) {
  const start = Date.now();
  for (;;) {
    if (child.exitCode !== null) throw new Error(`nginx ended with ${child.exitCode}`);
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.once('error', () => resolve(false));
    });
    if (open) return;
    if (Date.now() - start > timeout) throw new Error('nginx did not open its port');
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function startNginx(site) {
  if (!fs.existsSync('/usr/sbin/nginx') || !fs.existsSync(BROTLI_MODULE))
    throw new Error('needs Debian\'s nginx and libnginx-mod-http-brotli-static (scripts/web-build installs them)');
  const prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'casolara-nginx-'));
  const port = await freePort();
  const conf = path.join(prefix, 'nginx.conf');
  fs.writeFileSync(conf, configuration(prefix, site, port));
  const child = spawn('/usr/sbin/nginx', ['-p', prefix, '-c', conf, '-e', path.join(prefix, 'error.log')],
    { stdio: ['ignore', 'inherit', 'inherit'] });
  try {
    await waitForPort(port, child, 10000);
  } catch (error) {
    const log = fs.existsSync(path.join(prefix, 'error.log')) ? fs.readFileSync(path.join(prefix, 'error.log'), 'utf8') : '';
    child.kill();
    throw new Error(`${error.message}: ${log.trim().split('\n').slice(-3).join(' | ')}`);
  }
  return {
    base: `http://127.0.0.1:${port}/`,
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.once('exit', () => {
        fs.rmSync(prefix, { recursive: true, force: true });
        resolve();
      });
      child.kill('SIGQUIT');
    }),
  };
}

module.exports = { startNginx };
