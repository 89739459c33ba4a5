// SPDX-License-Identifier: MIT
// The graph files' module (rediruv_graphs.js: the readers, the writers and the layout), loaded
// by a script element, from a server or a folder alike, the first time a run opens or saves a
// graph. A run's program reaches it as Module.graphFiles (web/contract.md): the file goes to the
// module's own file system under the same name, and the text comes back into the program's
// memory. Each file is read by an instance of its own, made afresh after the one before, so no
// file is read in a state another left (a lexer's line count, a heap at its bound, a trap).
'use strict';
const rediruvGraphFiles = (() => {
  const kNotLoaded = 3;  // drawing_web.cpp's status for a module that could not be loaded
  const kFailed = 2;     // and for a failure of the module other than the file's own
  const source = new URL('rediruv_graphs.js', document.currentScript.src).href;
  let fetched = null;  // the module's script, loaded once
  let loading = null;  // the instance the next call gets
  let ready = null;  // that instance once made
  let caller = null;  // the program whose call is under way: the module's lines are its lines

  function fetchScript() {
    if (!fetched) {
      performance.mark('rediruv-graphs-fetch');
      const script = document.createElement('script');
      fetched = new Promise((resolve, reject) => {
        script.onload = resolve;
        script.onerror = reject;
        script.src = source;
        document.head.append(script);
      });
      // A load that failed is tried again by the next run.
      fetched.catch(() => {
        script.remove();
        fetched = null;
      });
    }
    return fetched;
  }

  function load() {
    if (!loading) {
      const first = !fetched;
      loading = fetchScript().then(() => createRediruvGraphs({
        print: (line) => caller.print(line),
        printErr: (line) => caller.printErr(line),
      })).then((graphs) => {
        if (first) performance.measure('rediruv-graphs-load', 'rediruv-graphs-fetch');  // for the benchmarks
        ready = graphs;
        return graphs;
      });
      loading.catch(() => {
        loading = null;
      });
    }
    return loading;
  }

  // The instance that read a file is done with: the next call gets a new one, made now so that a
  // drawing's text is at once again.
  function renew() {
    ready = null;
    loading = null;
    load().catch(() => {});
  }

  // The module's result as the program's own memory, which the program frees.
  function answer(graphs, status, program, textAt, sizeAt) {
    const from = graphs._rediruv_graphs_result(), size = graphs._rediruv_graphs_result_size();
    const at = program._malloc(Math.max(1, size));
    program.HEAPU8.set(graphs.HEAPU8.subarray(from, from + size), at);
    program.HEAP32[textAt >> 2] = at;
    program.HEAP32[sizeAt >> 2] = size;
    return status;
  }

  function string(graphs, text) {
    const size = graphs.lengthBytesUTF8(text) + 1;
    const at = graphs._malloc(size);
    graphs.stringToUTF8(text, at, size);
    return at;
  }

  // A call into the module that traps (an abort, a stack run out) is a failure like any other:
  // the program is answered, with the reason as its one line, and never left waiting.
  function guarded(program, textAt, sizeAt, call) {
    try {
      return call();
    } catch (e) {
      const reason = `the page's graph-file module failed: ${e && e.message ? e.message : e}`;
      const size = program.lengthBytesUTF8(reason);
      const at = program._malloc(size + 1);
      program.stringToUTF8(reason, at, size + 1);
      program.HEAP32[textAt >> 2] = at;
      program.HEAP32[sizeAt >> 2] = size;
      return kFailed;
    }
  }

  async function loaded() {
    try {
      return await load();
    } catch (e) {
      return null;
    }
  }

  // The session drawing the program's graph file at path, with whether its graph was directed
  // and its names in the text.
  async function session(program, path, textAt, sizeAt) {
    const graphs = await loaded();
    if (!graphs) return kNotLoaded;
    // The same folders, so the module names the file as the program would.
    const cwd = program.FS.cwd();
    const full = path.startsWith('/') ? path : `${cwd}/${path}`;
    graphs.FS.mkdirTree(cwd);
    graphs.FS.mkdirTree(full.slice(0, full.lastIndexOf('/')) || '/');
    graphs.FS.chdir(cwd);
    const file = program.FS.analyzePath(full);
    const copied = file.exists && program.FS.isFile(file.object.mode);
    if (copied) graphs.FS.writeFile(full, program.FS.readFile(full));
    const at = string(graphs, path);
    caller = program;
    return guarded(program, textAt, sizeAt, () => {
      try {
        return answer(graphs, graphs._rediruv_graphs_session(at), program, textAt, sizeAt);
      } finally {
        renew();
      }
    });
  }

  // The text of the drawing the program laid out as count words at drawingAt, in format; at
  // once with textNow where the module is ready.
  async function text(program, drawingAt, count, format, textAt, sizeAt) {
    if (!(await loaded())) return kNotLoaded;
    return textNow(program, drawingAt, count, format, textAt, sizeAt);
  }

  function textNow(program, drawingAt, count, format, textAt, sizeAt) {
    const graphs = ready;
    const words = program.HEAP32.slice(drawingAt >> 2, (drawingAt >> 2) + count);
    const at = graphs._malloc(Math.max(4, 4 * count));
    graphs.HEAP32.set(words, at >> 2);
    caller = program;
    return guarded(program, textAt, sizeAt, () => {
      try {
        return answer(graphs, graphs._rediruv_graphs_text(at, format), program, textAt, sizeAt);
      } finally {
        graphs._free(at);
      }
    });
  }

  // load: the module, loaded first if need be, for a page that calls the program's graph files
  // while the program sleeps in a poll, where they cannot wait for it.
  return {load, ready: () => ready !== null, session, text, textNow};
})();
