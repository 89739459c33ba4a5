// SPDX-License-Identifier: MIT
// The page in Debian's Chromium, on the paths where a drawing could be lost or changed: a
// pinch never reaches the program, every run's drawing and recording stays until removed (in
// the browser's storage across visits), a damaged link is refused in words, and taps while a
// graph file opens go to no run.
// Usage: node keep_test.js BUILD_WEB NATIVE_REDIRUV
'use strict';
const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {launch, ended, live, placer, pause, clicker} = require('./helpers.js');

const [buildWeb, rediruv] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rediruv-keep-'));
let session, origin;

before(async () => {
  session = await launch(buildWeb, work);
  origin = session.origin;
});

after(async () => {
  if (session) await session.stop();
  fs.rmSync(work, {recursive: true, force: true});
});

const open = (url, viewport, options) => session.open(url, viewport, options);
const message = (page) => page.$eval('#message', (m) => m.textContent);
const state = (page) => page.$eval('#state', (p) => p.textContent);

// The files a place beside the canvas offers: name -> text.
async function offered(page, place) {
  const files = await page.$$eval(`${place} a[download]`, (as) => Promise.all(as.map(async (a) => [a.download, await (await fetch(a.href)).text()])));
  return files;
}

// What a recording draws, replayed natively: its DIMACS.
function replayed(name, recording) {
  const script = path.join(work, `${name}.mouse`), saved = path.join(work, `${name}.col`);
  fs.writeFileSync(script, recording);
  execFileSync(rediruv, ['--headless', '--replay', script, '--save', saved]);
  return fs.readFileSync(saved, 'utf8');
}

// Nodo, two vertices, Nodo.
async function drawTwo(click) {
  await click(160, 425);
  await click(150, 100);
  await click(350, 200);
  await click(160, 425);
}

const kTouchView = {width: 1400, height: 1100, deviceScaleFactor: 1, hasTouch: true};

