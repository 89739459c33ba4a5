// SPDX-License-Identifier: MIT
// What the page's tests share: Debian's Chromium over a static server of the page (at /) and
// of a test's own files (/work/), and what they read of a page: its end, its canvas against a
// picture, the files it offers.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

// Chromium as CHROMIUM names it, or the first on PATH.
function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

function serve(buildWeb, work) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png', '.wasm': 'application/wasm'};
  return new Promise((resolve) => {
    const server = http.createServer((request, response) => {
      let pathname;
      try {
        pathname = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      } catch {
        return response.writeHead(400).end();  // a stray % must not end the server
      }
      const file = pathname.startsWith('/work/')
        ? path.join(work, pathname.slice('/work/'.length))
        : path.join(buildWeb, pathname);
      if (!file.startsWith(work) && !file.startsWith(buildWeb)) return response.writeHead(403).end();
      fs.readFile(file, (error, data) => {
        if (error) return response.writeHead(404).end();
        response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'text/plain'}).end(data);
      });
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// The server and the browser, with open(url, viewport) for a new page; stop() ends both.
async function launch(buildWeb, work) {
  const server = await serve(buildWeb, work);
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(work, 'profile')}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium(), headless: true, args});
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    browser,
    // The page at url in a window of viewport (1400 x 1100 unless given), or of that size at
    // device-pixel ratio viewport. Each page has storage of its own unless given the context of
    // another (page.browserContext()), as a later visit of the same browser; prepare(page) runs
    // before it loads. Downloads the page starts by itself go nowhere.
    async open(url, viewport = 1, {context, prepare} = {}) {
      if (!context) context = await browser.createBrowserContext({downloadBehavior: {policy: 'deny'}});
      const page = await context.newPage();
      page.once('close', async () => {
        if ((await context.pages()).length === 0) await context.close().catch(() => {});
      });
      const view = typeof viewport === 'number' ? {width: 1400, height: 1100, deviceScaleFactor: viewport} : viewport;
      await page.setViewport(view);
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      if (prepare) await prepare(page);
      await page.goto(url);
      page.errors = errors;
      return page;
    },
    async stop() {
      await browser.close();
      server.close();
    },
  };
}

// The run's exit status once it has ended.
async function ended(page) {
  await page.waitForSelector('#screen[data-status]', {timeout: 20000});
  return page.$eval('#screen', (c) => c.dataset.status);
}

// How many pixels of the canvas differ from the picture at url.
function differences(page, url) {
  return page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    const picture = document.createElement('canvas');
    picture.width = image.width;
    picture.height = image.height;
    picture.getContext('2d').drawImage(image, 0, 0);
    const want = picture.getContext('2d').getImageData(0, 0, 640, 480).data;
    const have = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    if (image.width !== 640 || image.height !== 480) return -1;
    let n = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) ++n;
    return n;
  }, url);
}

// Until the live run waits for the mouse.
async function live(page) {
  await page.waitForFunction(() => document.getElementById('screen').style.cursor !== '' &&
    !document.getElementById('save').hidden);
}

// The middle of screen pixel (x, y) on the page, in CSS pixels.
async function placer(page) {
  const r = await page.$eval('#screen', (c) => {
    const b = c.getBoundingClientRect();
    return {x: b.left, y: b.top, w: b.width, h: b.height};
  });
  return (x, y) => [r.x + ((x + 0.5) * r.w) / 640, r.y + ((y + 0.5) * r.h) / 480];
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A short click with the real mouse at screen pixel (x, y), then the pause the program's own
// waits after a vertex or a segment need.
const clicker = (page, at) => async (x, y) => {
  await page.mouse.move(...at(x, y));
  await page.mouse.down();
  await pause(60);
  await page.mouse.up();
  await pause(350);
};

// The file a download link of the page offers.
async function download(page, name) {
  const text = await page.$eval(`#downloads a[download="${name}"]`, async (a) => (await fetch(a.href)).text());
  return text;
}

module.exports = {launch, ended, differences, download, live, placer, pause, clicker};
