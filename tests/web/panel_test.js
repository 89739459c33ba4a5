// SPDX-License-Identifier: MIT
// The view of the search beside the screen: loaded only when opened, a trace file opened in it
// from a server and from a folder, its step view drawn as the trace has the colouring at each
// step (conflicting edges marked), stepped and played both ways by the keyboard and the
// buttons, the counts and colour numbers said, the trace and pictures saved, a broken file said.
// Usage: node panel_test.js BUILD_WEB
'use strict';
const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {launch} = require('./helpers.js');

const buildWeb = path.resolve(process.argv[2]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rediruv-panel-'));
let session;

before(async () => {
  session = await launch(buildWeb, work);
});
after(async () => {
  if (session) await session.stop();
  fs.rmSync(work, {recursive: true, force: true});
});

// A square 1-2-3-4 with the diagonal 1-3 and a segment that reached no vertex; the annealing
// with 3 colours going from two conflicts to none, the clause search failing with 2.
const kVertices = [[100, 100], [300, 100], [300, 300], [100, 300]];
const kTrace = [
  {stage: 'graph', vertices: kVertices, edges: [[1, 2], [1, 3], [1, 4], [2, 3], [3, 4]], loose: [[400, 400, 500, 420]]},
  {stage: 'annealing', colours: 3, restart: 0, step: 0, temperature: 1, cost: 2, colouring: [0, 0, 1, 1]},
  {stage: 'annealing', colours: 3, restart: 0, step: 1, temperature: 0.95, cost: 1, colouring: [0, 1, 1, 2]},
  {stage: 'annealing', colours: 3, restart: 0, step: 2, temperature: 0.9, cost: 0, colouring: [0, 1, 2, 1]},
  {stage: 'annealing', colours: 3, restarts: 0, steps: 2, cost: 0, reached: true},
  {stage: 'clauses', colours: 3, result: 'found', clauses: 26, variables: 12, forced: 9, choices: 3},
  {stage: 'clauses', colours: 2, result: 'not found', clauses: 18, variables: 8, forced: 5, choices: 1},
  {stage: 'result', colours: 3, proved: false, colouring: [1, 2, 3, 2]},
].map((line) => JSON.stringify(line)).join('\n') + '\n';
const kPalette = {1: [0, 0, 0xaa], 2: [0, 0xaa, 0], 3: [0, 0xaa, 0xaa]};

const traceFile = path.join(work, 'square.jsonl');
fs.writeFileSync(traceFile, kTrace);
fs.writeFileSync(path.join(work, 'broken.jsonl'), `${kTrace.split('\n')[0]}\n{"stage":"annealing"}\n{"stage":\n`);

// A button of the panel by its text.
const press = (page, text) => page.$$eval('#search button', (all, t) => all.find((b) => b.textContent === t).click(), text);

async function openTrace(page, file) {
  if (await page.$eval('#search', (s) => s.hidden)) await page.click('#search-button');
  const input = await page.waitForSelector('#search input[type=file]');
  await input.uploadFile(file);
}
const readout = (page) => page.$eval('#search .search-readout', (p) => p.textContent);
async function waitForStep(page, step) {
  await page.waitForFunction((s) => document.querySelector('#search .search-readout').textContent.startsWith(`Step ${s} of`), {timeout: 10000}, step);
}

// The step view's pixel beside each vertex's centre (clear of its number), and whether any
// pixel along the middle of each edge is the conflict's red.
function stepView(page) {
  return page.$eval('#search .search-view', (view, vertices) => {
    const g = view.getContext('2d');
    const at = (x, y) => Array.from(g.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3));
    const red = (x, y) => {
      for (let d = -8; d <= 8; ++d) {
        const [r, gr, b] = at(x + d, y);
        const [r2, g2, b2] = at(x, y + d);
        if ((r > 200 && gr < 90 && b < 60) || (r2 > 200 && g2 < 90 && b2 < 60)) return true;
      }
      return false;
    };
    const s = view.width / 640;
    const edges = [[1, 2], [1, 3], [1, 4], [2, 3], [3, 4]].map(([u, v]) => {
      const [a, b] = [vertices[u - 1], vertices[v - 1]];
      return red(((a[0] + b[0]) / 2) * s, ((a[1] + b[1]) / 2) * s);
    });
    return {fills: vertices.map(([x, y]) => at(x * s - 6, y * s)), edges};
  }, kVertices);
}

