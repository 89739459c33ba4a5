// SPDX-License-Identifier: MIT
// Graph files of every format in the page, through the graph files' module: each opened file
// gives the native headless screen and messages, each bad one the native message with status
// 2, each save the native bytes; and the page's first load fetches no module until a run opens
// or saves a graph.
// Usage: node graphs_test.js BUILD_WEB NATIVE_REDIRUV
'use strict';
const assert = require('node:assert/strict');
const {test, before, after} = require('node:test');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {launch, ended, differences, download} = require('./helpers.js');

const [buildWeb, rediruv] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rediruv-graphs-'));
const kModule = 'rediruv_graphs.js';

let session, origin;

const kPetersen = [[1, 2], [2, 3], [3, 4], [4, 5], [5, 1], [1, 6], [2, 7], [3, 8], [4, 9], [5, 10], [6, 8], [8, 10],
  [10, 7], [7, 9], [9, 6]];
const kPlaced = [[1, 100, 80], [2, 400, 90], [3, 420, 300], [4, 90, 310], [5, 260, 470]];
const kPlacedEdges = [[1, 2], [2, 3], [3, 4], [4, 1], [1, 5], [3, 5]];
const xml = (graph) => `<?xml version="1.0" encoding="UTF-8"?>\n<graphml xmlns="http://graphml.graphdrawing.org/xmlns">\n${graph}</graphml>\n`;
const kKeys = '<key id="x" for="node" attr.name="x" attr.type="double"/><key id="y" for="node" attr.name="y" attr.type="double"/>\n';

// Good files: laid out (Petersen's graph, which Boost.Graph's layouts draw alike in the page and
// natively) or at their own positions (one of them below the drawing area), directed or not.
const kGood = {
  'petersen.dot': `graph petersen {\n  ${Array.from({length: 10}, (_, i) => i + 1).join('; ')};\n` +
    kPetersen.map(([u, v]) => `  ${u} -- ${v};\n`).join('') + '}\n',
  'placed.gv': 'graph {\n' + kPlaced.map(([v, x, y]) => `  v${v} [pos="${x},${480 - y}"];\n`).join('') +
    kPlacedEdges.map(([u, v]) => `  v${u} -- v${v};\n`).join('') + '}\n',
  'directed.dot': 'digraph { a [pos="100,300!"]; b [pos="300,420"]; c [pos="500,200"]; a -> b -> c -> a; }\n',
  'petersen.graphml': xml('<graph edgedefault="undirected">\n' +
    Array.from({length: 10}, (_, i) => `<node id="n${i + 1}"/>\n`).join('') +
    kPetersen.map(([u, v]) => `<edge source="n${u}" target="n${v}"/>\n`).join('') + '</graph>\n'),
  'placed.graphml': xml(kKeys + '<graph edgedefault="undirected">\n' +
    kPlaced.map(([v, x, y]) => `<node id="v${v}"><data key="x">${x}</data><data key="y">\n  ${y}\n</data></node>\n`).join('') +
    kPlacedEdges.map(([u, v]) => `<edge source="v${u}" target="v${v}"/>\n`).join('') + '</graph>\n'),
  'directed.graphml': xml('<graph edgedefault="directed"><node id="a"/><node id="b"/><node id="c"/>' +
    '<edge source="a" target="b"/><edge source="b" target="c"/></graph>\n'),
  // Names, which the screen does not show: a label with quotes and past ASCII, an id, data.
  'named.dot': 'graph { alg [label="\u00c1lgebra \\"1\\""]; geo; alg -- geo -- 3 }\n',
  'named.graphml': xml('<key id="l" for="node" attr.name="label" attr.type="string"/><graph edgedefault="undirected">' +
    '<node id="fr"><data key="l">France &amp; co</data></node><node id="es"/><edge source="fr" target="es"/></graph>\n'),
  // A colouring handed out to check: K4 and a pendant vertex, an edge's ends sharing a colour.
  'handed.dot': 'graph { 1 [colour=1]; 2 [colour=2]; 3 [colour=3]; 4 [colour=1]; 5 [colour=2]; ' +
    '1 -- 2; 1 -- 3; 1 -- 4; 2 -- 3; 2 -- 4; 3 -- 4; 4 -- 5 }\n',
  // No extension: GraphML by its first words.
  'sniffed': xml('<graph edgedefault="undirected"><node id="a"/><node id="b"/><edge source="a" target="b"/></graph>\n'),
};

