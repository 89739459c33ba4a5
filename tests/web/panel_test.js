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
        'This colouring proves only an upper bound: 3 colours suffice. The clause search\'s "not found" for 2 colours ' +
          'does not prove that count impossible: it follows one branch and never goes back.',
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
        'The last red number, 2, is the count reported; 1 colour is painted.',
        'This colouring proves only an upper bound: 2 colours suffice.']},
    {name: 'proved', lines: [...triangle, {stage: 'exact', event: 'start', nodes: 0, lower: 3, upper: 3},
      {stage: 'exact', event: 'end', nodes: 0, lower: 3, upper: 3}, {stage: 'result', colours: 3, proved: true, colouring: [1, 2, 3], reason: 'clique', clique: [1, 2, 3]}],
    last: '"Cromatico": 3, the exact search\'s count, proved the fewest possible: these 3 vertices, 1, 2 and 3, are all joined: ' +
      'each needs its own colour, so no colouring has fewer than 3.'},
    {name: 'at the budget', lines: [...triangle, {stage: 'exact', event: 'end', nodes: 12000000, lower: 2, upper: 3},
      {stage: 'result', colours: 3, proved: false, colouring: [1, 2, 3], reason: 'budget', clique: [1, 2], independence: 2, vertices: 3,
        nodes: 12000000}],
    last: '"Cromatico": 3, the exact search\'s count at most: the search ran out of its nodes after 12000000 cases: 3 colours suffice, ' +
      'and at least 2 are needed (the clique 1 and 2 needs 2; 3 vertices, no more than 2 a colour, need 2); this count is an upper bound only.'},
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

