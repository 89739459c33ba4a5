// SPDX-License-Identifier: MIT
// The program's side of a run: a fresh instance with the page's hooks, its main, and the calls
// it exports (web/contract.md), which no other part of the page makes.
'use strict';
((page) => {
  // The program's wasm, compiled once for every run: over HTTP fetched as a file and compiled as
  // it streams in; from a folder, which can fetch no file, from rediruv_wasm.js's data URL.
  const base = document.currentScript.src;
  let compiled = null;
  async function compile(response) {
    if (!response.ok) throw new Error(`${response.url} did not load (${response.status})`);
    // A server that names the wasm otherwise still gives its bytes.
    if ((response.headers.get('Content-Type') || '').startsWith('application/wasm')) return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await response.arrayBuffer());
  }
  function wasm() {
    if (!compiled) {
      compiled = (location.protocol === 'file:'
        ? new Promise((resolve, reject) => {
          const script = Object.assign(document.createElement('script'), {src: new URL('rediruv_wasm.js', base).href});
          script.onload = () => resolve(fetch(rediruvWasm));
          script.onerror = () => reject(new Error('rediruv_wasm.js did not load'));
          document.head.append(script);
        })
        : fetch(new URL('rediruv.wasm', base).href)).then(compile);
      compiled.catch(() => (compiled = null));  // tried again by the next run
    }
    return compiled;
  }

  // The instance for run, ready to start in /replay; null when the run was abandoned meanwhile
  // or the program could not be loaded.
  async function instance(run) {
    let code;
    try {
      code = await wasm();
    } catch (e) {
      page.say(run, `rediruv: the program could not be loaded: ${e.message}`);
      return null;
    }
    const module = await createRediruv({
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(code, imports).then((made) => receive(made, code),
          (e) => page.say(run, `rediruv: the program could not be started: ${e.message}`));
        return {};
      },
      page: null,
      graphFiles: rediruvGraphFiles,  // the graph files' module, loaded when first needed (graphs.js)
      proofs: page.proofs,  // the proof module, loaded when a proof is first made (proof.js)
      print: (line) => page.say(run, line),
      printErr: (line) => page.say(run, line),
      onAbort: (what) => page.say(run, `rediruv: the program stopped: ${page.shown(what)}`),
    });
    if (run.abandoned) return null;
    run.module = module;
    run.hooks = module.page = page.hooks(run);
    run.screen = module._rediruv_screen();
    run.palette = module._rediruv_palette();
    run.counts = module._malloc(12);
    module.FS.mkdir('/replay');
    module.FS.mkdir('/out');
    module.FS.mkdir('/saved');
    module.FS.chdir('/replay');
    return module;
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

  function drawingSize(run) {
    return run.module && run.screen ? run.module._rediruv_drawing_size() : 0;
  }

  // The drawing's vertices, segments and the colours its vertices are painted in.
  function drawingCounts(run) {
    const m = run.module;
    m._rediruv_drawing_counts(run.counts);
    const [vertices, segments, colours] = m.HEAP32.subarray(run.counts >> 2, (run.counts >> 2) + 3);
    return {vertices, segments, colours};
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

  Object.assign(page, {instance, main, drawingSize, drawingCounts, drawingNow});
})(rediruvPage);
