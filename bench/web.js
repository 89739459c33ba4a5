// SPDX-License-Identifier: MIT
// The page's figures in Debian's Chromium: the first frame after navigation, the first load's
// gzip size, the graph files' module's and the proof module's, "Colorea" in the page against
// native on the colouring benchmark's drawings, a graph file opened (read, laid out, drawn) the
// first time, with the module's load, and again, and the page's CPU with the pointer still.
// Usage: NODE_PATH=... node bench/web.js BUILD_WEB NATIVE_REDIRUV
'use strict';
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const [buildWeb, rediruv] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rediruv-bench-'));
const kRounds = 5;

// The colouring benchmark's drawings (tests/common/graphs.h), as session scripts.
function centre(i) {
  return [40 + 60 * (i % 10) + Math.floor(i / 10), 55 + 90 * Math.floor(i / 10) + (i % 10)];
}
function edges(n, density) {
  let s = 3;
  const draw = (m) => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return (s >>> 8) % m;
  };
  const list = [];
  for (let p = 0; p < n; p++) for (let q = p + 1; q < n; q++) if (density === 100 || draw(100) < density) list.push([p, q]);
  return list;
}
// The drawing made and cleared kRepeats times, coloured each time when colour: the page's code
// has long reached its optimizing compiler's tier by the later ones, as in a session.
const kRepeats = 10;
function script(n, density, colour) {
  const lines = [];
  for (let r = 0; r < kRepeats; r++) {
    lines.push('click 160 425');
    for (let i = 0; i < n; i++) lines.push(`click ${centre(i).join(' ')}`);
    lines.push('click 160 425');
    for (const [a, b] of edges(n, density)) {
      const [xa, ya] = centre(a), [xb, yb] = centre(b);
      lines.push('click 237 425', `click ${xa + 3} ${ya - 3}`, `click ${xb - 3} ${yb + 3}`);
    }
    if (colour) lines.push('click 312 425');
    lines.push('click 90 425');  // Borrar
  }
  return `${lines.join('\n')}\n`;
}