for (const where of ['server', 'folder']) {
  test(`a trace file opened from a ${where}: its steps drawn, stepped and played both ways`, async (t) => {
    const page = await session.open(where === 'server' ? `${session.origin}/index.html` : `file://${buildWeb}/index.html`);
    await page.waitForSelector('#screen', {visible: true});
    const loaded = () => page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
      .filter((n) => /panel\.js|uPlot/.test(n)).length + (typeof rediruvPanel === 'undefined' ? 0 : 1));
    assert.equal(await loaded(), 0, 'the first load carries no panel');
    await openTrace(page, traceFile);
    await waitForStep(page, 7);

    await t.test('each step as the trace has it: the colouring and its conflicting edges', async () => {
      const cases = [
        {step: 1, colours: [1, 1, 2, 2], conflicts: [true, false, false, false, true], says: 'cost 2, conflicting edges 1-2, 3-4'},
        {step: 2, colours: [1, 2, 2, 3], conflicts: [false, false, false, true, false], says: 'cost 1, conflicting edges 2-3'},
        {step: 3, colours: [1, 2, 3, 2], conflicts: [false, false, false, false, false], says: 'no edge conflicts'},
        {step: 6, colours: [1, 2, 3, 2], conflicts: [false, false, false, false, false], says: 'with 2 colours found none'},
        {step: 7, colours: [1, 2, 3, 2], conflicts: [false, false, false, false, false], says: 'The result: 3 colours, not proved'},
      ];
      for (const c of cases) {
        await page.$eval('#search input[type=range]', (r, v) => {
          r.value = v;
          r.dispatchEvent(new Event('input'));
        }, c.step - 1);
        await waitForStep(page, c.step);
        assert.match(await readout(page), new RegExp(c.says));
        const view = await stepView(page);
        assert.deepEqual(view.fills, c.colours.map((k) => kPalette[k]), `step ${c.step}`);
        assert.deepEqual(view.edges, c.conflicts, `step ${c.step}`);
      }
    });

    await t.test('the keyboard and the buttons step and play either way, and stop at the ends', async () => {
      await page.focus('#search input[type=range]');
      await page.keyboard.press('Home');
      await waitForStep(page, 1);
      await page.keyboard.press('ArrowRight');
      await waitForStep(page, 2);
      await press(page, 'Step forward');
      await waitForStep(page, 3);
      await press(page, 'Step back');
      await waitForStep(page, 2);
      await page.select('#search select[aria-label="Steps a second"]', '50');
      await press(page, 'Play');
      await waitForStep(page, 7);
      await press(page, 'Play backwards');
      await waitForStep(page, 1);
      // Stopped at the first: no tick moves it on.
      await new Promise((r) => setTimeout(r, 100));
      assert.match(await readout(page), /^Step 1 of 7: Annealing with 3 colours, its first run, step 0, temperature 1: cost 2/);
      assert.equal(await page.$eval('#search input[type=range]', (r) => r.getAttribute('aria-valuetext') || r.ariaValueText),
        await readout(page));
    });

    await t.test('the counts explained and every vertex\'s colour number listed', async () => {
      const counts = await page.$$eval('#search .search-counts li', (li) => li.map((l) => l.textContent));
      assert.deepEqual(counts, [
        'First row: the annealing tried 3 colours, going down from the maximum degree; it reached 3, its red number.',
        'Second row: the clause search with 3 colours found a colouring.',
        'Second row: the clause search with 2 colours found none on the one branch it follows (it never goes back, so this is no proof).',
        'The last red number, 3, is the count reported: the last count the clause search found.',
      ]);
      assert.deepEqual(await page.$$eval('#search .search-colours li', (li) => li.map((l) => l.textContent)),
        ['colour 1', 'colour 2', 'colour 3', 'colour 2']);
      assert.match(await page.$eval('#search .search-loose', (p) => p.textContent), /^1 segment reached no vertex/);
      assert.ok(await page.$('#search .uplot canvas'), 'the chart is drawn');
    });

    await t.test('the trace, the chart and the step saved', async () => {
      await press(page, 'Save the trace, the chart and the step');
      await page.waitForSelector('#search .search-saves a[download^="search-step"]');
      const saved = await page.$$eval('#search .search-saves a', (links) => Promise.all(links.map(async (a) =>
        [a.download, Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer()))])));
      const byName = new Map(saved);
      assert.equal(Buffer.from(byName.get('square.jsonl')).toString(), kTrace);
      for (const picture of ['search-chart.png', 'search-step-1.png'])
        assert.deepEqual(byName.get(picture).slice(0, 4), [0x89, 0x50, 0x4e, 0x47], picture);
    });

    await t.test('axe-core finds nothing serious in the panel', async () => {
      await page.evaluate(require('axe-core').source);
      const found = await page.evaluate(async () => (await window.axe.run('#search')).violations);
      assert.deepEqual(found.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => `${v.id}: ${v.help}`), []);
    });

    await t.test('a file that is no trace is said, and the trace shown stays', async () => {
      await openTrace(page, path.join(work, 'broken.jsonl'));
      await page.waitForFunction(() => document.querySelector('#search .search-message').textContent !== '');
      assert.equal(await page.$eval('#search .search-message', (p) => p.textContent),
        'rediruv: the trace broken.jsonl cannot be shown: line 3 is not JSON');
      assert.match(await readout(page), /^Step 1 of 7/);
    });

    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('the counts explained for a graph without edges and for the exact search, proved or at its budget', async (t) => {
  const page = await session.open(`${session.origin}/index.html`);
  await page.waitForSelector('#screen', {visible: true});
  const graph = {stage: 'graph', vertices: [[100, 100], [300, 100], [200, 250]], edges: [[1, 2], [1, 3], [2, 3]], loose: []};
  const triangle = [
    graph,
    {stage: 'annealing', colours: 3, restarts: 0, steps: 1, cost: 0, reached: true},
    {stage: 'annealing', colours: 2, restarts: 50001, steps: 600004, cost: 1, reached: false},
    {stage: 'clauses', colours: 3, result: 'found', clauses: 15, variables: 9, forced: 6, choices: 3},
  ];
  const cases = [
    {name: 'no edges', lines: [{...graph, edges: []}, {stage: 'result', colours: 2, proved: false, colouring: [1, 1, 1]}],
      says: ['No annealing: with no vertex of degree 2 or more the graph is coloured greedily.',
        'The last red number, 2, is the count reported; 1 colour is painted.']},
    {name: 'proved', lines: [...triangle, {stage: 'exact', event: 'start', nodes: 0, lower: 3, upper: 3},
      {stage: 'exact', event: 'end', nodes: 0, lower: 3, upper: 3}, {stage: 'result', colours: 3, proved: true, colouring: [1, 2, 3], reason: 'clique'}],
    last: '"Cromatico": 3, the exact search\'s count, proved the fewest possible: as many vertices all joined to each other.'},
    {name: 'at the budget', lines: [...triangle, {stage: 'exact', event: 'end', nodes: 12000000, lower: 2, upper: 3},
      {stage: 'result', colours: 3, proved: false, colouring: [1, 2, 3], reason: 'budget'}],
    last: '"Cromatico": 3, the exact search\'s count at most: the search ran out of its nodes: this count is an upper bound only.'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const file = path.join(work, `${c.name.replace(/ /g, '-')}.jsonl`);
      fs.writeFileSync(file, c.lines.map((l) => JSON.stringify(l)).join('\n') + '\n');
      await openTrace(page, file);
      await page.waitForFunction((n) => document.querySelector('#search .search-readout').textContent.includes(`of ${n}:`), {}, c.lines.length - 1);
      const counts = await page.$$eval('#search .search-counts li', (li) => li.map((l) => l.textContent));
      if (c.says) assert.deepEqual(counts, c.says);
      else assert.equal(counts[counts.length - 1], c.last);
    });
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a live run\'s colouring is shown in the view of the search as soon as it ends, the run going on', async () => {
  // The triangle's session colours and ends on the coloured drawing: in a page not headless the
  // run then goes on with the live mouse.
  const page = await session.open(`${session.origin}/index.html?replay=triangle`);
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.waitForFunction(() => {
    const readout = document.querySelector('#search .search-readout');
    return readout && !document.getElementById('search').hidden && / of \d+:/.test(readout.textContent);
  }, {timeout: 30000});
  assert.equal(await page.$eval('#screen', (c) => c.hasAttribute('data-status')), false);
  const counts = await page.$$eval('#search .search-counts li', (li) => li.map((l) => l.textContent));
  assert.match(counts[0], /^First row: the annealing tried/);
  assert.deepEqual(page.errors, []);
  await page.close();
});
