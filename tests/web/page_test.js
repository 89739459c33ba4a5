// SPDX-License-Identifier: MIT
// The page in Debian's Chromium: replays headless in the page give the native headless
// pixels, a live session recorded in the page replays natively to the page's last screen, the
// canvas fits every screen, nothing drawn is lost to a control beside it, and what goes wrong
// is said on the page.
// Usage: node page_test.js BUILD_WEB NATIVE_REDIRUV RANDOM_SESSIONS EXAMPLES_DIR
'use strict';
const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {launch, ended, differences, download, live, placer, pause, clicker} = require('./helpers.js');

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

const open = (url, viewport) => session.open(url, viewport);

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
  // way, at its own pace, and ends with the "Salir" added to it.
  const ending = path.join(work, 'triangle-salir.mouse');
  fs.writeFileSync(ending, `${fs.readFileSync(path.join(examplesDir, 'triangle.mouse'), 'utf8')}click 537 425\n`);
  const live = await open(`${origin}/index.html`);
  await live.waitForFunction(() => document.getElementById('screen').style.cursor !== '');
  await (await live.$('#open')).uploadFile(ending);
  assert.equal(await ended(live), '0');
  // The live run's main returned too: it ended in order, through its poll.
  assert.equal(await live.evaluate(() => performance.getEntriesByName('rediruv-run').length), 2);
  assert.deepEqual(live.errors, []);
  await live.close();
});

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