function serve() {
  return new Promise((resolve) => {
    const server = http.createServer((request, response) => {
      let name;
      try {
        name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).slice(1);
      } catch {
        return response.writeHead(400).end();  // a stray % must not end the server
      }
      const file = fs.existsSync(path.join(buildWeb, name)) ? path.join(buildWeb, name) : path.join(work, name);
      // Only the page's folder and the bench's own files are served.
      if (!file.startsWith(buildWeb + path.sep) && !file.startsWith(work + path.sep)) return response.writeHead(403).end();
      const type = file.endsWith('.wasm') ? {'Content-Type': 'application/wasm'} : {};  // compiled as it streams in
      fs.readFile(file, (error, data) => (error ? response.writeHead(404).end() : response.writeHead(200, type).end(data)));
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

function nativeMs(file) {
  return nativeRunMs(['--replay', file]);
}

function nativeRunMs(args) {
  const times = [];
  for (let i = 0; i < kRounds; i++) {
    const start = process.hrtime.bigint();
    execFileSync(rediruv, ['--headless', ...args], {cwd: work});
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return median(times);
}

async function pageMs(browser, origin, name) {
  return pageRunMs(browser, origin, `replay=${name}&headless`);
}

async function pageRunMs(browser, origin, query) {
  const times = [];
  for (let i = 0; i < kRounds; i++) {
    const page = await browser.newPage();
    await page.goto(`${origin}/index.html?${query}`);
    await page.waitForSelector('#screen[data-status]', {timeout: 120000});
    times.push(await page.evaluate(() => performance.getEntriesByName('rediruv-run')[0].duration));
    await page.close();
  }
  return median(times);
}

(async () => {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(work, 'profile')}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args});

  const firsts = [];
  for (let i = 0; i < kRounds; i++) {
    const page = await browser.newPage();
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(() => performance.getEntriesByName('rediruv-first-frame').length > 0);
    firsts.push(await page.evaluate(() => performance.getEntriesByName('rediruv-first-frame')[0].startTime));
    await page.close();
  }
  console.log(`first frame after navigation: ${median(firsts).toFixed(0)} ms (median of ${kRounds})`);

  const size = (files) => {
    let raw = 0, gzip = 0;
    for (const file of files) {
      const bytes = fs.readFileSync(path.join(buildWeb, file));
      raw += bytes.length;
      gzip += zlib.gzipSync(bytes, {level: 9}).length;
    }
    return `${(raw / 1024).toFixed(0)} KB, ${(gzip / 1024).toFixed(1)} KB gzip`;
  };
  console.log(`first load over HTTP: the program, rediruv.js and rediruv.wasm: ${size(['rediruv.js', 'rediruv.wasm'])}; the page around it: ${size(['index.html', 'page.js', 'graphs.js', 'page.css'])}; in all: ${size(['rediruv.js', 'rediruv.wasm', 'index.html', 'page.js', 'graphs.js', 'page.css'])}`);
  console.log(`from a folder, rediruv_wasm.js in place of rediruv.wasm: ${size(['rediruv.js', 'rediruv_wasm.js', 'index.html', 'page.js', 'graphs.js', 'page.css'])}`);
  console.log(`the view of the search, when opened: panel.js, panel.css and uPlot: ${size(['panel.js', 'panel.css', 'uPlot.iife.min.js', 'uPlot.min.css'])}`);
  console.log(`the graph files' module, rediruv_graphs.js: ${size(['rediruv_graphs.js'])}`);
  console.log(`the proof module, rediruv_drat.js: ${size(['rediruv_drat.js'])}`);

  console.log(`\n| "Colorea" (drawing, mean of ${kRepeats} in a run) | native ms | page ms | ratio |\n|---|---:|---:|---:|`);
  for (const [n, density] of [[30, 10], [30, 30], [30, 50], [30, 70], [30, 90], [30, 100], [16, 100]]) {
    const name = `d${n}-${density}`;
    fs.writeFileSync(path.join(work, `${name}.mouse`), script(n, density, true));
    fs.writeFileSync(path.join(work, `${name}-drawn.mouse`), script(n, density, false));
    const native = nativeMs(path.join(work, `${name}.mouse`)) - nativeMs(path.join(work, `${name}-drawn.mouse`));
    const inPage = (await pageMs(browser, origin, `${name}.mouse`)) - (await pageMs(browser, origin, `${name}-drawn.mouse`));
    const each = (ms) => (ms / kRepeats).toFixed(1);
    console.log(`| ${n} vertices, ${density} % | ${each(native)} | ${each(inPage)} | ${(inPage / native).toFixed(2)} |`);
  }

  // A graph file opened: the run's time past an empty one's, native and in the page, the first
  // time in a page (with the graph files' module's load, also given alone) and again ("Start
  // again" in the same page).
  console.log('\n| opened (read, laid out, drawn) | native ms | page, first ms | module load ms | page, again ms |\n|---|---:|---:|---:|---:|');
  const nativeEmpty = nativeRunMs([]);
  const pageEmpty = await pageRunMs(browser, origin, 'headless');
  const petersen = [[0, 1], [1, 2], [2, 3], [3, 4], [4, 0], [0, 5], [1, 6], [2, 7], [3, 8], [4, 9], [5, 7], [7, 9], [9, 6], [6, 8], [8, 5]];
  const formats = {
    col: (n, list) => `p edge ${n} ${list.length}\n${list.map(([a, b]) => `e ${a + 1} ${b + 1}\n`).join('')}`,
    dot: (n, list) => `graph {\n${Array.from({length: n}, (_, i) => `  ${i + 1};\n`).join('')}${list.map(([a, b]) => `  ${a + 1} -- ${b + 1};\n`).join('')}}\n`,
    graphml: (n, list) => '<?xml version="1.0"?>\n<graphml><graph edgedefault="undirected">\n' +
      Array.from({length: n}, (_, i) => `<node id="n${i + 1}"/>\n`).join('') +
      list.map(([a, b]) => `<edge source="n${a + 1}" target="n${b + 1}"/>\n`).join('') + '</graph></graphml>\n',
  };
  const graphs = [['Petersen', 10, petersen, ['col', 'dot', 'graphml']], ['30 vertices, 20 %', 30, edges(30, 20), ['col']],
    ['30 vertices, 50 %', 30, edges(30, 50), ['col', 'dot', 'graphml']], ['30 vertices, 100 %', 30, edges(30, 100), ['col']]];
  for (const [label, n, list, kinds] of graphs) {
    for (const kind of kinds) {
      const name = `open-${n}-${list.length}.${kind}`;
      fs.writeFileSync(path.join(work, name), formats[kind](n, list));
      const native = nativeRunMs(['--open', name]) - nativeEmpty;
      const first = [], load = [], again = [];
      for (let i = 0; i < kRounds; i++) {
        const page = await browser.newPage();
        await page.goto(`${origin}/index.html?open=${name}&headless`);
        await page.waitForSelector('#screen[data-status]', {timeout: 120000});
        await page.click('#again');
        await page.waitForFunction(() => performance.getEntriesByName('rediruv-run').length === 2 &&
          document.getElementById('screen').hasAttribute('data-status'), {timeout: 120000});
        const [runs, loads] = await page.evaluate(() => [performance.getEntriesByName('rediruv-run').map((e) => e.duration),
          performance.getEntriesByName('rediruv-graphs-load').map((e) => e.duration)]);
        first.push(runs[0] - pageEmpty);
        again.push(runs[1] - pageEmpty);
        load.push(loads[0]);
        await page.close();
      }
      const ms = (values) => median(values).toFixed(1);
      console.log(`| ${label}, .${kind} | ${native.toFixed(1)} | ${ms(first)} | ${ms(load)} | ${ms(again)} |`);
    }
  }

  // The main thread's busy time over ten seconds in each state of a live page, the pointer still.
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1100});
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => performance.getEntriesByName('rediruv-first-frame').length > 0);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const r = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  const at = (x, y) => [r.left + ((x + 0.5) * r.width) / 640, r.top + ((y + 0.5) * r.height) / 480];
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const move = async (x, y) => {
    await page.mouse.move(...at(x, y));
    await pause(300);
  };
  const click = async (x, y) => {
    await move(x, y);
    await page.mouse.down();
    await pause(50);
    await page.mouse.up();
    await pause(400);
  };
  const measure = async (what) => {
    await pause(1000);
    const before = await busy();
    await pause(10000);
    console.log(`| ${what} | ${((100 * ((await busy()) - before)) / 10).toFixed(2)} % |`);
  };
  console.log('\n| live page, pointer still | main thread |\n|---|---:|');
  await move(320, 200);
  await measure('main loop');
  await click(160, 425);  // Nodo
  await click(150, 100);
  await click(350, 200);
  await move(500, 250);
  await measure('vertex mode');
  await click(160, 425);
  await click(237, 425);  // Arista
  await click(155, 105);
  await move(300, 160);
  await measure('edge mode after its first click');
  await click(345, 195);
  await click(312, 425);  // Colorea
  await move(320, 200);
  await measure('locked after "Colorea"');
  await browser.close();
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
})();
