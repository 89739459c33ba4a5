// SPDX-License-Identifier: MIT
// The page around the program: the URL's parameters as the command line, the canvas fitted to
// the visible window, the pointer as the mouse, what state the workbench is in, and what a run
// leaves (its status, its files), never lost to a control beside the canvas.
'use strict';
(() => {
  const kWidth = 640, kHeight = 480;
  // The longest script and graph file the program reads (64 MiB, 4 MiB); one byte more is read,
  // so that the program itself says a file is too long.
  const kScriptCap = 64 << 20, kGraphCap = 4 << 20;
  // The longest drawing a link carries, as its fragment's characters.
  const kLinkCap = 16000;
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const side = document.getElementById('side');
  const message = document.getElementById('message');
  const stateLine = document.getElementById('state');
  const turn = document.getElementById('turn');
  const downloads = document.getElementById('downloads');
  const earlier = document.getElementById('earlier');
  const again = document.getElementById('again');
  const opener = document.getElementById('open');
  const graphOpener = document.getElementById('open-graph');
  const saver = document.getElementById('save');
  const linker = document.getElementById('link');
  const fullscreen = document.getElementById('fullscreen');
  const context = canvas.getContext('2d', {alpha: false});

  let current = null;    // the run shown: in progress or last ended
  let candidate = null;  // a run started in its place, shown once the program takes its input
  let notes = [];        // the page's own lines beside the canvas, after the run's

  // -- Placement. The canvas fits the visible window below the bar: at a whole number of device
  // pixels per screen pixel where that is 2 or more, otherwise at the fractional scale that fills
  // the window (nearest neighbour, every screen pixel at least one device pixel on any screen
  // of 640 device pixels and more). The legend goes beside it where there is room, else below.
  const kGap = 16, kSideMin = 240, kSideMax = 420;
  let askedScale = 0;  // the program's --scale, 0 until a run opens the canvas asking for one
  let scaleNote = '';

  function visibleArea() {
    const v = window.visualViewport;
    // The area at the page's own zoom: a pinch-zoom looks closer at the same layout.
    return v ? {width: v.width * v.scale, height: v.height * v.scale} : {width: innerWidth, height: innerHeight};
  }

  // Device pixels per screen pixel for a room of width x height device pixels.
  function scaleFor(width, height, dpr) {
    const fit = Math.min(width / kWidth, height / kHeight);
    const fill = fit >= 2 ? Math.floor(fit) : fit;
    scaleNote = '';
    if (askedScale <= 0) return fill;
    const asked = Math.max(1, Math.floor(askedScale * dpr));
    if (asked <= fit) return asked;
    scaleNote = `rediruv: --scale ${askedScale} does not fit the window's ${Math.floor(width / dpr)} x ${Math.floor(height / dpr)} below the bar; using ${(fill / dpr).toFixed(2)}`;
    return fill;
  }

  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const area = visibleArea();
    // The canvas starts on a whole device pixel below the bar, whatever the bar's height.
    const stageTop = stage.getBoundingClientRect().top + scrollY;
    const top = Math.ceil(stageTop * dpr) / dpr;
    const nudge = top - stageTop;
    const room = {width: Math.floor(area.width * dpr), height: Math.max(0, Math.floor((area.height - top) * dpr))};
    const scale = scaleFor(room.width, room.height, dpr);
    const device = {width: Math.max(1, Math.floor(kWidth * scale)), height: Math.max(1, Math.floor(kHeight * scale))};
    const css = {width: device.width / dpr, height: device.height / dpr};
    // A run that ended without a screen (help, version, a refusal) leaves its lines the width.
    const screenless = canvas.hidden;
    const besideRoom = screenless ? 0 : area.width - css.width - kGap;
    const beside = besideRoom >= kSideMin;
    const sideWidth = beside ? Math.min(kSideMax, besideRoom) : area.width;
    // Whole device pixels from the page's corner, so a whole-number scale stays crisp.
    const spare = room.width - device.width - (beside ? Math.ceil((sideWidth + kGap) * dpr) : 0);
    const left = Math.max(0, Math.floor(spare / 2)) / dpr;
    Object.assign(canvas.style, {width: `${css.width}px`, height: `${css.height}px`, left: `${left}px`, top: `${nudge}px`});
    Object.assign(side.style, beside
      ? {left: `${left + css.width + kGap}px`, top: `${nudge}px`, width: `${sideWidth}px`}
      : {left: '0px', top: `${nudge + (screenless ? 0 : css.height + 8)}px`, width: `${sideWidth}px`});
    turn.hidden = !(area.height > area.width && css.width < kWidth);
    stage.style.height = `${nudge + Math.max(screenless ? 0 : css.height, parseFloat(side.style.top) - nudge + side.offsetHeight)}px`;
    render();
  }
  window.addEventListener('resize', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', () => {
    fullscreen.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    layout();
  });
  // A zoom or a move to another screen changes the ratio without always resizing.
  (function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      layout();
      watchRatio();
    }, {once: true});
  })();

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

  function paintWhole(run) {
    const m = run.module;
    context.putImageData(paint(m.HEAPU8, m.HEAPU32, run.screen, run.palette, 0, 0, kWidth, kHeight), 0, 0);
  }

  // -- The state the workbench is in, read from its screen as a user reads it: a button drawn
  // pressed is its mode; after "Colorea" the status line's counts and the prompt stand until
  // "Borrar" clears both.
  const kStates = {
    ready: 'Ready: "Nodo" places vertices, "Arista" draws an edge, "Colorea" colours.',
    vertices: 'Placing vertices: each click in the white area places the next; "Nodo" again ends.',
    edge: 'Drawing one edge: click its two ends ("Arista" again leaves without one).',
    colouring: 'Colouring: the status line shows the colour counts tried.',
    credits: 'Showing the credits.',
    locked: 'Locked after "Colorea": only "Borrar" (clears and unlocks) and "Salir" act.',
  };
  function workbenchState(heap8, pixels) {
    const at = (x, y) => heap8[pixels + y * kWidth + x] & 15;
    const pressed = (x) => at(x, 410) === 8;  // a pressed button's top edge is dark grey
    if (pressed(312)) return 'colouring';
    if (pressed(160)) return 'vertices';
    if (pressed(237)) return 'edge';
    if (pressed(462)) return 'credits';
    const any = (x0, x1, y0, y1, unlike) => {
      for (let y = y0; y <= y1; ++y) for (let x = x0; x <= x1; ++x) if (at(x, y) !== unlike) return true;
      return false;
    };
    // "Presione Borrar o Salir " on white, and the counts on the grey status line.
    const counts = any(270, 345, 460, 467, 7) || any(540, 585, 460, 467, 7);
    return counts && any(220, 411, 340, 347, 15) ? 'locked' : 'ready';
  }
  function showState(text) {
    if (stateLine.textContent !== text) stateLine.textContent = text;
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
  for (const type of ['pointerleave', 'pointercancel']) {
    canvas.addEventListener(type, (e) => {
      held = 0;
      send(point(e));
    });
  }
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
      // The program has taken its input: a run started in another's place is shown now.
      open(scale, visible) {
        run.scale = scale;
        run.pointerVisible = visible;
        run.live = true;
        if (run === current) show(run);
        else if (run === candidate) adopt(run);
      },
      // The run's screen stays on the canvas, under the system's pointer again.
      close() {
        if (run === current) canvas.style.cursor = 'default';
      },
      pointer(visible) {
        run.pointerVisible = visible;
        if (run === current) canvas.style.cursor = visible ? 'default' : 'none';
      },
      present(heap8, heap32, pixels, palette, x0, y0, x1, y1) {
        if (run !== current) return;
        context.putImageData(paint(heap8, heap32, pixels, palette, x0, y0, x1, y1), x0, y0);
        showState(kStates[workbenchState(heap8, pixels)]);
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

  // -- Lines beside the canvas: the shown run's own, then the page's. The program names files by
  // the page's folders and names; a user knows them by their own.
  function userTerms(run, line) {
    let text = String(line).replace(/\/(out|replay|saved)\//g, '');
    for (const [inner, outer] of run.names) text = text.split(inner).join(outer);
    return text;
  }
  function say(run, line) {
    run.lines.push(userTerms(run, line));
    if (run === current) render();
  }
  function note(line) {
    notes.push(line);
    render();
  }
  function render() {
    const lines = [...(current ? current.lines : []), ...(scaleNote ? [scaleNote] : []), ...notes];
    const text = lines.join('\n');
    if (message.textContent !== text) {
      message.textContent = text;
      layout();
    }
  }

  // -- The URL's parameters as the command line's options, with the same names.
  const params = new URLSearchParams(location.search);
  const kFlags = new Set(['headless', 'exact', 'help', 'version']);
  const kTrue = new Set(['', '1', 'true', 'yes']);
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

  // The script a `replay` value names: an example of the page's own, or a URL fetched and read
  // as text, nothing else. A bare word names an example only.
  async function replaySource(module, value) {
    const example = value.replace(/\.mouse$/, '');
    const bare = /^[A-Za-z0-9_-]+$/.test(example);
    if (bare && module.FS.analyzePath(`/examples/${example}.mouse`).exists)
      return {name: `${example}.mouse`, bytes: module.FS.readFile(`/examples/${example}.mouse`)};
    if (bare && example === value) {
      const names = module.FS.readdir('/examples').filter((n) => n.endsWith('.mouse')).map((n) => n.slice(0, -6));
      throw new Error(`no such example '${shown(value)}' (the examples: ${names.sort().join(', ')})`);
    }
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
      throw new Error(`cannot read '${shown(value)}': not a URL`);
    }
    if (!['http:', 'https:', 'file:', 'data:', 'blob:'].includes(url.protocol))
      throw new Error(`cannot read '${shown(value)}': not a URL the page reads`);
    const unnamed = url.protocol === 'data:' || url.protocol === 'blob:';
    const what = unnamed ? `the ${url.protocol} URL` : `'${shown(value)}'`;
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
    return {name: fileName(last, fallback), bytes};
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

  // -- A drawing as a link: the page's DIMACS with positions, deflated, in the URL's fragment,
  // which the browser never sends anywhere.
  const kLinkKey = 'drawing=';
  const kLinks = 'CompressionStream' in window && 'DecompressionStream' in window;
  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  async function linkFor(bytes) {
    const packed = new Response(new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw')));
    const url = new URL(location.href);
    url.search = '';
    url.hash = kLinkKey + toBase64Url(new Uint8Array(await packed.arrayBuffer()));
    return url.href;
  }
  // The drawing a link carries, or null when the URL has none.
  async function linkSource() {
    if (!location.hash.startsWith(`#${kLinkKey}`)) return null;
    const data = location.hash.slice(1 + kLinkKey.length);
    if (data.length > kLinkCap) throw new Error(`the link's drawing is longer than the ${kLinkCap} characters a link holds`);
    if (!kLinks) throw new Error('this browser cannot open a drawing\'s link (it has no DecompressionStream)');
    try {
      const packed = Uint8Array.from(atob(data.replace(/-/g, '+').replace(/_/g, '/')), (c) => c.charCodeAt(0));
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
      return {name: 'link.col', shownAs: 'the link', bytes: await readCapped(new Response(stream), kGraphCap + 1)};
    } catch (e) {
      throw new Error('the link\'s drawing cannot be read: the link is cut short or altered');
    }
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

  // The command line the URL's parameters make; script and graph are what the run reads, as
  // given beside the canvas, by a link or by the URL.
  async function commandLine(module, local) {
    const args = [], outputs = [];
    const downloads = new Map(JSON.parse(module.ccall('rediruv_downloads', 'string')));  // output flag -> its file
    let script = local.script, graph = local.graph || (await linkSource());
    let saving = false;
    for (const [key, value] of params) {
      if (kInputs.has(key) && params.getAll(key).length > 1) {
        args.push(`--${key}=${value}`);  // the program says an option comes once
      } else if (key === 'replay') {
        if (!local.script) script = await replaySource(module, value);
      } else if (key === 'open') {
        if (!graph) graph = await graphSource(value);
      } else if (key === 'save') {
        saving = true;
      } else if (downloads.has(key)) {
        const name = outputName(key, downloads.get(key));
        outputs.push({path: `/out/${name}`, name});
        args.push(`--${key}=/out/${name}`);
      } else if (kFlags.has(key)) {
        if (!kTrue.has(value.toLowerCase()))
          throw new Error(`${key} takes no value, or 1, true or yes, not '${shown(value)}'`);
        args.push(`--${key}`);
      } else {
        args.push(`--${key}=${value}`);  // the program's own check says what is wrong
      }
    }
    return {args, outputs, script, graph, saving};
  }

  // The inputs beside the shots, in the run's folder (so messages name them as given); a graph
  // named like the script is kept apart by its name.
  function placeInputs(run, args, script, graph) {
    const FS = run.module.FS;
    run.inputs = [];
    for (const [input, option, fallback] of [[script, '--replay', 'session.mouse'], [graph, '--open', 'graph.col']]) {
      if (!input) continue;
      let name = fileName(input.name, fallback);
      if (run.inputs.includes(name)) name = `graph-${name}`;
      FS.writeFile(`/replay/${name}`, input.bytes);
      if (input.shownAs) run.names.set(name, input.shownAs);
      args.push(option, name);
      run.inputs.push(name);
    }
  }

  // -- A run: a fresh instance of the program, ended by its main's return. local: a session
  // script or a graph file chosen beside the canvas, in place of the URL's `replay` or `open`.
  // The first run is shown at once; a later one takes the canvas only once the program has
  // accepted what it was given, so a file refused leaves the run before it as it was.
  async function start(local = {}) {
    const run = {lines: [], names: new Map(), inputs: [], live: false, scale: 0, pointerVisible: true};
    run.finished = new Promise((resolve) => (run.finish = resolve));
    if (candidate) abandon(candidate);
    if (!current) show(run);
    else candidate = run;

    const module = await createRediruv({
      page: null,
      graphFiles: rediruvGraphFiles,  // the graph files' module, loaded when first needed (graphs.js)
      print: (line) => say(run, line),
      printErr: (line) => say(run, line),
      onAbort: (what) => say(run, `rediruv: the program stopped: ${shown(what)}`),
    });
    if (run.abandoned) return run.finish();
    run.module = module;
    run.hooks = module.page = hooks(run);
    run.screen = module._rediruv_screen();
    run.palette = module._rediruv_palette();
    module.FS.mkdir('/replay');
    module.FS.mkdir('/out');
    module.FS.mkdir('/saved');
    module.FS.chdir('/replay');

    let line;
    try {
      line = await commandLine(module, local);
    } catch (e) {
      say(run, `rediruv: ${e.message}`);
      return ended(run, 2, []);
    }
    if (run.abandoned) return run.finish();
    const {args, outputs, script, graph, saving} = line;
    placeInputs(run, args, script, graph);
    // A live run always keeps its drawing (saved when it ends, or as it stands on "Save the
    // drawing"); a headless one when the URL asks.
    run.headless = args.includes('--headless');
    const live = !run.headless;
    run.saveName = saveName();
    if (saving || live) {
      outputs.push({path: `/out/${run.saveName}`, name: run.saveName});
      args.push(`--save=/out/${run.saveName}`);
    }
    // The run's length, for the benchmarks.
    performance.mark('rediruv-main');
    const status = await main(module, args);
    performance.measure('rediruv-run', 'rediruv-main');
    ended(run, status, outputs);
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

  function abandon(run) {
    run.abandoned = true;
    if (run.hooks) run.hooks.stop();
    if (candidate === run) candidate = null;
  }

  // The run shown on the canvas, with the controls it has.
  function show(run) {
    current = run;
    notes = [];
    askedScale = run.scale;
    canvas.removeAttribute('data-status');
    canvas.hidden = false;
    canvas.style.cursor = run.live ? (run.pointerVisible ? 'default' : 'none') : '';
    again.hidden = true;
    saver.hidden = !run.live;
    linker.hidden = !run.live || !kLinks;
    clearLinks(downloads);
    showState(run.live ? kStates.ready : 'Starting.');
    if (run.module) paintWhole(run);
    layout();
  }

  // A run accepted in the place of the one shown: that one ends in order first, and what it
  // would lose with its drawing is offered beside the new one.
  async function adopt(run) {
    candidate = null;
    const before = current;
    // An ended run's files stay on offer, and so do a live run's with a drawing.
    const keep = before.done || drawingSize(before) > 0;
    before.replaced = true;
    if (!before.done) {
      if (before.hooks) before.hooks.stop();
      else before.abandoned = true;  // its program has not started yet
    }
    await before.finished;
    if (run.abandoned) return;
    clearLinks(earlier);
    if (keep && downloads.querySelector('a')) earlier.append('The last run\'s files: ', ...downloads.childNodes);
    show(run);
  }

  function drawingSize(run) {
    return run.module && run.screen ? run.module._rediruv_drawing_size() : 0;
  }

  // Empties a place of links, letting the files behind them go.
  function clearLinks(place) {
    for (const a of place.querySelectorAll('a')) if (a.href.startsWith('blob:')) URL.revokeObjectURL(a.href);
    place.textContent = '';
  }

  // A link offering bytes as the file name.
  function fileLink(bytes, name, label = name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = name;
    link.textContent = label;
    return link;
  }

  // The end of a run's main. The one shown keeps its last screen, with the files it wrote
  // offered as downloads; one refused in another's place says why and leaves that one be.
  function ended(run, status, outputs) {
    run.done = true;
    run.status = status;
    if (run === candidate) {
      if (status === 2 && !run.live) {
        candidate = null;
        notes = run.lines.slice();
        render();
        return run.finish();
      }
      // A headless run that was accepted and has ended already.
      adopt(run).then(() => ended(run, status, outputs));
      return;
    }
    if (run !== current) return run.finish();
    if (run.module) paintWhole(run);
    canvas.style.cursor = 'default';  // also when the program never opened the canvas
    const FS = run.module ? run.module.FS : null;
    // A script's `shot` lines write beside it.
    if (FS) {
      for (const name of FS.readdir('/replay')) {
        const file = `/replay/${name}`;
        if (!run.inputs.includes(name) && FS.isFile(FS.stat(file).mode)) outputs.push({path: file, name});
      }
    }
    clearLinks(downloads);
    for (const output of outputs)
      if (FS.analyzePath(output.path).exists) downloads.append(fileLink(FS.readFile(output.path), output.name));
    saver.hidden = true;
    linker.hidden = !(kLinks && run.live && drawingSize(run) > 0);
    if (!run.replaced) {
      canvas.hidden = !run.live && !run.headless;
      again.hidden = false;
      showState(`The run has ended (status ${status}): "Start again" starts a new one.`);
      canvas.setAttribute('data-status', String(status));
      layout();
    }
    run.finish();
  }

  // -- The controls beside the canvas.
  again.addEventListener('click', () => start());
  opener.previousElementSibling.addEventListener('click', () => opener.click());
  graphOpener.previousElementSibling.addEventListener('click', () => graphOpener.click());
  // A file chosen is read no further than the program would read it: a byte past its cap.
  for (const [input, kind, cap] of [[opener, 'script', kScriptCap], [graphOpener, 'graph', kGraphCap]]) {
    input.addEventListener('change', async () => {
      const file = input.files[0];
      input.value = '';
      if (file) start({[kind]: {name: file.name, bytes: new Uint8Array(await file.slice(0, cap + 1).arrayBuffer())}});
    });
  }

  // The drawing as it stands, as --save writes it, in the file name given; null when it
  // cannot be written. The graph files' module comes first: the program, asleep in a poll
  // meanwhile, cannot wait for it.
  async function drawingNow(run, name) {
    try {
      await rediruvGraphFiles.load();
    } catch (e) {
      return null;
    }
    const m = run.module;
    const path = `/saved/${name}`;
    const size = m.lengthBytesUTF8(path) + 1;
    const at = m._malloc(size);
    m.stringToUTF8(path, at, size);
    const written = m._rediruv_save_drawing(at);
    m._free(at);
    return written ? m.FS.readFile(path) : null;
  }
  // What a DIMACS text holds, in words.
  function counted(bytes) {
    const found = /^p edge (\d+) (\d+)$/m.exec(new TextDecoder().decode(bytes));
    return found ? `${found[1]} vertices, ${found[2]} edges` : 'the drawing';
  }

  saver.addEventListener('click', async () => {
    const run = current;
    const bytes = run && (await drawingNow(run, run.saveName));
    if (!bytes) return note(`rediruv: the drawing cannot be saved as ${run.saveName}`);
    const link = fileLink(bytes, run.saveName, `${run.saveName} (as saved)`);
    link.id = 'saved';
    const before = document.getElementById('saved');
    if (before) {
      URL.revokeObjectURL(before.href);
      before.replaceWith(link);
    } else {
      downloads.append(link);
    }
    link.click();
    notes = [`Saved ${run.saveName} as it stands; the run goes on ("Salir" ends it).`];
    render();
  });

  linker.addEventListener('click', async () => {
    const run = current;
    const bytes = run && (await drawingNow(run, 'link.col'));
    // A run replaced while the graph files loaded has no link to give any more.
    if (!bytes || run !== current) return;
    const url = await linkFor(bytes);
    const before = document.getElementById('shared');
    if (before) before.remove();
    const link = document.createElement('a');
    link.id = 'shared';
    link.href = url;
    link.textContent = 'link to this drawing';
    downloads.append(link);
    let copied = false;
    try {
      await navigator.clipboard.writeText(url);
      copied = true;
    } catch (e) {
      // a page from a file, or a browser that asks first: the link beside the controls serves
    }
    const what = `The link holds ${counted(bytes)} (${url.length - url.indexOf('#')} of the ${kLinkCap} characters a drawing may take)`;
    notes = [copied ? `${what}; it is copied.` : `${what}: copy it from "link to this drawing".`];
    render();
  });

  if (document.fullscreenEnabled) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => note('rediruv: the browser keeps the page out of full screen'));
    });
  }

  // Reloading or closing the page would throw away a live run's drawing: the browser asks.
  window.addEventListener('beforeunload', (e) => {
    if (current && current.live && !current.done && drawingSize(current) > 0) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  layout();
  start();
})();