test('what cannot be run is said on the page, as text, and the command line\'s own lines too', async (t) => {
  fs.writeFileSync(path.join(work, 'bad.mouse'), 'move 10 10\njump 3\n');
  const native = (option) => execFileSync(rediruv, [option], {encoding: 'utf8'}).replace(/\n$/, '');
  fs.writeFileSync(path.join(work, 'big.mouse'), Buffer.alloc(65 << 20, 'wait 1\n'));
  const cases = [
    {name: 'a script that is not there', query: 'replay=/work/none.mouse&headless', says: /^rediruv: cannot read '\/work\/none\.mouse': HTTP 404$/},
    {name: 'a bad script line', query: 'replay=/work/bad.mouse&headless', says: /^rediruv: bad\.mouse:2: /},
    {name: 'a script longer than the program reads', query: 'replay=/work/big.mouse&headless', says: /^rediruv: big\.mouse: longer than 64 MiB/},
    {name: 'a scale out of range', query: 'scale=9', says: /^rediruv: --scale must be 1 \.\.\. 8, not '9'/},
    {name: 'an unknown parameter', query: 'colour=red', says: /^rediruv: unknown option '--colour'/},
    {name: 'markup in the URL', query: 'replay=%3Cimg%20src%3Dx%3E', says: /^rediruv: cannot read '<img src=x>': HTTP 404$/},
    {name: 'a name that is no example', query: 'replay=nosuch&headless', says: /^rediruv: no such example 'nosuch' \(the examples: cycle7, draw, k16, petersen, sudamerica, triangle, wheel\)$/},
    {name: 'a data: URL named as such', query: `open=${encodeURIComponent('data:text/html,<script>alert(1)</script>')}&headless`, says: /^rediruv: the data: URL: no graph in it$/},
    {name: 'a flag with a value it does not take', query: 'exact=maybe', says: /^rediruv: exact takes no value, or 1, true or yes, not 'maybe'$/},
    {name: 'help: every option as a parameter', query: 'help', status: '0', says: new RegExp(`^usage: index\\.html\\?${
      [...native('--help').matchAll(/--([a-z]+)/g)].map(([, name]) => `(?=[^]*\\n  (?:[a-z]+, )?${name}\\b)`).join('')}`)},
    {name: 'version', query: 'version=1', status: '0', says: new RegExp(`^${native('--version').replace(/[.]/g, '\\.')}$`)},
    {name: 'flags spelled 1, true, yes', query: 'replay=triangle&headless=yes&exact=1', status: '0', says: /^$/},
    {name: 'help spelled TRUE', query: 'help=TRUE', status: '0', says: /^usage: index\.html\?/},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html?${c.query}`);
      assert.equal(await ended(page), c.status || '2');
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

test('the trace written in the page is the native --trace file, byte for byte', async (t) => {
  const cases = [
    {name: 'a drawing by hand', query: 'replay=sudamerica&trace', file: 'trace.jsonl', args: ['--replay', path.join(examplesDir, 'sudamerica.mouse')]},
    {name: 'with the exact search', query: 'replay=petersen&exact&trace=p.jsonl', file: 'p.jsonl', args: ['--replay', path.join(examplesDir, 'petersen.mouse'), '--exact']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const traced = path.join(work, `native-${c.file}`);
      execFileSync(rediruv, ['--headless', ...c.args, '--trace', traced], {cwd: work});
      const page = await open(`${origin}/index.html?${c.query}&headless`);
      assert.equal(await ended(page), '0');
      assert.deepEqual(await page.$$eval('#downloads a', (as) => as.map((a) => a.download)), [c.file]);
      assert.equal(await download(page, c.file), fs.readFileSync(traced, 'utf8'));
      await page.close();
    });
  }
});

// The state line, as the page reads it from the screen.
const state = (page) => page.$eval('#state', (p) => p.textContent);

test('"Save the drawing" offers what --save writes natively as the drawing stands, and the run goes on; the state line follows', async () => {
  const page = await open(`${origin}/index.html?record`);
  await live(page);
  const at = await placer(page);
  const click = clicker(page, at);
  assert.match(await state(page), /^Ready: /);
  await click(160, 425);  // Nodo
  assert.match(await state(page), /^Placing vertices: /);
  for (const [x, y] of [[150, 100], [350, 200], [500, 120]]) await click(x, y);
  await click(160, 425);
  await click(237, 425);  // Arista
  assert.match(await state(page), /^Drawing one edge: /);
  await click(152, 102);
  await click(348, 198);
  assert.match(await state(page), /^Ready: /);
  await click(312, 425);  // Colorea
  await pause(300);
  assert.match(await state(page), /^Locked after "Colorea": /);
  await page.click('#save');
  await page.waitForSelector('#saved');
  const saved = await page.$eval('#saved', async (a) => [a.download, await (await fetch(a.href)).text()]);
  // The run goes on: still live, still locked.
  assert.equal(await page.$eval('#screen', (c) => c.hasAttribute('data-status')), false);
  assert.equal(await page.$eval('#save', (b) => b.hidden), false);
  assert.match(await page.$eval('#message', (m) => m.textContent), /^Saved drawing\.col as it stands; the run goes on/);
  // "Save the screen" beside it: the screen as the page's --screenshot encodes it, 640 x 480, the
  // canvas pixel for pixel.
  assert.equal(await page.$eval('#screenshot', (b) => b.hidden), false);
  await page.click('#screenshot');
  await page.waitForSelector('#shot');
  const shot = await page.$eval('#shot', async (a) => {
    const picture = await createImageBitmap(await (await fetch(a.href)).blob());
    const drawn = document.createElement('canvas');
    drawn.width = picture.width;
    drawn.height = picture.height;
    drawn.getContext('2d').drawImage(picture, 0, 0);
    const got = drawn.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
    const shown = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let wrong = 0;
    for (let i = 0; i < shown.length; i++) wrong += got[i] !== shown[i];
    return {name: a.download, width: picture.width, height: picture.height, wrong};
  });
  assert.deepEqual(shot, {name: 'screen.png', width: 640, height: 480, wrong: 0});
  await click(537, 425);  // Salir
  assert.equal(await ended(page), '0');
  assert.match(await state(page), /^The run has ended \(status 0\): "Start again" starts a new one\.$/);
  assert.equal(await page.$eval('#save', (b) => b.hidden), true);
  assert.equal(await page.$eval('#screenshot', (b) => b.hidden), true);
  assert.deepEqual(await page.$$eval('#downloads a:not(#saved):not(#shot)', (as) => as.map((a) => a.download)).then((n) => n.sort()), ['drawing.col', 'session.mouse']);
  const recording = path.join(work, 'saved-live.mouse');
  fs.writeFileSync(recording, await download(page, 'session.mouse'));
  const native = path.join(work, 'saved-live.col');
  execFileSync(rediruv, ['--headless', '--replay', recording, '--save', native]);
  const drawing = await download(page, 'drawing.col');
  assert.equal(drawing, fs.readFileSync(native, 'utf8'));
  assert.deepEqual(saved, ['drawing.col', drawing]);  // nothing changed after it was saved
  assert.match(drawing, /^p edge 3 1$/m);
  assert.match(drawing, /^c rediruv colour 3 /m);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// -- Every screen: the canvas inside the visible window, filling its share, a click landing
// on the screen pixel under it at every scale.
test('the canvas fits every screen and maps a click exactly', async (t) => {
  const phone = {isMobile: true, hasTouch: true};
  const cases = [
    {name: 'portrait phone', view: {width: 390, height: 844, deviceScaleFactor: 3, ...phone}, turn: true},
    {name: 'landscape phone', view: {width: 844, height: 390, deviceScaleFactor: 3, ...phone}},
    {name: 'tablet', view: {width: 820, height: 1180, deviceScaleFactor: 2, ...phone}},
    {name: '1366 x 768', view: {width: 1366, height: 768, deviceScaleFactor: 1}},
    {name: '1920 x 955', view: {width: 1920, height: 955, deviceScaleFactor: 1}},
    {name: 'laptop at 1.25', view: {width: 1536, height: 730, deviceScaleFactor: 1.25}},
    {name: 'laptop at 1.5', view: {width: 1280, height: 720, deviceScaleFactor: 1.5}},
    {name: 'a window twice the screen at 1', view: {width: 1400, height: 1100, deviceScaleFactor: 1}},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html?record`, c.view);
      await live(page);
      const g = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        const top = document.getElementById('stage').getBoundingClientRect().top;
        return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height, stage: top,
          vw: visualViewport.width, vh: visualViewport.height, page: document.documentElement.scrollWidth,
          turn: !document.getElementById('turn').hidden};
      });
      const dpr = c.view.deviceScaleFactor;
      const e = 1e-6;
      assert.ok(g.left >= 0 && g.top >= 0 && g.right <= g.vw + e && g.bottom <= g.vh + e, `the canvas at ${JSON.stringify(g)}`);
      assert.ok(g.page <= g.vw, `the page is ${g.page} wide`);
      // At least three fifths of the window's limiting side, the bar counted in the window.
      assert.ok(Math.max(g.width / g.vw, g.height / g.vh) >= 0.6, `the canvas is ${g.width} x ${g.height}`);
      const fit = Math.min((g.vw * dpr) / 640, ((g.vh - g.stage) * dpr) / 480);
      // Layout keeps positions in 64ths of a CSS pixel: whole device pixels to within one.
      const whole = (v) => Math.abs(v * dpr - Math.round(v * dpr)) <= dpr / 64 + 1e-6;
      if (fit >= 2) {
        assert.equal(Math.round(g.width * dpr) % 640, 0, `a fit of ${fit} at ${g.width * dpr} device pixels`);
        assert.ok(whole(g.left) && whole(g.top), `the canvas at ${g.left}, ${g.top}`);
      }
      // Below 2 the screen fills the window, but for the few device pixels that end it where the
      // layout's 64ths of a CSS pixel hold a device pixel exactly.
      else assert.ok(Math.min(g.vw - g.width, g.vh - g.bottom) * dpr < 64, 'below 2 the screen fills the window');
      assert.equal(g.turn, !!c.turn);
      // Clicks near the edges of their screen pixels, by touch where there is touch.
      const rect = await page.$eval('#screen', (s) => {
        const b = s.getBoundingClientRect();
        return {x: b.left, y: b.top, w: b.width, h: b.height};
      });
      // Touch points come in whole CSS pixels: there the pixel is the one under that point.
      const where = (x, y, fx, fy) => [rect.x + ((x + fx) * rect.w) / 640, rect.y + ((y + fy) * rect.h) / 480]
        .map((v) => (c.view.hasTouch ? Math.round(v) : v));
      const pixel = ([x, y]) => [Math.floor(((x - rect.x) * 640) / rect.w), Math.floor(((y - rect.y) * 480) / rect.h)];
      const press = async ([x, y]) => {
        if (c.view.hasTouch) {
          await page.touchscreen.touchStart(x, y);
          await pause(60);
          await page.touchscreen.touchEnd();
        } else {
          await page.mouse.move(x, y);
          await page.mouse.down();
          await pause(60);
          await page.mouse.up();
        }
        await pause(350);
      };
      const vertices = [where(151, 103, 0.1, 0.9), where(413, 247, 0.9, 0.1)];
      await press(where(160, 425, 0.5, 0.5));  // Nodo
      for (const v of vertices) await press(v);
      await press(where(160, 425, 0.5, 0.5));
      await press(where(537, 425, 0.5, 0.5));  // Salir
      assert.equal(await ended(page), '0');
      const recorded = await download(page, 'session.mouse');
      for (const [x, y] of vertices.map(pixel)) assert.match(recorded, new RegExp(`^move ${x} ${y}$`, 'm'));
      if (!c.view.hasTouch) assert.match(recorded, /^move 151 103$/m);
      assert.match(await download(page, 'drawing.col'), /^p edge 2 0$/m);
      await page.close();
    });
  }
  await t.test('a scale asked for that does not fit is said', async () => {
    const page = await open(`${origin}/index.html?scale=8`);
    await live(page);
    assert.match(await page.$eval('#message', (m) => m.textContent), /^rediruv: --scale 8 does not fit the window's 1400 x \d+ below the bar; using 2\.00$/);
    assert.equal(await page.$eval('#screen', (s) => s.getBoundingClientRect().width), 1280);
    await page.close();
  });
});

