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
const os = require('node:os');
const path = require('node:path');
const {launch, ended, differences, download} = require('./helpers.js');

const [buildWeb, rediruv, randomSessions, examplesDir] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rediruv-web-'));
const kRandomSeeds = [1, 2, 3, 5, 8, 13];

let session, origin;

before(async () => {
  session = await launch(buildWeb, work);
  origin = session.origin;
});

after(async () => {
  if (session) await session.stop();
  fs.rmSync(work, {recursive: true, force: true});
});

const open = (url, dpr) => session.open(url, dpr);

// The native headless run's last screen, as a data URL (which no page's origin taints).
function nativeScreen(name, script, options = []) {
  const png = path.join(work, `${name}.png`);
  execFileSync(rediruv, ['--headless', '--replay', script, '--screenshot', png, ...options], {cwd: work});
  return `data:image/png;base64,${fs.readFileSync(png).toString('base64')}`;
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

// -- Graph files: DIMACS opens and saves in the page as natively (the other formats: graphs_test.js).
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

test('graph files that cannot be read or written are said on the page, as the program\'s one line', async (t) => {
  writeGraphFiles();
  fs.writeFileSync(path.join(work, 'bad.col'), 'p edge 3 1\ne 1 7\n');
  const cases = [
    {name: 'a bad DIMACS line', query: 'open=/work/bad.col&headless', says: /^rediruv: bad\.col:2: /},
    {name: 'a graph file that is not there', query: 'open=/work/none.col&headless', says: /^rediruv: cannot read '\/work\/none\.col': HTTP 404$/},
    {name: 'an unknown extension to save', query: 'save=g.txt&headless', says: /^rediruv: --save '\/out\/g\.txt': the name must end in /},
    {name: 'two graph files', query: 'open=/work/petersen.col&open=/work/dense.col&headless', says: /^rediruv: --open given twice/},
    {name: 'two names to save', query: 'save=a.col&save=b.col&headless', says: /^rediruv: --save given twice/},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html?${c.query}`);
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
