// SPDX-License-Identifier: MIT
// The page around the program: the URL's parameters as the command line, the canvas placed in
// whole device pixels, the pointer as the mouse, and what a run leaves (its status, its files).
'use strict';
(() => {
  const kWidth = 640, kHeight = 480;
  // The longest script and graph file the program reads (64 MiB, 4 MiB); one byte more is read,
  // so that the program itself says a file is too long.
  const kScriptCap = 64 << 20, kGraphCap = 4 << 20;
  const canvas = document.getElementById('screen');
  const bar = document.getElementById('bar');
  const message = document.getElementById('message');
  const downloads = document.getElementById('downloads');
  const again = document.getElementById('again');
  const opener = document.getElementById('open');
  const graphOpener = document.getElementById('open-graph');
  const saver = document.getElementById('save');
  const context = canvas.getContext('2d', {alpha: false});

  let askedScale = 0;  // the program's --scale, 0 until a run opens the canvas asking for one
  let current = null;  // the run in progress or last ended
  let pendingUrls = [];

  // -- Placement: the largest integer scale of device pixels that fits below the bar, centred.
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const top = Math.round(bar.offsetHeight * dpr);
    const width = Math.floor(window.innerWidth * dpr), height = Math.floor(window.innerHeight * dpr) - top;
    const fits = Math.max(1, Math.min(Math.floor(width / kWidth), Math.floor(height / kHeight)));
    const scale = askedScale > 0 ? Math.max(1, Math.min(Math.floor(askedScale * dpr), fits)) : fits;
    canvas.style.width = `${(kWidth * scale) / dpr}px`;
    canvas.style.height = `${(kHeight * scale) / dpr}px`;
    canvas.style.left = `${Math.max(0, Math.floor((width - kWidth * scale) / 2)) / dpr}px`;
    canvas.style.top = `${(top + Math.max(0, Math.floor((height - kHeight * scale) / 2))) / dpr}px`;
  }
  window.addEventListener('resize', layout);
  // A zoom or a move to another screen changes the ratio without always resizing.
  (function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      layout();
      watchRatio();
    }, {once: true});
  })();
  layout();

  // -- The screen: palette indices of the program's memory as an image of the area (x1, y1
  // excluded, never empty).
  function paint(heap8, heap32, pixels, palette, x0, y0, x1, y1) {
    const w = Math.max(1, x1 - x0), h = Math.max(1, y1 - y0);
    const colours = new Uint32Array(16);
    for (let i = 0; i < 16; ++i) {
      const argb = heap32[(palette >> 2) + i];
      // ImageData is R, G, B, A in memory: a little-endian word 0xAABBGGRR.
      colours[i] = ((argb & 0xff000000) | ((argb & 0xff) << 16) | (argb & 0xff00) | ((argb >> 16) & 0xff)) >>> 0;
    }
    const image = new ImageData(w, h);
    const words = new Uint32Array(image.data.buffer);
    for (let y = 0; y < h; ++y) {
      const row = pixels + (y0 + y) * kWidth + x0;
      for (let x = 0; x < w; ++x) words[y * w + x] = colours[heap8[row + x] & 15];
    }
    return image;
  }

  // -- The mouse: buttons pressed on the canvas, released when the pointer leaves it or the
  // page loses the focus.
  const kButtonBits = [1, 4, 2];  // DOM left, middle, right to the driver's left 1, right 2, middle 4
  let held = 0;
  let last = {x: 0, y: 0};
  function point(e) {
    const r = canvas.getBoundingClientRect();
    const clamp = (v, n) => Math.min(n - 1, Math.max(0, v));
    return {
      x: clamp(Math.floor(((e.clientX - r.left) * kWidth) / r.width), kWidth),
      y: clamp(Math.floor(((e.clientY - r.top) * kHeight) / r.height), kHeight),
    };
  }
  function send(at) {
    last = at;
    if (current && current.hooks) current.hooks.event(at.x, at.y, held);
  }
  function button(e, down) {
    const bit = kButtonBits[e.button] || 0;
    held = down ? held | bit : held & ~bit;
  }
  canvas.addEventListener('pointerdown', (e) => {
    button(e, true);
    send(point(e));
  });
  canvas.addEventListener('pointerup', (e) => {
    button(e, false);
    send(point(e));
  });
  canvas.addEventListener('pointermove', (e) => {
    // A second button, chorded (the driver's bits are the DOM's `buttons` bits).
    if (e.button >= 0) button(e, (e.buttons & (kButtonBits[e.button] || 0)) !== 0);
    send(point(e));
  });
  canvas.addEventListener('pointerleave', (e) => {
    held = 0;
    send(point(e));
  });
  window.addEventListener('blur', () => {
    held = 0;
    send(last);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // -- The hooks the canvas back end calls (Module.page), one set per run.
  function hooks(run) {
    let wake = null;
    let buttons = 0;  // as the last event left them
    return {
      events: [],
      closed: false,
      event(x, y, now) {
        const q = this.events;
        const tail = q[q.length - 1];
        const move = now === buttons;
        buttons = now;
        // Of moves in a row not yet taken, only the last place counts; a press or a release
        // keeps its own.
        if (move && tail && tail.move) Object.assign(tail, {x, y});
        else q.push({x, y, buttons: now, move});
        if (wake) wake();
      },
      open(scale, visible) {
        askedScale = scale;
        layout();
        this.pointer(visible);
      },
      // The run's screen stays on the canvas, under the system's pointer again.
      close() {
        if (run === current) canvas.style.cursor = 'default';
      },
      pointer(visible) {
        canvas.style.cursor = visible ? 'default' : 'none';
      },
      present(heap8, heap32, pixels, palette, x0, y0, x1, y1) {
        if (run !== current) return;
        context.putImageData(paint(heap8, heap32, pixels, palette, x0, y0, x1, y1), x0, y0);
        if (!performance.getEntriesByName('rediruv-first-frame').length) performance.mark('rediruv-first-frame');
      },
      wait(ms) {
        if (this.events.length || this.closed) return Promise.resolve();
        return new Promise((resolve) => {
          const timer = ms >= 0 ? setTimeout(() => done(), ms) : 0;
          const done = () => {
            clearTimeout(timer);
            wake = null;
            resolve();
          };
          wake = done;
        });
      },
      // A moment for the browser to paint, without a timer's minimum delay.
      yield() {
        return new Promise((resolve) => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => resolve();
          channel.port2.postMessage(0);
        });
      },
      async encodePng(heap8, heap32, pixels, palette) {
        const picture = document.createElement('canvas');
        picture.width = kWidth;
        picture.height = kHeight;
        picture.getContext('2d').putImageData(paint(heap8, heap32, pixels, palette, 0, 0, kWidth, kHeight), 0, 0);
        const blob = await new Promise((resolve) => picture.toBlob(resolve, 'image/png'));
        return blob ? new Uint8Array(await blob.arrayBuffer()) : null;
      },
      stop() {
        this.closed = true;
        if (wake) wake();
      },
    };
  }

  // -- The URL's parameters as the command line's options, with the same names.
  const params = new URLSearchParams(location.search);
  const kFlags = new Set(['headless', 'exact']);
  const kInputs = new Set(['replay', 'open', 'save']);  // read or named by the page itself

  // Shown as text, cut short: it may come from anyone's link.
  function shown(text) {
    const printable = String(text).replace(/[\u0000-\u001f\u007f]/g, '?');
    return printable.length > 120 ? `${printable.slice(0, 117)}...` : printable;
  }
  // A file name for the run's own folder, whatever the URL's last part holds.
  function fileName(text, fallback) {
    const name = String(text).replace(/[^A-Za-z0-9._-]/g, '_').replace(/^[.]+/, '');
    return name.length > 0 && name.length <= 100 ? name : fallback;
  }

  function say(line) {
    message.textContent = message.textContent ? `${message.textContent}\n${line}` : line;
    message.title = message.textContent;
  }

  // The script a `replay` value names: an example of the page's own, or a URL fetched and read
  // as text, nothing else.
  async function replaySource(module, value) {
    const example = value.replace(/\.mouse$/, '');
    if (/^[A-Za-z0-9_-]+$/.test(example) && module.FS.analyzePath(`/examples/${example}.mouse`).exists)
      return {name: `${example}.mouse`, bytes: module.FS.readFile(`/examples/${example}.mouse`)};
    // The program reads no script longer than 64 MiB: a byte more is enough for it to say so.
    return fetched(value, {cap: kScriptCap + 1, fallback: 'session.mouse', control: 'Replay a session file'});
  }

  // The graph file an `open` value names: a URL fetched and read as text, which the program
  // then reads as a graph file only. It reads none longer than 4 MiB.
  function graphSource(value) {
    return fetched(value, {cap: kGraphCap + 1, fallback: 'graph.col', control: 'Open a graph file'});
  }

  // The bytes at a URL, at most cap of them, and a file name for them.
  async function fetched(value, {cap, fallback, control}) {
    let url;
    try {
      url = new URL(value, location.href);
    } catch (e) {
      throw new Error(`cannot read '${shown(value)}': not a URL`);
    }
    if (!['http:', 'https:', 'file:', 'data:', 'blob:'].includes(url.protocol))
      throw new Error(`cannot read '${shown(value)}': not a URL the page reads`);
    let response;
    try {
      response = await fetch(url, {credentials: 'same-origin'});
    } catch (e) {
      throw new Error(`cannot read '${shown(value)}': ${location.protocol === 'file:' ? `a page opened from a file cannot fetch (use "${control}")` : 'the fetch failed'}`);
    }
    if (!response.ok) throw new Error(`cannot read '${shown(value)}': HTTP ${response.status}`);
    let last = url.pathname.split('/').pop();
    try {
      last = decodeURIComponent(last);
    } catch (e) {
      // a stray % stays as it is
    }
    return {name: fileName(last, fallback), bytes: await readCapped(response, cap)};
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

  function outputName(key, fallback) {
    const value = params.get(key);
    return value ? fileName(value, fallback) : fallback;
  }

  // The drawing's file: `save=NAME`, its format by the extension, DIMACS where it has none.
  function saveName() {
    const name = outputName('save', 'drawing.col');
    return /[^.][.][^.]+$/.test(name) ? name : `${name}.col`;
  }

  // -- A run: a fresh instance of the program, ended by its main's return. local: a session
  // script or a graph file chosen beside the canvas, in place of the URL's `replay` or `open`.
  async function start(local = {}) {
    if (current && current.hooks) current.hooks.stop();
    const run = {};
    current = run;
    for (const url of pendingUrls) URL.revokeObjectURL(url);
    pendingUrls = [];
    message.textContent = '';
    downloads.textContent = '';
    again.hidden = true;
    saver.hidden = true;
    canvas.removeAttribute('data-status');
    askedScale = 0;
    layout();

    const outputs = [];
    const module = await createRediruv({
      page: null,
      graphFiles: rediruvGraphFiles,  // the graph files' module, loaded when first needed (graphs.js)
      print: (line) => say(line),
      printErr: (line) => say(line),
      onAbort: (what) => say(`rediruv: the program stopped: ${shown(what)}`),
    });
    if (run !== current) return;
    run.hooks = module.page = hooks(run);
    run.screen = module._rediruv_screen();
    run.palette = module._rediruv_palette();
    const FS = module.FS;
    FS.mkdir('/replay');
    FS.mkdir('/out');
    FS.chdir('/replay');

    const args = [];
    let script = local.script, graph = local.graph;
    let saving = false;
    try {
      for (const [key, value] of params) {
        if (kInputs.has(key) && params.getAll(key).length > 1) {
          args.push(`--${key}=${value}`);  // the program says an option comes once
        } else if (key === 'replay') {
          if (!local.script) script = await replaySource(module, value);
        } else if (key === 'open') {
          if (!local.graph) graph = await graphSource(value);
        } else if (key === 'save') {
          saving = true;
        } else if (key === 'record' || key === 'screenshot') {
          const name = key === 'record' ? outputName(key, 'session.mouse') : outputName(key, 'screen.png');
          outputs.push({path: `/out/${name}`, name});
          args.push(`--${key}=/out/${name}`);
        } else if (kFlags.has(key) && value === '') {
          args.push(`--${key}`);
        } else {
          args.push(`--${key}=${value}`);  // the program's own check says what is wrong
        }
      }
    } catch (e) {
      if (run !== current) return;
      say(`rediruv: ${e.message}`);
      canvas.setAttribute('data-status', '2');
      again.hidden = false;
      return;
    }
    if (run !== current) return;
    // The inputs beside the shots, in the run's folder (so messages name them as given); a
    // graph named like the script is kept apart by its name.
    run.inputs = [];
    if (script) {
      const name = fileName(script.name, 'session.mouse');
      FS.writeFile(`/replay/${name}`, script.bytes);
      args.push('--replay', name);
      run.inputs.push(name);
    }
    if (graph) {
      let name = fileName(graph.name, 'graph.col');
      if (run.inputs.includes(name)) name = `graph-${name}`;
      FS.writeFile(`/replay/${name}`, graph.bytes);
      args.push('--open', name);
      run.inputs.push(name);
    }
    // A live run always keeps its drawing ("Save the drawing" ends it in order, as a closed
    // window does); a headless one when the URL asks.
    const live = !args.includes('--headless');
    if (saving || live) {
      const name = saveName();
      outputs.push({path: `/out/${name}`, name});
      args.push(`--save=/out/${name}`);
    }
    saver.hidden = !live;
    // The run's length, for the benchmarks.
    performance.mark('rediruv-main');
    const status = await main(module, args);
    performance.measure('rediruv-run', 'rediruv-main');
    ended(run, module, status, outputs);
  }

  // The program's main with these arguments, suspended and resumed by Asyncify: the promise of
  // its exit status.
  function main(module, args) {
    const argv = module._malloc(4 * (args.length + 2));
    ['rediruv', ...args].forEach((arg, i) => {
      const size = module.lengthBytesUTF8(arg) + 1;
      const at = module._malloc(size);
      module.stringToUTF8(arg, at, size);
      module.HEAP32[(argv >> 2) + i] = at;
    });
    module.HEAP32[(argv >> 2) + args.length + 1] = 0;
    return module.ccall('main', 'number', ['number', 'number'], [args.length + 1, argv], {async: true});
  }

  // The last screen stays, with the files the run wrote offered as downloads.
  function ended(run, module, status, outputs) {
    if (run !== current) return;
    if (run.screen) {
      const image = paint(module.HEAPU8, module.HEAPU32, run.screen, run.palette, 0, 0, kWidth, kHeight);
      context.putImageData(image, 0, 0);
    }
    canvas.style.cursor = 'default';  // also when the program never opened the canvas
    // A script's `shot` lines write beside it.
    for (const name of module.FS.readdir('/replay')) {
      const file = `/replay/${name}`;
      if (!run.inputs.includes(name) && module.FS.isFile(module.FS.stat(file).mode)) outputs.push({path: file, name});
    }
    for (const output of outputs) {
      if (!module.FS.analyzePath(output.path).exists) continue;
      const url = URL.createObjectURL(new Blob([module.FS.readFile(output.path)]));
      pendingUrls.push(url);
      const link = document.createElement('a');
      link.href = url;
      link.download = output.name;
      link.textContent = output.name;
      downloads.append(link);
    }
    again.hidden = false;
    saver.hidden = true;
    canvas.setAttribute('data-status', String(status));
  }

  again.addEventListener('click', () => start());
  // A file chosen is read no further than the program would read it: a byte past its cap.
  for (const [input, kind, cap] of [[opener, 'script', kScriptCap], [graphOpener, 'graph', kGraphCap]]) {
    input.addEventListener('change', async () => {
      const file = input.files[0];
      input.value = '';
      if (file) start({[kind]: {name: file.name, bytes: new Uint8Array(await file.slice(0, cap + 1).arrayBuffer())}});
    });
  }
  saver.addEventListener('click', () => {
    if (current && current.hooks) current.hooks.stop();
  });
  start();
})();
