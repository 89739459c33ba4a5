// SPDX-License-Identifier: MIT
// The files a URL's `replay` and `open` name: an example of the page's own, or the bytes at a
// URL, read no further than the program would read them.
'use strict';
((page) => {
  const {kScriptCap, kGraphCap} = page;

  // The example sessions (examples.js), loaded the first time a URL names one.
  const base = document.currentScript.src;
  let examples = null;
  function loadExamples() {
    if (!examples) {
      examples = new Promise((resolve, reject) => {
        const script = Object.assign(document.createElement('script'), {src: new URL('examples.js', base).href});
        script.onload = () => resolve(rediruvExamples);
        script.onerror = () => reject(new Error('the examples did not load'));
        document.head.append(script);
      });
      examples.catch(() => (examples = null));
    }
    return examples;
  }

  // The script a `replay` value names: an example of the page's own, or a URL fetched and read
  // as text, nothing else. A bare word names an example only.
  async function replaySource(value) {
    const example = value.replace(/\.mouse$/, '');
    const bare = /^[A-Za-z0-9_-]+$/.test(example);
    const known = bare ? await loadExamples() : {};
    if (Object.hasOwn(known, example)) return {name: `${example}.mouse`, bytes: new TextEncoder().encode(known[example])};
    if (bare && example === value)
      throw new Error(`no such example '${page.shown(value)}' (the examples: ${Object.keys(known).sort().join(', ')})`);
    // The program reads no script longer than 64 MiB: a byte more is enough for it to say so.
    return fetched(value, {cap: kScriptCap + 1, fallback: 'session.mouse', control: 'Replay a session file'});
  }

  // The graph file an `open` value names: a URL fetched and read as text, which the program
  // then reads as a graph file only. It reads none longer than 4 MiB.
  function graphSource(value) {
    return fetched(value, {cap: kGraphCap + 1, fallback: 'graph.col', control: 'Open a graph file'});
  }

  // The bytes at a URL, at most cap of them, and a file name for them. A data: or blob: URL has
  // no name of its own: it is named as such, its format left to its content.
  async function fetched(value, {cap, fallback, control}) {
    let url;
    try {
      url = new URL(value, location.href);
    } catch (e) {
      throw new Error(`cannot read '${page.shown(value)}': not a URL`);
    }
    if (!['http:', 'https:', 'file:', 'data:', 'blob:'].includes(url.protocol))
      throw new Error(`cannot read '${page.shown(value)}': not a URL the page reads`);
    const unnamed = url.protocol === 'data:' || url.protocol === 'blob:';
    const what = unnamed ? `the ${url.protocol} URL` : `'${page.shown(value)}'`;
    let response;
    try {
      response = await fetch(url, {credentials: 'same-origin'});
    } catch (e) {
      throw new Error(`cannot read ${what}: ${location.protocol === 'file:' && !unnamed ? `a page opened from a file cannot fetch (use "${control}")` : 'the fetch failed'}`);
    }
    if (!response.ok) throw new Error(`cannot read ${what}: HTTP ${response.status}`);
    const bytes = await readCapped(response, cap);
    if (unnamed) return {name: `${url.protocol.slice(0, -1)}-URL`, shownAs: `the ${url.protocol} URL`, bytes};
    let last = url.pathname.split('/').pop();
    try {
      last = decodeURIComponent(last);
    } catch (e) {
      // a stray % stays as it is
    }
    return {name: page.fileName(last, fallback), bytes};
  }

  async function readCapped(response, kCap) {
    const parts = [];
    let total = 0;
    const reader = response.body.getReader();
    while (total < kCap) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value.subarray(0, kCap - total));
      total += parts[parts.length - 1].length;
    }
    reader.cancel();
    const bytes = new Uint8Array(total);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  Object.assign(page, {replaySource, graphSource, readCapped});
})(rediruvPage);
