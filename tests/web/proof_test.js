// SPDX-License-Identifier: MIT
// The proof in the page: what a run with `exact` and `proof` offers when it ends, and what "Save
// the proof" saves while it goes on, is the native --proof pair byte for byte; where there is no
// proof (the proof module not loaded too), the page says the native line; no page loads the
// proof module before a proof is made; and the page's notice holds CaDiCaL's licence.
// Usage: node proof_test.js BUILD_WEB NATIVE_REDIRUV EXAMPLES_DIR
'use strict';
const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {launch, ended, download, live} = require('./helpers.js');

const [buildWeb, rediruv, examplesDir] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rediruv-proof-'));
const kModule = 'rediruv_drat.js';
const petersen = path.join(examplesDir, 'petersen.mouse');

let session, origin;

before(async () => {
  // A wheel of five spokes: four colours, though its largest clique has three vertices.
  const wheel = [[1, 2], [2, 3], [3, 4], [4, 5], [5, 1], ...[1, 2, 3, 4, 5].map((v) => [v, 6])];
  fs.writeFileSync(path.join(work, 'wheel.col'), `p edge 6 ${wheel.length}\n${wheel.map(([u, v]) => `e ${u} ${v}\n`).join('')}`);
  fs.writeFileSync(path.join(work, 'apart.col'), 'p edge 3 0\n');
  fs.writeFileSync(path.join(work, 'colour.mouse'), 'click 312 425\nwait 4000\n');  // "Colorea", and its time
  fs.writeFileSync(path.join(work, 'tap.mouse'), 'click 312 425\n');  // the same in a live run, which goes on
  session = await launch(buildWeb, work);
  origin = session.origin;
});

after(async () => {
  if (session) await session.stop();
  fs.rmSync(work, {recursive: true, force: true});
});

// The native headless run with --exact and --proof at drat: its status, its lines, and the two
// files it wrote (null where it wrote none).
function native(args, drat) {
  const run = spawnSync(rediruv, ['--headless', '--exact', ...args, '--proof', drat], {cwd: work, encoding: 'utf8'});
  const read = (file) => (fs.existsSync(path.join(work, file)) ? fs.readFileSync(path.join(work, file), 'utf8') : null);
  return {status: run.status, stderr: run.stderr.trimEnd(), drat: read(drat), cnf: read(drat.replace(/[.]drat$/, '.cnf'))};
}

// A page that counts its requests for the proof module, or refuses them.
async function opened(url, {block = false} = {}) {
  return session.open(url, 1, {prepare: async (p) => {
    p.fetches = 0;
    if (block) await p.setRequestInterception(true);
    p.on('request', (request) => {
      const module = request.url().endsWith(`/${kModule}`);
      if (module) ++p.fetches;
      if (block) module ? request.abort() : request.continue();
    });
  }});
}
const message = (page) => page.$eval('#message', (m) => m.textContent);

