// SPDX-License-Identifier: MIT
// The page in Debian's Chromium: replays headless in the page give the native headless
// pixels, a live session recorded in the page replays natively to the page's last screen, and
// what goes wrong is said on the page.
// Usage: node page_test.js BUILD_WEB NATIVE_REDIRUV RANDOM_SESSIONS EXAMPLES_DIR
'use strict';
const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const [buildWeb, rediruv, randomSessions, examplesDir] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rediruv-web-'));
const kRandomSeeds = [1, 2, 3, 5, 8, 13];

let browser, server, origin;

// Chromium as CHROMIUM names it, or the first on PATH.
function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

// A static server of the page (at /) and of this run's scripts and native pictures (/work/).
function serve() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png'};
  return new Promise((resolve) => {
    server = http.createServer((request, response) => {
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
    server.listen(0, '127.0.0.1', () => resolve(`http://127.0.0.1:${server.address().port}`));
  });
}

before(async () => {
  origin = await serve();
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(work, 'profile')}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({executablePath: chromium(), headless: true, args});
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(work, {recursive: true, force: true});
});

// The native headless run's last screen, as a data URL (which no page's origin taints).
function nativeScreen(name, script, options = []) {
  const png = path.join(work, `${name}.png`);
  execFileSync(rediruv, ['--headless', '--replay', script, '--screenshot', png, ...options], {cwd: work});
  return `data:image/png;base64,${fs.readFileSync(png).toString('base64')}`;
}

async function open(url, dpr = 1) {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1100, deviceScaleFactor: dpr});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  page.errors = errors;
  return page;
}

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

// The file a download link of the page offers.
async function download(page, name) {
  const text = await page.$eval(`#downloads a[download="${name}"]`, async (a) => (await fetch(a.href)).text());
  return text;
}

