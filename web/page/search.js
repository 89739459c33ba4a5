// SPDX-License-Identifier: MIT
// The view of the search beside the screen (web/panel/, built into panel.js, with its chart
// library), loaded by script elements the first time it is opened or a colouring has run, so
// the first load carries none of it. A run whose program writes traces writes one for it, shown when it ends.
'use strict';
((page) => {
  const place = document.getElementById('search');
  const opener = document.getElementById('search-button');
  const base = document.currentScript.src;
  const kPanelTrace = '/panel/trace.jsonl';  // where a run writes the trace nobody asked for
  page.kTraceCap = 64 << 20;  // the longest trace file the panel reads
  let loading = null;

  function attach(element) {
    return new Promise((resolve, reject) => {
      element.onload = resolve;
      element.onerror = () => reject(new Error(`${element.src || element.href} did not load`));
      document.head.append(element);
    });
  }
  function load() {
    if (!loading) {
      const url = (name) => new URL(name, base).href;
      loading = Promise.all([
        attach(Object.assign(document.createElement('link'), {rel: 'stylesheet', href: url('uPlot.min.css')})),
        attach(Object.assign(document.createElement('link'), {rel: 'stylesheet', href: url('panel.css')})),
        attach(Object.assign(document.createElement('script'), {src: url('uPlot.iife.min.js')}))
          .then(() => attach(Object.assign(document.createElement('script'), {src: url('panel.js')}))),
      ]).then(() => rediruvPanel.make(place, page));
      loading.catch((e) => {
        loading = null;
        page.note(`rediruv: the view of the search cannot be shown: ${e.message}`);
      });
    }
    return loading;
  }
  async function open() {
    const panel = await load();
    place.hidden = false;
    opener.setAttribute('aria-expanded', 'true');
    page.layout();
    return panel;
  }

  opener.addEventListener('click', () => {
    if (!place.hidden) {
      place.hidden = true;
      opener.setAttribute('aria-expanded', 'false');
      page.layout();
    } else {
      open().catch(() => {});
    }
  });

  // The run's trace: the one its URL asks for, else one of the panel's own, where the program
  // writes traces at all.
  function traceArgs(run, args) {
    if (!JSON.parse(run.module.ccall('rediruv_downloads', 'string')).some(([flag]) => flag === 'trace')) return;
    const asked = args.find((a) => a.startsWith('--trace='));
    run.tracePath = asked ? asked.slice('--trace='.length) : kPanelTrace;
    if (!asked) {
      run.module.FS.mkdirTree('/panel');
      args.push(`--trace=${kPanelTrace}`);
    }
  }

  // The run's trace, which the program writes when the run ends, shown in the panel.
  async function shown(bytes) {
    try {
      (await open()).show(bytes, 'trace.jsonl');
    } catch (e) {
      // said by load
    }
  }
  // The trace the run wrote when it ended.
  async function showTrace(run) {
    if (!run.tracePath || run !== page.current) return;
    const FS = run.module.FS;
    if (!FS.analyzePath(run.tracePath).exists) return;
    const size = FS.stat(run.tracePath).size;
    if (!size) return;
    await shown(FS.readFile(run.tracePath));
  }
  // The trace so far, once a "Colorea" of the live run has ended: the workbench locks after it.
  async function showColouring(run) {
    if (!run.tracePath || run !== page.current || run.done) return;
    const text = run.module.UTF8ToString(run.module._rediruv_trace());
    if (text) await shown(new TextEncoder().encode(text));
  }

  Object.assign(page, {traceArgs, showTrace, showColouring});
})(rediruvPage);