test('the proof a run offers when it ends is the native --proof pair, byte for byte', async (t) => {
  const cases = [
    {name: 'an example drawn by hand, named', query: 'replay=petersen&proof=p.drat', args: ['--replay', petersen], drat: 'p.drat'},
    {name: 'an opened graph file, the names by default', query: 'open=/work/wheel.col&replay=/work/colour.mouse&proof',
      args: ['--open', 'wheel.col', '--replay', 'colour.mouse'], drat: 'proof.drat'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const want = native(c.args, c.drat);
      assert.equal(want.status, 0);
      assert.match(want.cnf, /^p cnf /m);
      assert.match(want.drat, /^0$/m);
      const page = await opened(`${origin}/index.html?${c.query}&exact&headless`);
      assert.equal(await ended(page), '0');
      const cnf = c.drat.replace(/[.]drat$/, '.cnf');
      assert.deepEqual(await page.$$eval('#downloads a', (as) => as.map((a) => a.download)), [c.drat, cnf]);
      assert.equal(await download(page, c.drat), want.drat);
      assert.equal(await download(page, cnf), want.cnf);
      assert.equal(await message(page), want.stderr);
      assert.equal(page.fetches, 1);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

test('where there is no proof the page says the native line, and offers no file; a module it cannot load fails the run', async (t) => {
  const cases = [
    {name: 'no "Colorea"', query: 'open=/work/wheel.col', args: ['--open', 'wheel.col']},
    {name: 'a count of 1', query: 'open=/work/apart.col&replay=/work/colour.mouse', args: ['--open', 'apart.col', '--replay', 'colour.mouse']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const want = native(c.args, 'none.drat');
      assert.equal(want.status, 0);
      assert.equal(want.drat, null);
      assert.match(want.stderr, /^rediruv: no proof written to none\.drat and none\.cnf: /m);
      const page = await opened(`${origin}/index.html?${c.query}&exact&proof=none.drat&headless`);
      assert.equal(await ended(page), '0');
      assert.equal(await message(page), want.stderr);
      assert.deepEqual(await page.$$eval('#downloads a', (as) => as.length), 0);
      assert.equal(page.fetches, 0);
      await page.close();
    });
  }
  await t.test('the proof module not loaded', async () => {
    const page = await opened(`${origin}/index.html?replay=petersen&exact&proof=none.drat&headless`, {block: true});
    assert.equal(await ended(page), '1');
    assert.equal(await message(page), 'rediruv: cannot write none.drat: the page\'s proof module could not be loaded');
    assert.deepEqual(await page.$$eval('#downloads a', (as) => as.length), 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

test('"Save the proof" saves the native pair while the run goes on, or says the native line', async () => {
  const want = native(['--open', 'wheel.col', '--replay', 'colour.mouse'], 'live.drat');
  const page = await opened(`${origin}/index.html?open=/work/wheel.col&replay=/work/tap.mouse&exact&proof=live.drat`);
  await live(page);
  assert.equal(await page.$eval('#proof', (b) => b.hidden), false);
  await page.waitForFunction(() => /^Locked after "Colorea"/.test(document.getElementById('state').textContent));
  await page.click('#proof');
  await page.waitForSelector('#proof-1');
  const saved = await page.$$eval('#proof-0, #proof-1', (as) => Promise.all(as.map(async (a) => [a.download, await (await fetch(a.href)).text()])));
  assert.deepEqual(saved, [['live.cnf', want.cnf], ['live.drat', want.drat]]);
  assert.equal(await page.$eval('#screen', (c) => c.hasAttribute('data-status')), false);
  assert.deepEqual(page.errors, []);
  await page.close();
  // Before any "Colorea": the line the program says at the end where there is no proof.
  const none = native(['--open', 'wheel.col'], 'live.drat');
  const early = await opened(`${origin}/index.html?open=/work/wheel.col&exact&proof=live.drat`);
  await live(early);
  await early.click('#proof');
  await early.waitForFunction((line) => document.getElementById('message').textContent.endsWith(line), {}, none.stderr);
  assert.equal(await early.$$eval('#downloads a', (as) => as.length), 0);
  await early.close();
});

test('no page loads the proof module until a proof is made', async () => {
  // A live run at rest offers no "Save the proof"; an exact run not asked for a proof makes none.
  const rest = await opened(`${origin}/index.html`);
  await live(rest);
  assert.equal(await rest.$eval('#proof', (b) => b.hidden), true);
  const exact = await opened(`${origin}/index.html?replay=petersen&exact&headless`);
  assert.equal(await ended(exact), '0');
  for (const page of [rest, exact]) {
    assert.equal(page.fetches, 0);
    assert.equal(await page.evaluate(() => typeof createRediruvDrat), 'undefined');
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('the page\'s notice names CaDiCaL\'s source and holds its licence', () => {
  const notice = fs.readFileSync(path.join(buildWeb, 'copyright.txt'), 'utf8');
  assert.match(notice, /^ apt-get source .*\bcadical=1\.5\.3-/m);
  assert.match(notice, /^Files: rediruv_drat\.js\nCopyright: 2026 The rediruv developers\n 2016-2021 Armin Biere, [^]*?\nLicense: MIT\n MIT License\n \.\n Copyright \(c\) 2016-2021 Armin Biere,/m);
});
