// SPDX-License-Identifier: MIT
// Runs: each a fresh instance of the program, ended by its main's return, shown on the canvas
// one after another in order, with what each leaves offered beside it.
'use strict';
((page) => {
  const {canvas, downloads, again, saver, saveFormat, prover, linker} = page;

  // A run. local: a session script or a graph file chosen beside the canvas, in place of the
  // URL's `replay` or `open`. The first run is shown at once; a later one takes the canvas only
  // once the program has accepted what it was given, so a file refused leaves the run before it
  // as it was.
  async function start(local = {}) {
    const run = {lines: [], names: new Map(), inputs: [], live: false, scale: 0, pointerVisible: true};
    run.finished = new Promise((resolve) => (run.finish = resolve));
    page.keepBegin(run);
    if (page.candidate) abandon(page.candidate);
    if (!page.current) {
      show(run);
    } else {
      page.candidate = run;
      // The graph files may take a while to load: said, and taps meanwhile go to neither run.
      if (local.graph) {
        run.opening = true;
        page.showState(`Opening ${page.shown(local.graph.name)}: the graph files are loading; taps wait until it opens.`);
      }
    }

    const module = await page.instance(run);
    if (!module) return run.finish();

    let line;
    try {
      line = await page.commandLine(module, local);
    } catch (e) {
      page.say(run, `rediruv: ${e.message}`);
      return ended(run, 2, []);
    }
    if (run.abandoned) return run.finish();
    const {args, outputs, script, graph, saving} = line;
    run.fromLink = !!(graph && graph.fromLink);
    if (graph && graph.note) page.say(run, graph.note);
    page.placeInputs(run, args, script, graph);
    page.traceArgs(run, args);
    page.proofArgs(run, outputs);
    // A live run always keeps its drawing (saved when it ends, or as it stands on "Save the
    // drawing"); a headless one when the URL asks.
    run.headless = args.includes('--headless');
    const live = !run.headless;
    run.saveName = page.saveName();
    if (line.help) {
      for (const text of page.help(module)) page.say(run, text);
      return ended(run, 0, []);
    }
    if (saving || live) {
      outputs.push({path: `/out/${run.saveName}`, name: run.saveName});
      args.push(`--save=/out/${run.saveName}`);
    }
    // A live run is always recorded, so its recording so far can be kept as it changes; it is
    // offered as a file only when the URL asks for it.
    run.recordAsked = args.some((a) => a.startsWith('--record'));
    if (live && !run.recordAsked && !args.some((a) => /^--(help|version)$/.test(a))) args.push('--record=/saved/session.mouse');
    // The run's length, for the benchmarks.
    performance.mark('rediruv-main');
    const status = await page.main(module, args);
    performance.measure('rediruv-run', 'rediruv-main');
    ended(run, status, outputs);
  }

  function abandon(run) {
    run.abandoned = true;
    if (run.hooks) run.hooks.stop();
    if (page.candidate === run) page.candidate = null;
  }

  // The run shown on the canvas, with the controls it has.
  function show(run) {
    page.current = run;
    page.notes = [];
    page.askedScale = run.scale;
    canvas.removeAttribute('data-status');
    canvas.hidden = false;
    page.renderKept();
    canvas.style.cursor = run.live ? (run.pointerVisible ? 'default' : 'none') : '';
    again.hidden = true;
    saver.hidden = saveFormat.hidden = !run.live;
    prover.hidden = !run.live || !run.proof;
    linker.hidden = !run.live || !page.kLinks;
    page.clearLinks(downloads);
    page.showState(run.live ? page.states.ready : 'Starting.');
    if (run.module) page.paintWhole(run);
    page.showNames(run);
    page.layout();
  }

  // A run accepted in the place of the one shown: that one ends in order first, and what it
  // would lose with its drawing is offered beside the new one.
  async function adopt(run) {
    page.candidate = null;
    const before = page.current;
    before.replaced = true;
    if (!before.done) {
      if (before.hooks) before.hooks.stop();
      else before.abandoned = true;  // its program has not started yet
    }
    await before.finished;
    if (run.abandoned) return;
    show(run);
  }

  // The end of a run's main. The one shown keeps its last screen, with the files it wrote
  // offered as downloads; one refused in another's place says why and leaves that one be.
  function ended(run, status, outputs) {
    run.done = true;
    run.status = status;
    if (run === page.candidate) {
      if (status === 2 && !run.live) {
        page.candidate = null;
        refusedLink(run);
        page.notes = run.lines.slice();
        page.render();
        const current = page.current;
        if (current && current.live && !current.done && current.screen)
          page.showState(page.stateOf(current, current.module.HEAPU8, current.screen));
        return run.finish();
      }
      // A headless run that was accepted and has ended already.
      adopt(run).then(() => ended(run, status, outputs));
      return;
    }
    if (run !== page.current) return run.finish();
    if (run.module) page.paintWhole(run);
    if (status === 2) refusedLink(run);
    page.showNames(run);
    page.showTrace(run);
    canvas.style.cursor = 'default';  // also when the program never opened the canvas
    const FS = run.module ? run.module.FS : null;
    // A script's `shot` lines write beside it.
    if (FS) {
      for (const name of FS.readdir('/replay')) {
        const file = `/replay/${name}`;
        if (!run.inputs.includes(name) && FS.isFile(FS.stat(file).mode)) outputs.push({path: file, name});
      }
    }
    page.clearLinks(downloads);
    const files = !FS ? [] : outputs.filter((o) => FS.analyzePath(o.path).exists).map((o) => ({name: o.name, bytes: FS.readFile(o.path)}));
    for (const {name, bytes} of files) downloads.append(page.fileLink(bytes, name));
    page.keepEnded(run, files);
    saver.hidden = saveFormat.hidden = prover.hidden = true;
    linker.hidden = !(page.kLinks && run.live && page.drawingSize(run) > 0);
    if (!run.replaced) {
      canvas.hidden = !run.live && !run.headless;
      again.hidden = false;
      page.showState(`The run has ended (status ${status}): "Start again" starts a new one.`);
      canvas.setAttribute('data-status', String(status));
      page.layout();
    }
    run.finish();
  }

  // A link's drawing the program refused (a link made before the check, changed on the way): said
  // in plain words, and "Start again" then starts an empty workbench.
  function refusedLink(run) {
    if (!run.fromLink) return;
    page.linkRefused = location.hash;
    page.say(run, `rediruv: ${page.kLinkRefused}`);
  }

  Object.assign(page, {start, show, adopt});
})(rediruvPage);
