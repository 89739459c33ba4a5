// SPDX-License-Identifier: MIT
// The trace of a colouring's search read and said in words, for the view of the search
// (web/panel/view.js, which the build puts after it into panel.js): its JSON Lines parsed and
// bounded, trusting nothing in them, each line's graph and colouring, and what the status line's
// counts mean.
'use strict';
const rediruvTrace = (() => {
  const kWidth = 640, kHeight = 480;   // the screen the trace's places are on
  // The workbench's 16 colours, by colour number; 16 and more are drawn as a ring (as on the
  // screen), 0 is a vertex not coloured yet.
  const kPalette = ['#ffffff', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];

  const number = (v) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
  const shown = (v) => (Number.isInteger(v) ? String(v) : Number(v).toPrecision(4).replace(/\.?0+$/, ''));
  const plural = (n, one, many = `${one}s`) => `${n} ${n === 1 ? one : many}`;

  // The trace's text as its colourings, each its graph and the lines after it; a line that is
  // not an object of the trace is the whole file's failure, named by its line number.
  function parse(text) {
    const colourings = [];
    const lines = text.split('\n');
    for (const [i, raw] of lines.entries()) {
      if (raw.trim() === '') continue;
      let line;
      try {
        line = JSON.parse(raw);
      } catch (e) {
        throw new Error(`line ${i + 1} is not JSON`);
      }
      if (!line || typeof line !== 'object' || typeof line.stage !== 'string')
        throw new Error(`line ${i + 1} has no "stage"`);
      if (line.stage === 'graph') {
        colourings.push({graph: graphOf(line, i + 1), steps: []});
      } else {
        if (!colourings.length) throw new Error(`line ${i + 1} comes before the first "graph" line`);
        colourings[colourings.length - 1].steps.push(line);
      }
    }
    if (!colourings.length) throw new Error('it holds no colouring (no "graph" line)');
    return colourings;
  }

  const isPoint = (p) => Array.isArray(p) && p.length === 2 && number(p[0]) !== null && number(p[1]) !== null;
  // Vertices are numbered from 1, as on the screen; an edge names two of them.
  function graphOf(line, at) {
    const vertices = Array.isArray(line.vertices) ? line.vertices : [];
    const edges = Array.isArray(line.edges) ? line.edges : [];
    if (!vertices.every(isPoint)) throw new Error(`line ${at}: a vertex is not [x, y]`);
    const known = (v) => Number.isInteger(v) && v >= 1 && v <= vertices.length;
    if (!edges.every((e) => Array.isArray(e) && e.length === 2 && known(e[0]) && known(e[1])))
      throw new Error(`line ${at}: an edge is not two of its vertices`);
    // A loose segment, as [x1, y1, x2, y2] or [[x1, y1], [x2, y2]].
    const loose = (Array.isArray(line.loose) ? line.loose : []).map((s) => (Array.isArray(s) ? s.flat() : []));
    if (!loose.every((s) => s.length === 4 && s.every((v) => number(v) !== null)))
      throw new Error(`line ${at}: a loose segment is not its two ends`);
    return {vertices, edges, loose};
  }

  // A line's colouring as colour numbers from 1, as painted: the annealing counts its colours
  // from 0, the result from 1.
  function colouringOf(line, graph) {
    const c = line.colouring;
    if (!Array.isArray(c) || c.length !== graph.vertices.length || !c.every((v) => Number.isInteger(v) && v >= 0)) return null;
    return line.stage === 'annealing' ? c.map((v) => v + 1) : c;
  }
  const isStep = (line) => line.stage === 'annealing' && number(line.temperature) !== null && number(line.cost) !== null;
  // The edges whose ends have one colour.
  const conflicts = (graph, colouring) => (colouring ? graph.edges.filter(([u, v]) => colouring[u - 1] === colouring[v - 1]) : []);

  // Vertices a line names, as screen numbers of its graph; null where it names none or any that
  // is not one.
  const verticesOf = (list, graph) => (Array.isArray(list) && list.length &&
    list.every((v) => Number.isInteger(v) && v >= 1 && v <= graph.vertices.length) ? list : null);
  const listed = (vs) => (vs.length < 2 ? String(vs[0]) : `${vs.slice(0, -1).join(', ')} and ${vs[vs.length - 1]}`);

  // Why a result's count is what it is, in words, and the vertices to light on the drawing
  // (joined: the edges among them lit too). proof: the run was asked for a proof file.
  function reasonOf(line, graph, {proof = false} = {}) {
    const k = line.colours;
    const clique = verticesOf(line.clique, graph);
    const independent = verticesOf(line.independent, graph);
    const alpha = Number.isInteger(line.independence) && line.independence > 0 ? line.independence : null;
    const n = Number.isInteger(line.vertices) ? line.vertices : null;
    switch (line.reason) {
      case 'clique':
        if (k === 1) return {lit: clique || [], joined: false, text: 'no two vertices are joined: one colour does, and a vertex needs one'};
        return {lit: clique || [], joined: true, text: clique
          ? `these ${k} vertices, ${listed(clique)}, are all joined: each needs its own colour, so no colouring has fewer than ${k}`
          : `${k} vertices are all joined: each needs its own colour`};
      case 'independent sets':
        return {lit: independent || [], joined: false, text: alpha && n !== null
          ? `no more than ${alpha} vertices can share a colour, for no ${alpha + 1} are free of edges between them` +
            (independent ? ` (${listed(independent)} are ${alpha} that are, lit)` : '') +
            `: the ${n} vertices need at least ${n} / ${alpha}, rounded up, which is ${k} colours`
          : 'no colour can hold more vertices than the largest set of vertices with no edge between them'};
      case 'search': {
        const tried = Number.isInteger(line.nodes) ? ` (${plural(line.nodes, 'case')})` : '';
        return {lit: clique || [], joined: true, text: (clique
          ? `the largest clique, ${listed(clique)}, has ${clique.length} vertices, not enough to show that ${k} are needed; `
          : '') + `the exact search closes the gap: every colouring with ${k - 1} colours was tried${tried}, and none works` +
          (proof ? '; the proof file to check says so clause by clause, for any DRAT checker' : '')};
      }
      case 'budget': {
        const bounds = [];
        if (clique) bounds.push([clique.length, `the clique ${listed(clique)} needs ${clique.length}`]);
        if (alpha && n !== null) {
          const need = Math.ceil(n / alpha);
          bounds.push([need, `${n} vertices, no more than ${alpha} a colour, need ${need}`]);
        }
        const lower = Math.max(0, ...bounds.map(([b]) => b));
        return {lit: clique || [], joined: true, text: 'the search ran out of its nodes' +
          (Number.isInteger(line.nodes) ? ` after ${plural(line.nodes, 'case')}` : '') + `: ${k} colours suffice` +
          (lower ? `, and at least ${lower} are needed (${bounds.map(([, why]) => why).join('; ')})` : '') +
          '; this count is an upper bound only'};
      }
      default:
        return null;
    }
  }
  // What a colouring without the exact search proves, with the counts the clause search did not
  // find.
  function upperOnly(k, missed) {
    const counts = [...new Set(missed)];
    return `This colouring proves only an upper bound: ${k} colours suffice.` + (counts.length
      ? ` The clause search's "not found" for ${listed(counts)} colours does not prove ${counts.length > 1 ? 'those counts' : 'that count'} impossible: ` +
        'it follows one branch and never goes back.'
      : '');
  }
  const kClauses = {
    found: 'found a colouring',
    'not found': 'found none on the one branch it follows (it never goes back, so this is no proof)',
    'did not fit': 'did not try: its clauses would not fit the matrix, which was never built',
  };

  // What a line says, in words.
  function describe(line, graph, colouring, asked = {}) {
    const k = line.colours;
    switch (line.stage) {
      case 'annealing': {
        if (!isStep(line)) {
          const how = line.reached === true ? 'reached a proper colouring'
            : `found no proper colouring (its best run ended with ${plural(line.cost, 'conflicting edge')})`;
          return `The annealing's attempt with ${k} colours ends after ${plural(line.restarts, 'restart')} and ${plural(line.steps, 'temperature step')}: it ${how}.`;
        }
        const bad = conflicts(graph, colouring);
        const run = line.restart === 0 ? 'its first run' : `restart ${line.restart}`;
        return `Annealing with ${k} colours, ${run}, step ${line.step}, temperature ${shown(line.temperature)}: cost ${line.cost}` +
          (bad.length ? `, conflicting edges ${bad.map(([u, v]) => `${u}-${v}`).join(', ')}.` : ', no edge conflicts.');
      }
      case 'clauses':
        return `The clause search with ${k} colours ${kClauses[line.result] || `answered ${JSON.stringify(line.result)}`}: ` +
          `${line.clauses} clauses over ${line.variables} vertex-colour choices, ${line.forced} set because a clause left only them, ${line.choices} chosen.`;
      case 'exact': {
        const what = {start: 'starts', coloured: `finds a colouring with ${line.upper} colours`, end: 'ends'}[line.event] || String(line.event);
        return `The exact search ${what} after ${plural(line.nodes, 'node')}: at least ${line.lower} and at most ${line.upper} colours.`;
      }
      case 'result': {
        const why = reasonOf(line, graph, asked);
        return `The result: ${plural(k, 'colour')}, ${line.proved === true ? 'proved the fewest possible' : 'not proved the fewest'}` +
          `${why ? `: ${why.text}` : `: ${plural(k, 'colour')} suffice, an upper bound only`}.`;
      }
      case 'cut':
        return `The trace was cut here: one "Colorea" writes at most ${line.bytes} bytes of it.`;
      default:
        return `A "${line.stage}" line.`;
    }
  }

  // The status line's counts, as the lines that made them: the first row the annealing's
  // attempts, its red number the last count reached; the second the clause search's tries; the
  // last red number the count reported.
  function explain(colouring, asked = {}) {
    const said = [];
    const attempts = colouring.steps.filter((l) => l.stage === 'annealing' && !isStep(l));
    const tries = colouring.steps.filter((l) => l.stage === 'clauses');
    if (attempts.length) {
      const reached = attempts.filter((l) => l.reached === true).pop();
      said.push(`First row: the annealing tried ${attempts.map((l) => l.colours).join(', ')} colours, going down from the maximum degree` +
        (reached ? `; it reached ${reached.colours}, its red number.` : '; it reached none.'));
    } else {
      said.push('No annealing: with no vertex of degree 2 or more the graph is coloured greedily.');
    }
    for (const line of tries) said.push(`Second row: the clause search with ${line.colours} colours ${kClauses[line.result] || 'answered'}.`);
    const result = colouring.steps.filter((l) => l.stage === 'result').pop();
    if (result) {
      const painted = new Set(colouringOf(result, colouring.graph) || []).size;
      const found = tries.filter((l) => l.result === 'found').pop();
      const exact = colouring.steps.some((l) => l.stage === 'exact');
      let last = exact ? `"Cromatico": ${result.colours}, the exact search's count` : `The last red number, ${result.colours}, is the count reported`;
      const why = reasonOf(result, colouring.graph, asked);
      if (result.proved === true) last += `, proved the fewest possible${why ? `: ${why.text}` : ''}`;
      else if (exact) last += ` at most${why ? `: ${why.text}` : ''}`;
      else if (found && found.colours === result.colours) last += ': the last count the clause search found';
      last += painted < result.colours ? `; ${plural(painted, 'colour is', 'colours are')} painted.` : '.';
      said.push(last);
      if (!exact) said.push(upperOnly(result.colours, tries.filter((l) => l.result === 'not found' && l.colours > 1).map((l) => l.colours)));
    }
    return said;
  }

  return {kWidth, kHeight, kPalette, number, shown, plural, parse, colouringOf, isStep, conflicts, reasonOf, describe, explain};
})();
