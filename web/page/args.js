// SPDX-License-Identifier: MIT
// The URL's parameters as the command line's options, with the same names, and the files a run
// reads and writes in its own folders.
'use strict';
((page) => {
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
    // Output flag -> its file's name and, for one that writes a second file beside it, the ending
    // its name has and the one that takes its place in the second's.
    const downloads = new Map(JSON.parse(module.ccall('rediruv_downloads', 'string')).map(([flag, ...row]) => [flag, row]));
    let script = local.script, graph = local.graph || (await page.linkSource());
    let saving = false;
    for (const [key, value] of params) {
      if (kInputs.has(key) && params.getAll(key).length > 1) {
        args.push(`--${key}=${value}`);  // the program says an option comes once
      } else if (key === 'replay') {
        if (!local.script) script = await page.replaySource(value);
      } else if (key === 'open') {
        if (!graph) graph = await page.graphSource(value);
      } else if (key === 'save') {
        saving = true;
      } else if (downloads.has(key)) {
        const [fallback, ending, companion] = downloads.get(key);
        const name = outputName(key, fallback);
        const output = {path: `/out/${name}`, name, flag: key};
        outputs.push(output);
        if (companion && name.endsWith(ending)) {
          const beside = name.slice(0, -ending.length) + companion;
          output.companion = {path: `/out/${beside}`, name: beside};
          outputs.push(output.companion);
        }
        args.push(`--${key}=/out/${name}`);
      } else if (kFlags.has(key)) {
        if (!kTrue.has(value.toLowerCase()))
          throw new Error(`${key} takes no value, or 1, true or yes, not '${shown(value)}'`);
        args.push(`--${key}`);
      } else {
        args.push(`--${key}=${value}`);  // the program's own check says what is wrong
      }
    }
    return {args, outputs, script, graph, saving, help: args.includes('--help')};
  }

  // The URL's parameters in the page's own terms: what each reads, and the files a run offers
  // to download in place of writing them.
  function help(module) {
    const kWhat = {record: 'the recording of the mouse', screenshot: 'the last screen as a PNG',
      proof: 'the last exact "Colorea"\'s proof, and its formula beside it (.cnf),'};
    const downloads = JSON.parse(module.ccall('rediruv_downloads', 'string')).filter(([flag]) => flag !== 'save');
    return [
      'usage: index.html?PARAMETER&PARAMETER...#drawing (each as the command line\'s option of its name)',
      '  replay=NAME        play a session script: an example\'s name or a URL (then the mouse takes over)',
      '  open=URL           draw a graph file first (DIMACS .col, DOT .dot/.gv, GraphML .graphml)',
      '  save[=NAME]        offer the drawing when the run ends, as NAME (its format by the extension; drawing.col)',
      ...downloads.map(([flag, name]) => `  ${`${flag}[=NAME]`.padEnd(18)} offer ${kWhat[flag] || `the ${flag}`} when the run ends, as NAME (${name})`),
      '  headless           no live screen: the run ends with its script',
      '  scale=N            CSS pixels per screen pixel, 1 ... 8 (default: the largest that fits the window)',
      '  exact              "Colorea" also finds the chromatic number and paints it',
      '  help, version      this text, the version',
      'A flag takes no value, or 1, true or yes. #drawing: a link to a drawing, made by "Copy a link".',
      'Files chosen beside the screen take the place of replay and open; nothing leaves the browser.',
    ];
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

  Object.assign(page, {shown, fileName, saveName, commandLine, placeInputs, help});
})(rediruvPage);