// -- Nothing lost: a live run with a drawing ends in order before another takes its place, and
// a file refused leaves it running.
function writeNothingLostFiles() {
  writeGraphFiles();
  fs.writeFileSync(path.join(work, 'bad.col'), 'p edge 3 1\ne 1 7\n');
}

async function drawTwo(page) {
  const click = clicker(page, await placer(page));
  await click(160, 425);  // Nodo
  await click(150, 100);
  await click(350, 200);
  await click(160, 425);
  return click;
}

test('a file chosen while a live run has a drawing ends that run in order and offers its files', async () => {
  writeNothingLostFiles();
  const page = await open(`${origin}/index.html?record`);
  await live(page);
  await drawTwo(page);
  await (await page.$('#open-graph')).uploadFile(path.join(work, 'petersen.col'));
  await page.waitForFunction(() => document.querySelectorAll('#earlier a').length === 2);
  const files = await page.$$eval('#earlier a', (as) => Promise.all(as.map(async (a) => [a.download, await (await fetch(a.href)).text()])));
  const earlier = Object.fromEntries(files);
  assert.deepEqual(Object.keys(earlier).sort(), ['drawing.col', 'session.mouse']);
  // The recording ended in order: natively it makes the same drawing.
  const recording = path.join(work, 'replaced.mouse');
  fs.writeFileSync(recording, earlier['session.mouse']);
  const native = path.join(work, 'replaced.col');
  execFileSync(rediruv, ['--headless', '--replay', recording, '--save', native]);
  assert.equal(earlier['drawing.col'], fs.readFileSync(native, 'utf8'));
  assert.match(earlier['drawing.col'], /^p edge 2 0$/m);
  // The graph's run is the one shown, live.
  await live(page);
  const want = nativeRun('replaced-petersen', ['--open', 'petersen.col']);
  await page.waitForFunction(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = 640;
    c.height = 480;
    c.getContext('2d').drawImage(image, 0, 0);
    const a = c.getContext('2d').getImageData(0, 0, 640, 480).data;
    const b = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    return a.every((v, i) => v === b[i]);
  }, {timeout: 10000}, want);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a file refused leaves the screen and the live run as they were; closing asks first', async () => {
  writeNothingLostFiles();
  const page = await open(`${origin}/index.html?record`);
  await live(page);
  const click = await drawTwo(page);
  const before = await page.evaluate(() => {
    window.before = document.getElementById('screen').toDataURL();
    return window.before;
  });
  await (await page.$('#open-graph')).uploadFile(path.join(work, 'bad.col'));
  await page.waitForFunction(() => performance.getEntriesByName('rediruv-run').length === 1);
  assert.match(await page.$eval('#message', (m) => m.textContent), /^rediruv: bad\.col:2: /);
  assert.equal(await differences(page, before), 0);
  assert.equal(await page.$eval('#screen', (c) => c.hasAttribute('data-status')), false);
  // The browser asks before a reload or a close throws the drawing away.
  const asked = new Promise((resolve) => page.once('dialog', async (d) => {
    resolve(d.type());
    await d.dismiss();
  }));
  await page.close({runBeforeUnload: true});
  assert.equal(await asked, 'beforeunload');
  // The same run goes on: a third vertex, then "Salir".
  await click(160, 425);
  await click(500, 120);
  await click(160, 425);
  await click(537, 425);
  assert.equal(await ended(page), '0');
  assert.match(await download(page, 'drawing.col'), /^p edge 3 0$/m);
  assert.match(await download(page, 'session.mouse'), /^move 500 120$/m);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// -- A drawing as a link: copied from a live run, opened from a server and from a folder, it
// shows what the native --open of the same DIMACS shows.
test('a link to the drawing opens the same screen as the native --open of its DIMACS', async () => {
  const page = await open(`${origin}/index.html`);
  await live(page);
  const click = await drawTwo(page);
  await click(237, 425);  // Arista
  await click(152, 102);
  await click(348, 198);
  await page.click('#link');
  await page.waitForSelector('#shared');
  const link = await page.$eval('#shared', (a) => a.href);
  assert.match(await page.$eval('#message', (m) => m.textContent), /^The link holds 2 vertices, 1 edges \(\d+ of the 16000 characters a drawing may take\)/);
  const fragment = new URL(link).hash;
  assert.match(fragment, /^#drawn=[A-Za-z0-9_-]+$/);
  // Deflated, then the CRC-32 of the deflated bytes, big-endian.
  const bytes = Buffer.from(fragment.slice('#drawn='.length), 'base64url');
  const packed = bytes.subarray(0, bytes.length - 4);
  assert.equal(bytes.readUInt32BE(bytes.length - 4), zlib.crc32(packed));
  const dimacs = zlib.inflateRawSync(packed).toString('utf8');
  assert.match(dimacs, /^c rediruv position 2 350 200$/m);
  fs.writeFileSync(path.join(work, 'link.col'), dimacs);
  const want = nativeRun('link', ['--open', 'link.col']);
  await page.close();
  for (const base of [`${origin}/index.html`, `file://${buildWeb}/index.html`]) {
    const opened = await open(`${base}?headless${fragment}`);
    assert.equal(await ended(opened), '0');
    assert.equal(await differences(opened, want), 0);
    await opened.close();
  }
});

// -- The keyboard and assistive technology.
test('the controls are buttons in Tab order with a visible focus, and axe-core finds nothing serious', async () => {
  const axe = require('axe-core');
  const page = await open(`${origin}/index.html?record`);
  await live(page);
  // Drawing and opening a graph first; then the screen and its seven buttons.
  const expected = ['button#open-graph-button', 'button#search-button', 'button#save', 'select#save-format', 'button#screenshot', 'button#link',
    'button#fullscreen', 'button#open-button', 'canvas#screen',
    ...['Nodo', 'Arista', 'Colorea', 'Refresh', 'INF', 'Borrar', 'Salir'].map((k) => `button#${k}`)].map((e) => `${e} solid`);
  const order = [];
  for (let i = 0; i < expected.length; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => {
      const e = document.activeElement;
      return `${e.tagName.toLowerCase()}#${e.id || e.querySelector('span').textContent} ${getComputedStyle(e).outlineStyle}`;
    }));
  }
  assert.deepEqual(order, expected);
  const serious = async () => {
    await page.evaluate(axe.source);
    const found = await page.evaluate(async () => (await window.axe.run()).violations);
    return found.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => `${v.id}: ${v.help}`);
  };
  assert.deepEqual(await serious(), []);
  // Ended, with a message and the files offered.
  await page.evaluate(() => document.getElementById('save').click());
  await clicker(page, await placer(page))(537, 425);
  assert.equal(await ended(page), '0');
  assert.deepEqual(await serious(), []);
  await page.close();
});