test('a two-finger gesture reaches the program as nothing', async (t) => {
  // Moving together, the browser takes the fingers (it pans or zooms the page); held still, they
  // lift as they landed.
  const cases = [
    {name: 'starting on "Borrar", moving', first: [392, 425], nodo: false, steps: 5},
    {name: 'starting on "Borrar", lifted where they landed', first: [392, 425], nodo: false, steps: 0},
    {name: 'in vertex mode, on the white area, moving', first: [450, 300], nodo: true, steps: 5},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await open(`${origin}/index.html?record`, kTouchView);
      await live(page);
      const tap = async (x, y) => {
        // Where the canvas is now: the gesture may have moved the page.
        const finger = await page.touchscreen.touchStart(...(await placer(page))(x, y).map(Math.round));
        await pause(60);
        await finger.end();
        await pause(350);
      };
      // Nodo, two vertices, and Nodo again unless the gesture comes in vertex mode.
      await tap(160, 425);
      await tap(150, 100);
      await tap(350, 200);
      if (!c.nodo) await tap(160, 425);
      // The second finger lands a moment after the first, both move apart, both lift.
      const [fx, fy] = (await placer(page))(...c.first).map(Math.round);
      const one = await page.touchscreen.touchStart(fx, fy);
      await pause(40);
      const two = await page.touchscreen.touchStart(fx + 60, fy - 80);
      for (let step = 1; step <= c.steps; ++step) {
        await one.move(fx + 10 * step, fy - 10 * step);
        await two.move(fx + 60 + 10 * step, fy - 80 - 10 * step);
        await pause(20);
      }
      await pause(200);  // past the time a finger's press is held back
      await one.end();
      await two.end();
      await pause(400);
      if (c.nodo) await tap(160, 425);
      await tap(537, 425);  // Salir
      assert.equal(await ended(page), '0');
      const files = Object.fromEntries(await offered(page, '#downloads'));
      assert.match(files['drawing.col'], /^p edge 2 0$/m);
      // Only the taps pressed: Nodo, two vertices, Nodo, Salir.
      assert.equal(files['session.mouse'].match(/^down$/gm).length, 5);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

// -- Nothing lost: each path keeps the drawing, found where the page offers it.
test('every path keeps the drawing and the recording until removed', async (t) => {
  fs.writeFileSync(path.join(work, 'triangle.col'), 'p edge 3 3\ne 1 2\ne 2 3\ne 3 1\n');
  const salir = (click) => click(537, 425);
  const again = async (page) => {
    await page.click('#again');
    await live(page);
  };
  const openGraph = async (page) => {
    const runs = () => performance.getEntriesByName('rediruv-run').length;
    const before = await page.evaluate(runs);
    await (await page.$('#open-graph')).uploadFile(path.join(work, 'triangle.col'));
    // The run before ended, the graph's is live.
    await page.waitForFunction((n) => performance.getEntriesByName('rediruv-run').length === n && !document.querySelector('#save').hidden, {}, before + 1);
  };
  const cases = [
    {
      name: 'draw, "Salir", "Start again", "Salir", "Start again"',
      steps: async (page, click) => {
        await drawTwo(click);
        await salir(click);
        await again(page);
        await salir(click);
        await ended(page);
        await again(page);
        return page;
      },
      kept: {file: 'drawing.col', holds: /^p edge 2 0$/m},
    },
    {
      name: 'draw, "Salir", "Start again", a graph file in the empty run',
      steps: async (page, click) => {
        await drawTwo(click);
        await salir(click);
        await again(page);
        await openGraph(page);
        return page;
      },
      kept: {file: 'drawing.col', holds: /^p edge 2 0$/m},
    },
    {
      name: 'draw, "Salir", reload: offered back, and the reload asked first',
      steps: async (page, click) => {
        await drawTwo(click);
        await salir(click);
        await ended(page);
        const asked = new Promise((resolve) => page.once('dialog', async (d) => {
          resolve(d.type());
          await d.accept();
        }));
        const reloaded = page.waitForNavigation();
        page.evaluate(() => location.reload()).catch(() => {});
        assert.equal(await asked, 'beforeunload');
        await reloaded;
        await live(page);
        return page;
      },
      kept: {file: 'drawing.col', holds: /^p edge 2 0$/m},
    },
    {
      name: 'recorded, nothing drawn, a graph file chosen',
      query: '?record',
      steps: async (page, click) => {
        await click(462, 425);  // INF: the credits, and no drawing
        await pause(3300);
        await openGraph(page);
        return page;
      },
      kept: {file: 'session.mouse', replays: /^p edge 0 0$/m},
    },
    {
      name: 'the tab discarded while drawing: the next visit offers the recording',
      steps: async (page, click) => {
        await drawTwo(click);
        await pause(600);
        // Kept as it was drawn, without the graph files' module.
        assert.equal(await page.evaluate(() => performance.getEntriesByName('rediruv-graphs-fetch').length), 0);
        const context = page.browserContext();
        const next = await open(`${origin}/index.html`, 1, {context});
        await page.close();  // discarded: no "Salir", no unload asked
        await live(next);
        return next;
      },
      kept: {file: 'session.mouse', replays: /^p edge 2 0$/m, resume: true},
    },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const first = await open(`${origin}/index.html${c.query || ''}`);
      await live(first);
      const page = await c.steps(first, clicker(first, await placer(first)));
      const files = await offered(page, '#earlier');
      const kept = files.filter(([name]) => name === c.kept.file);
      assert.equal(kept.length, 1, `#earlier offers ${JSON.stringify(files.map(([n]) => n))}`);
      const text = kept[0][1];
      if (c.kept.holds) assert.match(text, c.kept.holds);
      if (c.kept.replays) assert.match(replayed(c.name.replace(/\W+/g, '-'), text), c.kept.replays);
      if (c.kept.resume) {
        // "Go on with it" replays the recording in a live run: the same drawing, going on.
        await page.click('#earlier button.resume');
        await page.waitForFunction(() => performance.getEntriesByName('rediruv-run').length === 1);
        await live(page);
        await pause(5000);  // the recording replays at the pace it was drawn
        await clicker(page, await placer(page))(537, 425);
        assert.equal(await ended(page), '0');
        assert.match(Object.fromEntries(await offered(page, '#downloads'))['drawing.col'], /^p edge 2 0$/m);
      }
      // Removed, it is gone from the next visit too.
      const labels = (p) => p.$$eval('#earlier .kept', (ls) => ls.map((l) => l.firstChild.textContent));
      const removed = await labels(page);
      for (const button of await page.$$('#earlier button.remove')) await button.click();
      assert.equal(await page.$$eval('#earlier a', (as) => as.length), 0);
      const next = await open(`${origin}/index.html`, 1, {context: page.browserContext()});
      await live(next);
      assert.deepEqual((await labels(next)).filter((l) => removed.includes(l)), []);
      assert.deepEqual(page.errors, []);
      await next.close();
      await page.close();
    });
  }
});

// -- Links: a damaged one is refused in plain words, never another drawing.
test('a link opens what it was or is refused in words', async (t) => {
  const maker = await open(`${origin}/index.html`);
  await live(maker);
  const click = clicker(maker, await placer(maker));
  await drawTwo(click);
  await click(237, 425);  // Arista
  await click(152, 102);
  await click(348, 198);
  await maker.click('#link');
  await maker.waitForSelector('#shared');
  const link = await maker.$eval('#shared', (a) => a.href);
  const fragment = new URL(link).hash;
  const data = fragment.slice('#drawn='.length);

  await t.test('every one-character change is refused', async () => {
    const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
    const opened = await maker.evaluate(async (hash, letters) => {
      const wrong = [];
      for (let i = 1; i < hash.length; ++i) {
        for (const letter of letters) {
          if (letter === hash[i]) continue;
          const changed = hash.slice(0, i) + letter + hash.slice(i + 1);
          try {
            await rediruvPage.linkDrawing(changed);
            wrong.push(changed);
          } catch (e) {
            // refused, as it must be
          }
        }
      }
      return wrong;
    }, fragment, alphabet);
    assert.deepEqual(opened, []);
  });

  const refused = /^rediruv: This link cannot be opened: it was cut short or changed after it was made\./;
  const cases = [
    {name: 'cut short', hash: `#drawn=${data.slice(0, -3)}`, says: refused},
    {name: 'one character changed', hash: `#drawn=${data.slice(0, 10)}${data[10] === 'A' ? 'B' : 'A'}${data.slice(11)}`, says: refused},
    {name: 'empty', hash: '#drawn=', says: refused},
    {name: 'its key changed', hash: `#drawm=${data}`, says: refused},
    {name: 'too long', hash: `#drawn=${'A'.repeat(16001)}`, says: /^rediruv: This link is longer than the 16000 characters a drawing's link holds/},
    {name: 'an older link, damaged', hash: '#drawing=AAAA', says: refused},
  ];
  for (const c of cases) {
    await t.test(`${c.name}: refused, and "Start again" starts an empty workbench`, async () => {
      const page = await open(`${origin}/index.html${c.hash}`);
      assert.equal(await ended(page), '2');
      assert.match(await message(page), c.says);
      await page.click('#again');
      await live(page);
      assert.equal(await message(page), '');
      assert.match(await state(page), /^Ready: /);
      await page.close();
    });
  }

  await t.test('an older link opens, said to carry no check', async () => {
    const zlib = require('node:zlib');
    const bytes = Buffer.from(data, 'base64url');
    const older = `#drawing=${bytes.subarray(0, bytes.length - 4).toString('base64url')}`;
    const page = await open(`${origin}/index.html${older}`);
    await live(page);
    assert.match(await message(page), /^This is an older link, which carries no check/);
    assert.equal(zlib.inflateRawSync(bytes.subarray(0, bytes.length - 4)).toString().match(/^p edge 2 1$/m)[0], 'p edge 2 1');
    await page.close();
  });

  await t.test('"link to this drawing" followed in the same tab opens it', async () => {
    await click(392, 425);  // Borrar: the drawing shown now differs from the link's
    await pause(400);
    await maker.click('#shared');
    // The run shown ended in order; the link's own is live.
    await maker.waitForFunction(() => performance.getEntriesByName('rediruv-run').length === 1);
    await live(maker);
    await clicker(maker, await placer(maker))(537, 425);  // Salir
    assert.equal(await ended(maker), '0');
    assert.match(Object.fromEntries(await offered(maker, '#downloads'))['drawing.col'], /^p edge 2 1$/m);
  });
  await maker.close();
});

// -- A graph file that takes a while to open: said, and its taps reach neither run.
test('taps while the graph files load go to neither run', async () => {
  fs.writeFileSync(path.join(work, 'square.col'), 'p edge 4 4\ne 1 2\ne 2 3\ne 3 4\ne 4 1\n');
  let release;
  const loaded = new Promise((resolve) => (release = resolve));
  const page = await open(`${origin}/index.html?record`, 1, {
    prepare: async (p) => {
      await p.setRequestInterception(true);
      p.on('request', async (request) => {
        if (request.url().endsWith('/rediruv_graphs.js')) await loaded;
        request.continue();
      });
    },
  });
  await live(page);
  const at = await placer(page);
  const click = clicker(page, at);
  await click(160, 425);  // Nodo: each tap in the white area would place a vertex
  await click(150, 100);
  await (await page.$('#open-graph')).uploadFile(path.join(work, 'square.col'));
  await page.waitForFunction(() => /^Opening square\.col: /.test(document.getElementById('state').textContent));
  await click(300, 300);
  await click(400, 150);
  // A press on "Borrar" during the load, released after the switch: it would clear the graph.
  await page.mouse.move(...at(392, 425));
  await page.mouse.down();
  assert.match(await state(page), /^Opening square\.col: /);
  release();
  await page.waitForFunction(() => document.querySelectorAll('#earlier a').length === 2);
  await live(page);
  await page.mouse.up();
  await pause(300);
  const earlier = Object.fromEntries(await offered(page, '#earlier'));
  assert.match(earlier['drawing.col'], /^p edge 1 0$/m);
  assert.match(replayed('loading-earlier', earlier['session.mouse']), /^p edge 1 0$/m);
  await click(537, 425);  // Salir
  assert.equal(await ended(page), '0');
  assert.match(Object.fromEntries(await offered(page, '#downloads'))['drawing.col'], /^p edge 4 4$/m);
  assert.deepEqual(page.errors, []);
  await page.close();
});