const many = Array.from({length: 31}, (_, i) => `v${i}`);
const kBad = {
  'syntax.dot': 'graph {\n  a -- b;\n  b -- ;\n}\n',
  'loop.dot': 'graph { a -- b; b -- b }\n',
  'pos.dot': 'graph { a [pos="left"]; a -- b }\n',
  'many.dot': `graph { ${many.join('; ')} }\n`,
  'nul.gv': 'graph { a -- b }\0\n',
  'empty.dot': '',
  'notes': 'some notes, not a graph\n',
  'edges.txt': '1 2\n2 3\n3 1\n',
  'unclosed.graphml': xml('<graph edgedefault="undirected"><node id="a"/>\n'),
  'nodefault.graphml': xml('<graph><node id="a"/></graph>\n'),
  'loop.graphml': xml('<graph edgedefault="undirected"><node id="a"/><edge source="a" target="a"/></graph>\n'),
  'x.graphml': xml(kKeys + '<graph edgedefault="undirected"><node id="a"><data key="x">far</data><data key="y">1</data></node></graph>\n'),
  'many.graphml': xml(`<graph edgedefault="undirected">${many.map((v) => `<node id="${v}"/>`).join('')}</graph>\n`),
  'big.dot': `graph { a -- b }\n${' '.repeat(4 << 20)}\n`,
};

before(async () => {
  for (const [name, text] of Object.entries({...kGood, ...kBad})) fs.writeFileSync(path.join(work, name), text);
  fs.writeFileSync(path.join(work, 'colour.mouse'), 'click 312 425\nwait 4000\n');  // "Colorea", and its time
  fs.writeFileSync(path.join(work, 'clear.mouse'), 'click 90 425\nwait 100\n');  // "Borrar"
  session = await launch(buildWeb, work);
  origin = session.origin;
});

after(async () => {
  if (session) await session.stop();
  fs.rmSync(work, {recursive: true, force: true});
});

// The native headless run with these arguments: its status, its lines on stderr and its last
// screen as a data URL.
function native(args, shot) {
  const png = path.join(work, `${shot}.png`);
  const run = spawnSync(rediruv, ['--headless', ...args, '--screenshot', png], {cwd: work, encoding: 'utf8'});
  const screen = fs.existsSync(png) ? `data:image/png;base64,${fs.readFileSync(png).toString('base64')}` : null;
  return {status: run.status, stderr: run.stderr.trimEnd(), screen};
}

// Opens a page and counts its requests for the graph files' module.
async function opened(url, {block = false} = {}) {
  const page = await session.browser.newPage();
  await page.setViewport({width: 1400, height: 1100});
  page.errors = [];
  page.fetches = 0;
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (block) await page.setRequestInterception(true);
  page.on('request', (request) => {
    const module = request.url().endsWith(`/${kModule}`);
    if (module) ++page.fetches;
    if (block) module ? request.abort() : request.continue();
  });
  await page.goto(url);
  return page;
}

const message = (page) => page.$eval('#message', (m) => m.textContent);
const runs = (page, n) => page.waitForFunction((k) => performance.getEntriesByName('rediruv-run').length === k, {}, n);

test('each graph file opened in the page gives the native screen and lines', async (t) => {
  for (const name of Object.keys(kGood)) {
    for (const coloured of [false, true]) {
      await t.test(`${name}${coloured ? ' coloured' : ''}`, async () => {
        const want = native(['--open', name, ...(coloured ? ['--replay', 'colour.mouse'] : [])], `open-${name}-${coloured}`);
        assert.equal(want.status, 0);
        const page = await opened(`${origin}/index.html?open=/work/${name}${coloured ? '&replay=/work/colour.mouse' : ''}&headless`);
        assert.equal(await ended(page), '0');
        assert.equal(await differences(page, want.screen), 0);
        assert.equal(await message(page), want.stderr);
        assert.deepEqual(page.errors, []);
        await page.close();
      });
    }
  }
});