test('graph files that cannot be read or written are said on the page, as the program\'s one line', async (t) => {
  writeGraphFiles();
  fs.writeFileSync(path.join(work, 'bad.col'), 'p edge 3 1\ne 1 7\n');
  const cases = [
    {name: 'a bad file beside the canvas', upload: 'bad.col', says: /^rediruv: bad\.col:2: /},
    {name: 'a bad DIMACS line', query: 'open=/work/bad.col&headless', says: /^rediruv: bad\.col:2: /},
    {name: 'a graph file that is not there', query: 'open=/work/none.col&headless', says: /^rediruv: cannot read '\/work\/none\.col': HTTP 404$/},
    {name: 'an unknown extension to save', query: 'save=g.txt&headless', says: /^rediruv: --save 'g\.txt': the name must end in /},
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
      // A file refused beside the canvas leaves the run before it as it was.
      assert.equal(await ended(page), c.upload ? '0' : '2');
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

// -- Without a mouse: the keyboard on the focused canvas and the page's own buttons send what
// the mouse sends, so their recordings replay natively to the page's last screen.
test('the keyboard and the page buttons draw and colour, recorded as the mouse is', async (t) => {
  const kSteps = {x: ['ArrowLeft', 'ArrowRight'], y: ['ArrowUp', 'ArrowDown']};
  // The pointer from where it stands to (x, y): Shift and an arrow ten pixels, an arrow one.
  const keyboard = async (page) => {
    const go = async (x, y) => {
      const at = await page.evaluate(() => rediruvPage.pointer());
      for (const [axis, to] of [['x', x], ['y', y]]) {
        const key = kSteps[axis][to < at[axis] ? 0 : 1];
        const distance = Math.abs(to - at[axis]);
        await page.keyboard.down('Shift');
        for (let i = 0; i < Math.floor(distance / 10); ++i) await page.keyboard.press(key);
        await page.keyboard.up('Shift');
        for (let i = 0; i < distance % 10; ++i) await page.keyboard.press(key);
      }
    };
    return async (x, y, key = 'Space') => {
      await go(x, y);
      await page.keyboard.down(key);
      await pause(60);
      await page.keyboard.up(key);
      await pause(350);
    };
  };
  const button = (page) => async (label) => {
    await page.$$eval('#keys button', (keys, l) => keys.find((k) => k.querySelector('span').textContent === l).click(), label);
    await pause(350);
  };
  const cases = [
    {name: 'the keyboard alone', draw: async (page) => {
      const press = await keyboard(page);
      await press(162, 425);  // Nodo
      await press(150, 100);
      await press(350, 200, 'Enter');
      await press(162, 425);
      await press(237, 425);  // Arista
      await press(152, 102);
      await press(348, 198);
      await press(312, 425);  // Colorea
      return () => press(537, 425);  // Salir
    }},
    {name: 'the page buttons, the keyboard between', draw: async (page) => {
      const press = await keyboard(page), key = button(page);
      await key('Nodo');
      await press(150, 100);
      await press(350, 200);
      await key('Nodo');
      await key('Arista');
      await press(152, 102);
      await press(348, 198);
      await key('Colorea');
      return () => key('Salir');
    }},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html?record`);
      await live(page);
      await page.focus('#screen');
      const salir = await c.draw(page);
      await pause(300);
      // The state line tells what the canvas shows.
      assert.match(await state(page), /^Locked after "Colorea": .* The drawing: 2 vertices, 1 segment, 2 colours used\.$/);
      await salir();
      assert.equal(await ended(page), '0');
      const recording = path.join(work, `hand-${c.name.replace(/\W+/g, '-')}.mouse`);
      fs.writeFileSync(recording, await download(page, 'session.mouse'));
      assert.match(await download(page, 'drawing.col'), /^p edge 2 1$/m);
      assert.equal(await differences(page, nativeScreen(path.basename(recording, '.mouse'), recording)), 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
  await t.test('a page button is at least 44 CSS pixels each way on a phone and presses its box', async () => {
    const page = await open(`${origin}/index.html?record`, {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await live(page);
    const sizes = await page.$$eval('#keys button', (keys) => keys.map((k) => [k.offsetWidth, k.offsetHeight]));
    assert.equal(sizes.length, 7);
    for (const [w, h] of sizes) assert.ok(w >= 44 && h >= 44, `a page button of ${w} x ${h}`);
    await page.tap('#keys button:first-child');  // Nodo, tapped
    await pause(350);
    assert.match(await state(page), /^Placing vertices: .* 0 vertices, 0 segments\.$/);
    await page.close();
  });
});

// -- Zoomed in, the screen keeps its size and the controls move beside or under it; wherever
// the bar leaves the stage, the picture lies where the taps are mapped, to the device pixel.
test('zoom keeps the screen\'s size, and the picture is where the taps go at every bar height', async (t) => {
  const geometry = (page) => page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {width: r.width * devicePixelRatio, bottom: r.bottom, vh: visualViewport.height, right: r.right, vw: visualViewport.width,
      barBeside: document.getElementById('bar').parentNode.id === 'side'};
  });
  await t.test('a 1366 x 768 laptop at 100, 150, 300 and 500 %', async () => {
    let unzoomed = 0;
    for (const zoom of [1, 1.5, 3, 5]) {
      const page = await open(`${origin}/index.html`, {width: Math.round(1366 / zoom), height: Math.round(768 / zoom), deviceScaleFactor: zoom});
      await live(page);
      const g = await geometry(page);
      if (zoom === 1) unzoomed = g.width;
      assert.ok(g.width >= unzoomed - 2, `at ${zoom * 100} % the screen is ${g.width} device pixels wide, unzoomed ${unzoomed}`);
      assert.ok(g.bottom <= g.vh + 1e-6 && g.right <= g.vw + 1e-6, `at ${zoom * 100} % the screen leaves the window`);
      // A window short for its width: the bar above would take the screen's height.
      assert.ok(g.barBeside, `at ${zoom * 100} % the bar is above the screen`);
      await page.close();
    }
  });
  await t.test('a control focused keeps the focus when a zoom moves the bar', async () => {
    const page = await open(`${origin}/index.html`);
    await live(page);
    await page.focus('#save');
    assert.equal((await geometry(page)).barBeside, false);
    await page.setViewport({width: 455, height: 256, deviceScaleFactor: 3});
    await page.waitForFunction(() => document.getElementById('bar').parentNode.id === 'side');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'save');
    await page.close();
  });
  // Each device pixel along a column and a row through the screen's edges and buttons: its
  // colour in the page's picture is the screen pixel a tap there is mapped to.
  const phone = {isMobile: true, hasTouch: true};
  const cases = [
    {name: '1400 x 1100, a bar of 63.19', view: {width: 1400, height: 1100, deviceScaleFactor: 1}, bar: 63.19},
    {name: '1400 x 1100 at 1.25, a bar of 33.59', view: {width: 1400, height: 1100, deviceScaleFactor: 1.25}, bar: 33.59},
    {name: '1400 x 1100 at 1.5, a bar of 63.19', view: {width: 1400, height: 1100, deviceScaleFactor: 1.5}, bar: 63.19},
    {name: '320 x 568 phone at 2, a bar of 33.59', view: {width: 320, height: 568, deviceScaleFactor: 2, ...phone}, bar: 33.59},
    {name: '390 x 844 phone at 3, a bar of 63.19', view: {width: 390, height: 844, deviceScaleFactor: 3, ...phone}, bar: 63.19},
    {name: '820 x 1180 tablet at 2, a bar of 33.59', view: {width: 820, height: 1180, deviceScaleFactor: 2, ...phone}, bar: 33.59},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html`, c.view);
      await live(page);
      await page.addStyleTag({content: `#bar { height: ${c.bar}px; box-sizing: border-box; overflow: hidden; }`});
      await page.evaluate(() => rediruvPage.layout());
      // The bar stands above the screen, ending at a fraction of a device pixel.
      const stageTop = await page.$eval('#stage', (e) => e.getBoundingClientRect().top * devicePixelRatio);
      assert.ok(Math.abs(stageTop - Math.round(stageTop)) > 0.01, `the stage at device pixel ${stageTop}`);
      const shot = await page.screenshot({encoding: 'base64'});
      const wrong = await page.evaluate(async (png) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const picture = document.createElement('canvas');
        picture.width = image.width;
        picture.height = image.height;
        picture.getContext('2d').drawImage(image, 0, 0);
        const shown = picture.getContext('2d').getImageData(0, 0, image.width, image.height).data;
        const screen = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
        const dpr = devicePixelRatio, r = document.getElementById('screen').getBoundingClientRect();
        const wrong = [];
        const x0 = Math.round(r.left * dpr), y0 = Math.round(r.top * dpr), x1 = Math.round(r.right * dpr), y1 = Math.round(r.bottom * dpr);
        // A device pixel whose centre lies on the line between two screen pixels shows either.
        const between = (d, d0, d1, n) => ((2 * (d - d0) + 1) * n) % (2 * (d1 - d0)) === 0;
        const check = (dx, dy) => {
          if (between(dx, x0, x1, 640) || between(dy, y0, y1, 480)) return;
          const at = rediruvPage.point({clientX: (dx + 0.5) / dpr, clientY: (dy + 0.5) / dpr});
          const i = (dy * image.width + dx) * 4, j = (at.y * 640 + at.x) * 4;
          if ([0, 1, 2].some((k) => shown[i + k] !== screen[j + k])) wrong.push(`${dx},${dy} -> ${at.x},${at.y}`);
        };
        for (const x of [1.5, 125.5, 160.5, 350.5]) for (let dy = y0; dy < Math.min(y1, image.height); ++dy) check(Math.floor(r.left * dpr + (x * (x1 - x0)) / 640), dy);
        for (const y of [27.5, 410.5, 425.5, 440.5]) for (let dx = x0; dx < Math.min(x1, image.width); ++dx) check(dx, Math.floor(r.top * dpr + (y * (y1 - y0)) / 480));
        return wrong;
      }, shot);
      assert.deepEqual(wrong.slice(0, 10), []);
      await page.close();
    });
  }
});