// Why the exact search's count stands, as the trace's result line says it: a clique of that many
// (K4 with pendant vertices), the n / alpha bound (the cycle of 5), and a clique that falls short
// with the search that closed the gap (the Groetzsch graph, no triangle, 4 colours); in words,
// and the vertices (and a clique's edges) it rests on lit on the drawing, the others not.
test('the reason a count stands, in words and lit on the drawing', async (t) => {
  const page = await session.open(`${session.origin}/index.html`);
  await page.waitForSelector('#screen', {visible: true});
  const ring = (n, r, cx, cy, turn = 0) => Array.from({length: n}, (_, i) => {
    const a = turn + (2 * Math.PI * i) / n - Math.PI / 2;
    return [Math.round(cx + r * Math.cos(a)), Math.round(cy + r * Math.sin(a))];
  });
  const cycle5 = [[1, 2], [2, 3], [3, 4], [4, 5], [1, 5]];
  const groetzsch = [...cycle5, [1, 7], [2, 6], [2, 8], [3, 7], [3, 9], [4, 8], [4, 10], [5, 9], [1, 10], [5, 6],
    [6, 11], [7, 11], [8, 11], [9, 11], [10, 11]];
  const cases = [
    {name: 'K4 with pendant vertices', colours: 4, reason: 'clique',
      vertices: [[100, 100], [250, 100], [250, 250], [100, 250], [100, 400], [250, 400], [100, 20]],
      edges: [[1, 2], [1, 3], [1, 4], [1, 7], [2, 3], [2, 4], [3, 4], [4, 5], [5, 6]],
      facts: {clique: [1, 2, 3, 4]}, colouring: [1, 2, 3, 4, 1, 2, 2], lit: [1, 2, 3, 4],
      says: 'these 4 vertices, 1, 2, 3 and 4, are all joined: each needs its own colour, so no colouring has fewer than 4'},
    {name: 'three vertices and no edge', colours: 1, reason: 'clique', vertices: [[100, 100], [300, 100], [500, 100]], edges: [],
      facts: {clique: [1]}, colouring: [1, 1, 1], lit: [1], says: 'no two vertices are joined: one colour does, and a vertex needs one'},
    {name: 'cycle of 5', colours: 3, reason: 'independent sets', vertices: ring(5, 150, 320, 240), edges: cycle5,
      facts: {independence: 2, vertices: 5, independent: [1, 3]}, colouring: [1, 2, 1, 2, 3], lit: [1, 3],
      says: 'no more than 2 vertices can share a colour, for no 3 are free of edges between them (1 and 3 are 2 that are, ' +
        'lit): the 5 vertices need at least 5 / 2, rounded up, which is 3 colours'},
    {name: 'Groetzsch graph', colours: 4, reason: 'search',
      vertices: [...ring(5, 200, 320, 230), ...ring(5, 100, 320, 230, Math.PI / 5), [320, 230]], edges: groetzsch,
      facts: {clique: [1, 2], nodes: 24}, colouring: [4, 3, 4, 2, 3, 1, 3, 1, 2, 3, 4], lit: [1, 2],
      says: 'the largest clique, 1 and 2, has 2 vertices, not enough to show that 4 are needed; the exact search closes ' +
        'the gap: every colouring with 3 colours was tried (24 cases), and none works'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const lines = [{stage: 'graph', vertices: c.vertices, edges: c.edges, loose: []},
        {stage: 'exact', event: 'start', nodes: 0, lower: 2, upper: c.colours},
        {stage: 'exact', event: 'end', nodes: 24, lower: 2, upper: c.colours},
        {stage: 'result', colours: c.colours, proved: true, colouring: c.colouring, reason: c.reason, ...c.facts}];
      const file = path.join(work, `${c.name.replace(/ /g, '-')}.jsonl`);
      const text = lines.map((l) => JSON.stringify(l)).join('\n') + '\n';
      fs.writeFileSync(file, text);
      await openTrace(page, file);
      const colours = c.colours === 1 ? '1 colour' : `${c.colours} colours`;
      await page.waitForFunction((n) => document.querySelector('#search .search-readout').textContent.startsWith(`Step 3 of 3: The result: ${n}`), {}, colours);
      assert.equal(await readout(page), `Step 3 of 3: The result: ${colours}, proved the fewest possible: ${c.says}.`);
      const counts = await page.$$eval('#search .search-counts li', (li) => li.map((l) => l.textContent));
      assert.equal(counts[counts.length - 1], `"Cromatico": ${c.colours}, the exact search's count, proved the fewest possible: ${c.says}.`);
      // A lit vertex has the light's colour all round it, just outside its circle; a lit edge has it beside its middle.
      const seen = await page.$eval('#search .search-view', (view, {vertices, edges}) => {
        const g = view.getContext('2d');
        const s = view.width / 640;
        const lit = (x, y) => {
          const [r, gr, b] = g.getImageData(Math.round(x), Math.round(y), 1, 1).data;
          return r > 230 && gr > 150 && gr < 200 && b < 60;
        };
        const ringed = vertices.map(([x, y]) => Array.from({length: 8}, (_, i) => lit(x * s + 11 * Math.cos(i * Math.PI / 4),
          y * s + 11 * Math.sin(i * Math.PI / 4))).filter(Boolean).length);
        const broad = edges.map(([u, v]) => {
          const [mx, my] = [(vertices[u - 1][0] + vertices[v - 1][0]) * s / 2, (vertices[u - 1][1] + vertices[v - 1][1]) * s / 2];
          return [-3, -2, 2, 3].some((d) => lit(mx + d, my) || lit(mx, my + d));
        });
        return {ringed, broad};
      }, {vertices: c.vertices, edges: c.edges});
      assert.deepEqual(seen.ringed.map((k, i) => (k >= 6 ? i + 1 : k === 0 ? -(i + 1) : `part of ${i + 1}`)),
        c.vertices.map((_, i) => (c.lit.includes(i + 1) ? i + 1 : -(i + 1))));
      const joined = c.reason === 'independent sets' ? [] : c.edges.filter(([u, v]) => c.lit.includes(u) && c.lit.includes(v));
      assert.deepEqual(seen.broad, c.edges.map((e) => joined.includes(e)), 'the lit edges');
      // Where the run was asked for a proof, the search's words send the student to it.
      const withProof = await page.evaluate((trace) => rediruvTrace.explain(rediruvTrace.parse(trace)[0], {proof: true}).pop(), text);
      if (c.reason === 'search') assert.match(withProof, /and none works; the proof file to check says so clause by clause, for any DRAT checker\.$/);
      else assert.doesNotMatch(withProof, /proof file/);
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