test('replays headless in the page give the native headless pixels', async (t) => {
  const cases = [];
  for (const file of fs.readdirSync(examplesDir).filter((f) => f.endsWith('.mouse')).sort()) {
    const name = path.basename(file, '.mouse');
    for (const exact of [false, true])
      cases.push({name: `${name}${exact ? ' exact' : ''}`, script: path.join(examplesDir, file), replay: name, exact});
  }
  for (const seed of kRandomSeeds) {
    const script = path.join(work, `seed-${seed}.mouse`);
    execFileSync(randomSessions, ['--seed', String(seed), '--write', script], {stdio: 'ignore'});
    for (const exact of [false, true])
      cases.push({name: `seed ${seed}${exact ? ' exact' : ''}`, script, replay: `/work/seed-${seed}.mouse`, exact});
  }
  for (const c of cases) {
    await t.test(c.name, async () => {
      const want = nativeScreen(c.name.replace(/ /g, '-'), c.script, c.exact ? ['--exact'] : []);
      const page = await open(`${origin}/index.html?replay=${encodeURIComponent(c.replay)}&headless${c.exact ? '&exact' : ''}`);
      assert.equal(await ended(page), '0');
      assert.equal(await differences(page, want), 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

test('the page opened from a file replays an example with no server, and says it cannot fetch', async () => {
  const want = nativeScreen('file-petersen', path.join(examplesDir, 'petersen.mouse'));
  const page = await open(`file://${buildWeb}/index.html?replay=petersen&headless`);
  assert.equal(await ended(page), '0');
  assert.equal(await differences(page, want), 0);
  await page.close();
  // Anything else it would have to fetch, which a page from a file cannot.
  const other = await open(`file://${buildWeb}/index.html?replay=mine.mouse&headless`);
  assert.equal(await ended(other), '2');
  assert.match(await other.$eval('#message', (m) => m.textContent), /^rediruv: cannot read 'mine\.mouse': a page opened from a file cannot fetch/);
  await other.close();
});

test('a session file opened beside the canvas replays, with its shots offered', async () => {
  const script = path.join(work, 'local.mouse');
  fs.writeFileSync(script, `shot start.png\n${fs.readFileSync(path.join(examplesDir, 'triangle.mouse'), 'utf8')}`);
  const want = nativeScreen('local', script);
  const page = await open(`${origin}/index.html?headless`);
  assert.equal(await ended(page), '0');  // nothing to replay yet: the run ends at once
  const input = await page.$('#open');
  await input.uploadFile(script);
  await page.waitForFunction(() => performance.getEntriesByName('rediruv-run').length === 2);
  assert.equal(await ended(page), '0');
  assert.equal(await differences(page, want), 0);
  assert.deepEqual(await page.$$eval('#downloads a', (as) => as.map((a) => a.download)), ['start.png']);
  await page.close();
  // Opened while a live run waits for the mouse: that run ends, the file plays in the window's
  // way, at its own pace, and ends with its "Salir".
  const live = await open(`${origin}/index.html`);
  await live.waitForFunction(() => document.getElementById('screen').style.cursor !== '');
  await (await live.$('#open')).uploadFile(path.join(examplesDir, 'triangle.mouse'));
  assert.equal(await ended(live), '0');
  // The live run's main returned too: it ended in order, through its poll.
  assert.equal(await live.evaluate(() => performance.getEntriesByName('rediruv-run').length), 2);
  assert.deepEqual(live.errors, []);
  await live.close();
});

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

test('a live session recorded in the page replays natively to the page last screen', async (t) => {
  for (const dpr of [1, 1.5, 2]) {
    await t.test(`device-pixel ratio ${dpr}`, async () => {
      const page = await open(`${origin}/index.html?record`, dpr);
      await page.waitForFunction(() => document.getElementById('screen').style.cursor !== '');
      // Crisp: the canvas covers a whole number of device pixels per screen pixel.
      const device = await page.$eval('#screen', (c) => c.getBoundingClientRect().width * devicePixelRatio);
      assert.equal(device % 640, 0, `the canvas is ${device} device pixels wide`);
      const at = await placer(page);
      const click = clicker(page, at);
      await click(160, 425);  // Nodo
      for (const [x, y] of [[150, 100], [350, 200], [500, 120], [260, 290]]) await click(x, y);
      await click(160, 425);
      await click(237, 425);  // Arista
      await click(152, 102);
      await click(348, 198);
      await click(312, 425);  // Colorea
      await pause(300);
      // The canvas as presented while the page rests, before the end paints the last screen.
      await page.evaluate(() => {
        window.shownBefore = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
      });
      await click(537, 425);  // Salir
      assert.equal(await ended(page), '0');
      // "Salir" itself only pressed its own button (its frame reaches column 576).
      const changed = await page.evaluate(() => {
        const now = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
        const at = [];
        for (let i = 0; i < now.length; i += 4) {
          const x = (i / 4) % 640, y = Math.floor(i / 4 / 640);
          if (!(x >= 500 && x <= 576 && y >= 410 && y <= 440) && now[i] !== window.shownBefore[i]) at.push(`${x},${y}`);
        }
        return at;
      });
      assert.deepEqual(changed, []);
      const recording = path.join(work, `live-${dpr}.mouse`);
      const recorded = await download(page, 'session.mouse');
      fs.writeFileSync(recording, recorded);
      // Each press landed on the screen pixel aimed at.
      for (const [x, y] of [[160, 425], [150, 100], [260, 290], [348, 198], [537, 425]])
        assert.match(recorded, new RegExp(`^move ${x} ${y}$`, 'm'));
      assert.equal(await differences(page, nativeScreen(`live-${dpr}`, recording)), 0);
      await page.close();
    });
  }
});

test('a button held is released where the pointer leaves the canvas or the page the focus', async (t) => {
  const cases = [
    {name: 'leaving the canvas', away: async (page, at) => page.mouse.move(at(300, 200)[0], 5, {steps: 5}), released: 'move 300 0'},
    {name: 'losing the focus', away: async (page) => page.evaluate(() => window.dispatchEvent(new Event('blur'))), released: 'down'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html?record`);
      await page.waitForFunction(() => document.getElementById('screen').style.cursor !== '');
      const at = await placer(page);
      await page.mouse.move(...at(300, 200));
      await page.mouse.down();
      await pause(100);
      await c.away(page, at);
      await pause(100);
      await page.mouse.up();
      await pause(100);
      await page.mouse.move(...at(537, 425));  // Salir
      await page.mouse.down();
      await pause(60);
      await page.mouse.up();
      assert.equal(await ended(page), '0');
      const actions = (await download(page, 'session.mouse')).split('\n').filter((l) => /^(move|down|up)/.test(l));
      const up = actions.indexOf('up');
      assert.ok(up > 0 && actions.indexOf('down') < up);
      // Released there, before the pointer came back for "Salir".
      assert.equal(actions[up - 1], c.released);
      assert.equal(actions[up + 1], 'move 537 425');
      await page.close();
    });
  }
});

test('what cannot be run is said on the page, as text', async (t) => {
  fs.writeFileSync(path.join(work, 'bad.mouse'), 'move 10 10\njump 3\n');
  fs.writeFileSync(path.join(work, 'big.mouse'), Buffer.alloc(65 << 20, 'wait 1\n'));
  const cases = [
    {name: 'a script that is not there', query: 'replay=/work/none.mouse&headless', says: /^rediruv: cannot read '\/work\/none\.mouse': HTTP 404$/},
    {name: 'a bad script line', query: 'replay=/work/bad.mouse&headless', says: /^rediruv: bad\.mouse:2: /},
    {name: 'a script longer than the program reads', query: 'replay=/work/big.mouse&headless', says: /^rediruv: big\.mouse: longer than 64 MiB/},
    {name: 'a scale out of range', query: 'scale=9', says: /^rediruv: --scale must be 1 \.\.\. 8, not '9'/},
    {name: 'an unknown parameter', query: 'colour=red', says: /^rediruv: unknown option '--colour'/},
    {name: 'markup in the URL', query: 'replay=%3Cimg%20src%3Dx%3E', says: /^rediruv: cannot read '<img src=x>': HTTP 404$/},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html?${c.query}`);
      assert.equal(await ended(page), '2');
      assert.match(await page.$eval('#message', (m) => m.textContent), c.says);
      assert.equal(await page.$$eval('#message *', (e) => e.length), 0);
      await page.close();
    });
  }
});

// -- Graph files: DIMACS opens and saves in the page as natively; what the page has no library
// for says so.
const kGraphs = {
  // Laid out by Boost.Graph's force-directed layouts, in the page as natively.
  petersen: 'c Petersen\'s graph\np edge 10 15\n' +
    [[1, 2], [2, 3], [3, 4], [4, 5], [5, 1], [1, 6], [2, 7], [3, 8], [4, 9], [5, 10], [6, 8], [8, 10], [10, 7], [7, 9], [9, 6]]
      .map(([u, v]) => `e ${u} ${v}\n`).join(''),
  // Its own positions, one of them below the drawing area.
  placed: 'p edge 5 6\ne 1 2\ne 2 3\ne 3 4\ne 4 1\ne 1 5\ne 3 5\n' +
    [[1, 100, 80], [2, 400, 90], [3, 420, 300], [4, 90, 310], [5, 260, 470]].map(([v, x, y]) => `c rediruv position ${v} ${x} ${y}\n`).join(''),
  // Denser: crossings the layouts step vertices aside from.
  dense: 'p edge 12 0\n' + Array.from({length: 12}, (_, u) => [(u + 1) % 12, (u + 5) % 12].map((v) => `e ${u + 1} ${v + 1}\n`).join('')).join(''),
};
const kColour = 'click 312 425\nwait 4000\n';  // "Colorea", and the colouring's time

function writeGraphFiles() {
  for (const [name, text] of Object.entries(kGraphs)) fs.writeFileSync(path.join(work, `${name}.col`), text);
  fs.writeFileSync(path.join(work, 'colour.mouse'), kColour);
}

// The native headless run with these options' last screen, as a data URL.
function nativeRun(name, args) {
  const png = path.join(work, `${name}.png`);
  execFileSync(rediruv, ['--headless', ...args, '--screenshot', png], {cwd: work});
  return `data:image/png;base64,${fs.readFileSync(png).toString('base64')}`;
}

test('a DIMACS graph opened in the page gives the native headless pixels', async (t) => {
  writeGraphFiles();
  const cases = [];
  for (const graph of Object.keys(kGraphs)) {
    cases.push({name: `${graph} drawn`, graph, args: [], query: ''});
    cases.push({name: `${graph} coloured`, graph, args: ['--replay', 'colour.mouse'], query: '&replay=/work/colour.mouse'});
    cases.push({name: `${graph} coloured exact`, graph, args: ['--replay', 'colour.mouse', '--exact'], query: '&replay=/work/colour.mouse&exact'});
  }
  for (const c of cases) {
    await t.test(c.name, async () => {
      const want = nativeRun(`open-${c.name.replace(/ /g, '-')}`, ['--open', `${c.graph}.col`, ...c.args]);
      const page = await open(`${origin}/index.html?open=/work/${c.graph}.col${c.query}&headless`);
      assert.equal(await ended(page), '0');
      assert.equal(await differences(page, want), 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
  await t.test('opened by "Open a graph file" beside the canvas, the URL\'s replay after it', async () => {
    const want = nativeRun('open-local', ['--open', 'petersen.col', '--replay', 'colour.mouse']);
    const page = await open(`${origin}/index.html?replay=/work/colour.mouse&headless`);
    assert.equal(await ended(page), '0');
    await (await page.$('#open-graph')).uploadFile(path.join(work, 'petersen.col'));
    await page.waitForFunction(() => performance.getEntriesByName('rediruv-run').length === 2);
    assert.equal(await ended(page), '0');
    assert.equal(await differences(page, want), 0);
    // The graph file is no output of the run: only what it was asked to write is offered.
    assert.deepEqual(await page.$$eval('#downloads a', (as) => as.map((a) => a.download)), []);
    await page.close();
  });
});

test('the drawing saved in the page is the native --save file, byte for byte', async (t) => {
  writeGraphFiles();
  const opened = ['--open', 'petersen.col', '--replay', 'colour.mouse'];
  const cases = [
    {name: 'DIMACS of an opened graph, coloured', query: 'open=/work/petersen.col&replay=/work/colour.mouse&save=p.col', file: 'p.col', args: opened},
    {name: 'GraphML of an opened graph, coloured', query: 'open=/work/petersen.col&replay=/work/colour.mouse&save=p.graphml', file: 'p.graphml', args: opened},
    {name: 'DIMACS of a drawing by hand', query: 'replay=sudamerica&save=s.dimacs', file: 's.dimacs', args: ['--replay', path.join(examplesDir, 'sudamerica.mouse')]},
    {name: 'no name: drawing.col', query: 'open=/work/placed.col&save', file: 'drawing.col', args: ['--open', 'placed.col']},
    {name: 'no extension: DIMACS', query: 'open=/work/dense.col&save=mine', file: 'mine.col', args: ['--open', 'dense.col']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const saved = path.join(work, `native-${c.file}`);
      execFileSync(rediruv, ['--headless', ...c.args, '--save', saved], {cwd: work});
      const page = await open(`${origin}/index.html?${c.query}&headless`);
      assert.equal(await ended(page), '0');
      assert.deepEqual(await page.$$eval('#downloads a', (as) => as.map((a) => a.download)), [c.file]);
      assert.equal(await download(page, c.file), fs.readFileSync(saved, 'utf8'));
      await page.close();
    });
  }
});

test('"Save the drawing" ends a live run in order and offers what --save writes natively for its recording', async () => {
  const page = await open(`${origin}/index.html?record`);
  await page.waitForFunction(() => document.getElementById('screen').style.cursor !== '');
  assert.equal(await page.$eval('#save', (b) => b.hidden), false);
  const at = await placer(page);
  const click = clicker(page, at);
  await click(160, 425);  // Nodo
  for (const [x, y] of [[150, 100], [350, 200], [500, 120]]) await click(x, y);
  await click(160, 425);
  await click(237, 425);  // Arista
  await click(152, 102);
  await click(348, 198);
  await click(312, 425);  // Colorea
  await pause(300);
  await page.click('#save');
  assert.equal(await ended(page), '0');
  assert.equal(await page.$eval('#save', (b) => b.hidden), true);
  assert.deepEqual(await page.$$eval('#downloads a', (as) => as.map((a) => a.download)).then((n) => n.sort()), ['drawing.col', 'session.mouse']);
  const recording = path.join(work, 'saved-live.mouse');
  fs.writeFileSync(recording, await download(page, 'session.mouse'));
  const saved = path.join(work, 'saved-live.col');
  execFileSync(rediruv, ['--headless', '--replay', recording, '--save', saved]);
  const drawing = await download(page, 'drawing.col');
  assert.equal(drawing, fs.readFileSync(saved, 'utf8'));
  assert.match(drawing, /^p edge 3 1$/m);
  assert.match(drawing, /^c rediruv colour 3 /m);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('graph files the page cannot read or write are said on the page, as the program\'s one line', async (t) => {
  writeGraphFiles();
  fs.writeFileSync(path.join(work, 'g.dot'), 'graph { a -- b; b -- c }\n');
  fs.writeFileSync(path.join(work, 'g.graphml'), '<?xml version="1.0"?>\n<graphml><graph edgedefault="undirected"><node id="a"/></graph></graphml>\n');
  fs.writeFileSync(path.join(work, 'bad.col'), 'p edge 3 1\ne 1 7\n');
  const cases = [
    {name: 'DOT by the URL', query: 'open=/work/g.dot&headless', says: /^rediruv: g\.dot: DOT files cannot be read in the page; DIMACS files can$/},
    {name: 'DOT beside the canvas', upload: 'g.dot', says: /^rediruv: g\.dot: DOT files cannot be read in the page; DIMACS files can$/},
    {name: 'GraphML by the URL', query: 'open=/work/g.graphml&headless', says: /^rediruv: g\.graphml: GraphML files cannot be read in the page; DIMACS files can$/},
    {name: 'DOT saved', query: 'open=/work/petersen.col&save=g.dot&headless', says: /^rediruv: cannot write \/out\/g\.dot: DOT files cannot be written in the page; DIMACS and GraphML files can$/},
    {name: 'a bad DIMACS line', query: 'open=/work/bad.col&headless', says: /^rediruv: bad\.col:2: /},
    {name: 'a graph file that is not there', query: 'open=/work/none.col&headless', says: /^rediruv: cannot read '\/work\/none\.col': HTTP 404$/},
    {name: 'an unknown extension to save', query: 'save=g.txt&headless', says: /^rediruv: --save '\/out\/g\.txt': the name must end in /},
    {name: 'two graph files', query: 'open=/work/petersen.col&open=/work/dense.col&headless', says: /^rediruv: --open given twice/},
    {name: 'two names to save', query: 'save=a.col&save=b.col&headless', says: /^rediruv: --save given twice/},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html?${c.query || 'headless'}`);
      if (c.upload) {
        assert.equal(await ended(page), '0');
        await (await page.$('#open-graph')).uploadFile(path.join(work, c.upload));
        await page.waitForFunction(() => performance.getEntriesByName('rediruv-run').length === 2);
      }
      assert.equal(await ended(page), '2');
      assert.match(await page.$eval('#message', (m) => m.textContent), c.says);
      assert.equal(await page.$$eval('#downloads a', (as) => as.length), 0);
      await page.close();
    });
  }
  await t.test('a page from a file cannot fetch a graph file, and names the control that opens one', async () => {
    const page = await open(`file://${buildWeb}/index.html?open=g.col&headless`);
    assert.equal(await ended(page), '2');
    assert.match(await page.$eval('#message', (m) => m.textContent), /^rediruv: cannot read 'g\.col': a page opened from a file cannot fetch \(use "Open a graph file"\)$/);
    await page.close();
  });
});