// -- Where the drawing is saved, its format chosen: the native --save of the run's recording.
test('"Save the drawing" in each format offered is the native --save file, byte for byte', async (t) => {
  for (const [format, query] of [['.col', ''], ['.dot', ''], ['.graphml', ''], ['.graphml', '&save=mine.graphml']]) {
    await t.test(`${format}${query}`, async () => {
      const page = await open(`${origin}/index.html?record${query}`);
      await live(page);
      const click = await drawTwo(page);
      assert.equal(await page.$eval('#save-format', (s) => s.value), query ? format : '.col');
      await page.select('#save-format', format);
      await page.click('#save');
      await page.waitForSelector('#saved');
      const [name, saved] = await page.$eval('#saved', async (a) => [a.download, await (await fetch(a.href)).text()]);
      assert.equal(name, `${query ? 'mine' : 'drawing'}${format}`);
      await click(537, 425);  // Salir
      assert.equal(await ended(page), '0');
      const recording = path.join(work, `format${format}.mouse`);
      fs.writeFileSync(recording, await download(page, 'session.mouse'));
      const native = path.join(work, `format-native${format}`);
      execFileSync(rediruv, ['--headless', '--replay', recording, '--save', native]);
      assert.equal(saved, fs.readFileSync(native, 'utf8'));
      await page.close();
    });
  }
});