test('a colouring a file carries is checked beside the screen as natively, against the exact count too', async () => {
  const want = native(['--exact', '--open', 'handed.dot', '--replay', 'colour.mouse'], 'handed-exact');
  assert.match(want.stderr, /colouring is not proper: edge 1-4 joins two vertices of one colour; it uses 3 colours\n.*is not proper; 4 colours suffice$/);
  const page = await opened(`${origin}/index.html?open=/work/handed.dot&replay=/work/colour.mouse&exact&headless`);
  assert.equal(await ended(page), '0');
  assert.equal(await differences(page, want.screen), 0);
  assert.equal(await message(page), want.stderr);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('each bad graph file gives the native message and status 2', async (t) => {
  for (const name of Object.keys(kBad)) {
    await t.test(name, async () => {
      const want = native(['--open', name], `bad-${name}`);
      assert.equal(want.status, 2);
      assert.match(want.stderr, /^rediruv: /);
      const page = await opened(`${origin}/index.html?open=/work/${encodeURIComponent(name)}&headless`);
      assert.equal(await ended(page), '2');
      assert.equal(await message(page), want.stderr);
      await page.close();
    });
  }
});

test('each drawing saved in the page is the native --save file, byte for byte', async (t) => {
  const cases = [];
  for (const file of ['drawing.dot', 'drawing.gv', 'drawing.graphml', 'drawing.col']) {
    cases.push({name: `${file} of an opened DOT graph, coloured`, query: 'open=/work/petersen.dot&replay=/work/colour.mouse', args: ['--open', 'petersen.dot', '--replay', 'colour.mouse'], file});
    cases.push({name: `${file} of an opened GraphML graph at its positions`, query: 'open=/work/placed.graphml', args: ['--open', 'placed.graphml'], file});
    cases.push({name: `${file} of an opened DOT graph with names`, query: 'open=/work/named.dot', args: ['--open', 'named.dot'], file});
  }
  cases.push({name: 'DOT of a drawing by hand, coloured', query: 'replay=sudamerica', args: ['--replay', path.join(__dirname, '../../examples/sudamerica.mouse')], file: 'hand.dot'});
  for (const c of cases) {
    await t.test(c.name, async () => {
      const saved = path.join(work, `native-${c.file}`);
      assert.equal(spawnSync(rediruv, ['--headless', ...c.args, '--save', saved], {cwd: work}).status, 0);
      const page = await opened(`${origin}/index.html?${c.query}&save=${c.file}&headless`);
      assert.equal(await ended(page), '0');
      assert.equal(await download(page, c.file), fs.readFileSync(saved, 'utf8'));
      await page.close();
    });
  }
});

test('the names of an opened file are listed beside the screen until "Borrar"', async (t) => {
  const cases = [
    {file: 'named.dot', names: [['1', '\u00c1lgebra "1"'], ['2', 'geo']]},
    {file: 'named.graphml', names: [['1', 'France & co'], ['2', 'es']]},
    {file: 'named.dot', replay: 'clear.mouse', names: []},
    {file: 'petersen.dot', names: []},
  ];
  for (const c of cases) {
    await t.test(`${c.file}${c.replay ? ' cleared' : ''}`, async () => {
      const page = await opened(`${origin}/index.html?open=/work/${c.file}${c.replay ? `&replay=/work/${c.replay}` : ''}&headless`);
      assert.equal(await ended(page), '0');
      assert.deepEqual(await page.$$eval('#names li', (items) => items.map((i) => [String(i.value), i.textContent])), c.names);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

test('the first load fetches no graph module until a graph is opened, then once', async () => {
  // A live run at rest, and runs with no graph, fetch nothing.
  const live = await opened(`${origin}/index.html`);
  await live.waitForFunction(() => document.getElementById('screen').style.cursor !== '');
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(live.fetches, 0);
  assert.equal(await live.evaluate(() => typeof createRediruvGraphs), 'undefined');
  await live.close();
  const page = await opened(`${origin}/index.html?headless`);
  assert.equal(await ended(page), '0');
  assert.equal(page.fetches, 0);
  // The first graph opened fetches it; the next is read by the module already there.
  for (const [n, name] of [[2, 'placed.graphml'], [3, 'directed.dot']]) {
    await (await page.$('#open-graph')).uploadFile(path.join(work, name));
    await runs(page, n);
    assert.equal(await ended(page), '0');
    assert.equal(await differences(page, native(['--open', name], `lazy-${name}`).screen), 0);
    assert.equal(page.fetches, 1);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('each graph file is read by a module of its own, held to the reading bound', async () => {
  const page = await opened(`${origin}/index.html?headless`);
  assert.equal(await ended(page), '0');
  // A DOT file read after another: its lines are counted from its own first line.
  await (await page.$('#open-graph')).uploadFile(path.join(work, 'petersen.dot'));
  await runs(page, 2);
  await (await page.$('#open-graph')).uploadFile(path.join(work, 'syntax.dot'));
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('syntax.dot'));
  assert.equal(await message(page), native(['--open', 'syntax.dot'], 'fresh-syntax').stderr);
  // No instance grows past the bound: an allocation beyond it fails.
  assert.equal(await page.evaluate(async () => (await rediruvGraphFiles.load())._malloc(600 << 20)), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a page opened from a folder reads the graph files chosen beside the canvas', async () => {
  const page = await opened(`file://${buildWeb}/index.html?headless`);
  assert.equal(await ended(page), '0');
  // The chooser and the page's text list the formats the program reads.
  assert.equal(await page.$eval('#open-graph', (e) => e.accept), '.col,.dimacs,.dot,.gv,.graphml,text/plain');
  assert.match(await page.$eval('#formats', (e) => e.textContent), /^Graph files: DIMACS, DOT and GraphML, read /);
  for (const [n, name] of [[2, 'placed.gv'], [3, 'placed.graphml'], [4, 'petersen.dot']]) {
    await (await page.$('#open-graph')).uploadFile(path.join(work, name));
    await runs(page, n);
    assert.equal(await ended(page), '0');
    assert.equal(await differences(page, native(['--open', name], `folder-${name}`).screen), 0);
  }
  assert.equal(page.fetches, 1);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a graph module that cannot be fetched is said in one line', async (t) => {
  const cases = [
    {name: 'opening', query: 'open=/work/placed.gv', status: '2', says: /^rediruv: placed\.gv: the page's graph-file module could not be loaded$/},
    {name: 'saving', query: 'replay=triangle&save=t.dot', status: '1', says: /^rediruv: cannot write \S*t\.dot: the page's graph-file module could not be loaded$/},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await opened(`${origin}/index.html?${c.query}&headless`, {block: true});
      assert.equal(await ended(page), c.status);
      assert.match(await message(page), c.says);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

test('the page links its notice, which names Graphviz\'s and Boost\'s code and holds their licences', async () => {
  const page = await opened(`file://${buildWeb}/index.html?headless`);
  assert.equal(await ended(page), '0');
  const href = await page.$eval('a#licences', (a) => a.href);
  assert.equal(href, `file://${buildWeb}/copyright.txt`);
  const notice = fs.readFileSync(path.join(buildWeb, 'copyright.txt'), 'utf8');
  for (const line of [/^Files: rediruv_graphs\.js\nCopyright: [^]*AT&T[^]*Indiana University[^]*?\nLicense: MIT and EPL-1\.0 and BSL-1\.0$/m,
    /^License: EPL-1\.0\n Eclipse Public License - v 1\.0$/m, /^License: BSL-1\.0\n Boost Software License - Version 1\.0/m,
    /^License: MIT\n MIT License$/m, /^ apt-get source .*\bgraphviz=2\.42\.2/m, /^ apt-get source .*\bboost1\.74=1\.74\.0/m])
    assert.match(notice, line);
  await page.close();
});
