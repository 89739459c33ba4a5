// SPDX-License-Identifier: MIT
// The page's page.js as web/web.cmake builds it from the parts in web/page/: every part listed,
// each a script of its own, joined with their code unchanged, and what the page loads minified
// (the page's scripts and the program's runtime), the licence line its one comment.
// Usage: node bundle_test.js SOURCE BUILD_WEB (acorn on NODE_PATH)
'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const acorn = require('acorn');

const [source, buildWeb] = process.argv.slice(2).map((p) => path.resolve(p));
const partsDir = path.join(source, 'web', 'page');
const listed = /^set\(PAGE_PARTS ([^)]*)\)$/m.exec(fs.readFileSync(path.join(source, 'web', 'web.cmake'), 'utf8'))[1].split(' ');

// The syntax tree without the places of its nodes, which comments shift.
function tree(text) {
  const places = new Set(['start', 'end', 'raw']);
  return JSON.stringify(acorn.parse(text, {ecmaVersion: 'latest', sourceType: 'script'}), (k, v) => (places.has(k) ? undefined : v));
}

test('every part in web/page/ is built into page.js, in the listed order, its code unchanged', () => {
  const present = fs.readdirSync(partsDir).filter((n) => n.endsWith('.js')).map((n) => n.slice(0, -3));
  assert.deepEqual([...present].sort(), [...listed].sort());
  const parts = listed.map((name) => fs.readFileSync(path.join(partsDir, `${name}.js`), 'utf8'));
  for (const [i, part] of parts.entries()) assert.doesNotThrow(() => tree(part), `${listed[i]}.js`);
  const joined = fs.readFileSync(path.join(buildWeb, 'CMakeFiles', 'page.js'), 'utf8');
  assert.equal(tree(joined), tree(parts.join('')));
});

test('the scripts a page loads are minified, the licence line kept', () => {
  for (const [name, original] of [['page.js', path.join(buildWeb, 'CMakeFiles', 'page.js')], ['graphs.js', path.join(source, 'web', 'graphs.js')],
    ['panel.js', path.join(buildWeb, 'CMakeFiles', 'panel.js')], ['rediruv.js', path.join(buildWeb, 'program', 'rediruv.js')]]) {
    const built = fs.readFileSync(path.join(buildWeb, name), 'utf8');
    assert.doesNotThrow(() => tree(built), name);
    assert.ok(built.length < 0.8 * fs.readFileSync(original, 'utf8').length, `${name} is not minified`);
    const comments = [];
    acorn.parse(built, {ecmaVersion: 'latest', sourceType: 'script', onComment: (block, text) => comments.push(text.trim())});
    assert.ok(comments.every((c) => c === 'SPDX-License-Identifier: MIT'), `${name}: ${comments}`);
  }
});
