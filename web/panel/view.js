// SPDX-License-Identifier: MIT
// The view of a colouring's search beside the screen, loaded by the page the first time it is
// opened or a colouring has run: the trace's annealing as a chart (uPlot), a scrubber that steps
// through the trace either way with a drawing of the graph as coloured at that step, what the
// status line's counts mean, and every vertex's colour number. The trace is read by
// web/panel/trace.js, before it in panel.js.
'use strict';
const rediruvPanel = (() => {
  const {kWidth, kHeight, kPalette, number, shown, plural, parse, colouringOf, isStep, conflicts, reasonOf, describe, explain} =
    rediruvTrace;
  const element = (tag, props = {}, ...children) => {
    const e = Object.assign(document.createElement(tag), props);
    e.append(...children);
    return e;
  };
  const button = (text) => element('button', {type: 'button', className: 'control', textContent: text});
  const kViewScale = 0.5;              // the step view's pixels per screen pixel
  const kRadius = 9;                   // a vertex in the step view, in its pixels
  const kConflict = '#ff2a00';
  const kLit = '#ffb000';              // the vertices (and edges) the count's reason rests on
  const kSpeeds = [1, 2, 5, 10, 25, 50];  // steps a second

  // The graph as coloured at a step, on a canvas of the screen's proportions; lit: the reason's
  // vertices ringed, and with joined the edges among them drawn broad beneath the others.
  function drawStep(canvas, graph, colouring, lit = null) {
    const g = canvas.getContext('2d');
    const s = kViewScale;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.fillStyle = '#fff';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.setTransform(s, 0, 0, s, 0, 0);
    // Loose segments apart: thin, dashed and grey, under everything.
    g.setLineDash([8, 8]);
    g.strokeStyle = '#999';
    g.lineWidth = 2;
    for (const [x1, y1, x2, y2] of graph.loose) {
      g.beginPath();
      g.moveTo(x1, y1);
      g.lineTo(x2, y2);
      g.stroke();
    }
    const ringed = new Set(lit ? lit.lit : []);
    if (lit && lit.joined) {
      g.setLineDash([]);
      g.strokeStyle = kLit;
      g.lineWidth = 14;
      for (const [u, v] of graph.edges.filter(([u, v]) => ringed.has(u) && ringed.has(v))) {
        const [a, b] = [graph.vertices[u - 1], graph.vertices[v - 1]];
        g.beginPath();
        g.moveTo(a[0], a[1]);
        g.lineTo(b[0], b[1]);
        g.stroke();
      }
    }
    const bad = new Set(conflicts(graph, colouring));
    for (const edge of graph.edges) {
      const [a, b] = [graph.vertices[edge[0] - 1], graph.vertices[edge[1] - 1]];
      const conflicting = bad.has(edge);
      g.setLineDash(conflicting ? [12, 6] : []);
      g.strokeStyle = conflicting ? kConflict : '#000';
      g.lineWidth = conflicting ? 8 : 2;
      g.beginPath();
      g.moveTo(a[0], a[1]);
      g.lineTo(b[0], b[1]);
      g.stroke();
    }
    g.setLineDash([]);
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.font = 'bold 14px sans-serif';
    for (const [i, [x, y]] of graph.vertices.entries()) {
      const c = colouring ? colouring[i] : 0;
      const r = kRadius / s;
      if (ringed.has(i + 1)) {
        g.beginPath();
        g.arc(x, y, r + 7, 0, 2 * Math.PI);
        g.fillStyle = kLit;
        g.fill();
      }
      g.beginPath();
      g.arc(x, y, r, 0, 2 * Math.PI);
      g.fillStyle = kPalette[c >= 16 ? (c - 16) % 16 : c];
      g.fill();
      if (c >= 16) {  // a ring of palette colour c - 16 round a white core
        g.beginPath();
        g.arc(x, y, r * 0.55, 0, 2 * Math.PI);
        g.fillStyle = '#fff';
        g.fill();
      }
      g.lineWidth = 2;
      g.strokeStyle = '#000';
      g.beginPath();
      g.arc(x, y, r, 0, 2 * Math.PI);
      g.stroke();
      const dark = c >= 1 && c <= 6 || c === 8 || c === 9;
      g.fillStyle = dark ? '#fff' : '#000';
      g.fillText(String(i + 1), x, y + 1);
    }
  }

  // The panel's elements, made once inside place; page: the page's shared object.
  function make(place, page) {
    const ui = {
      pick: element('select', {ariaLabel: 'Which colouring of the trace'}),
      counts: element('ul', {className: 'search-counts'}),
      chart: element('div', {className: 'search-chart', role: 'img'}),
      view: element('canvas', {width: kWidth * kViewScale, height: kHeight * kViewScale, role: 'img', className: 'search-view'}),
      scrubber: element('input', {type: 'range', min: 0, max: 0, value: 0, ariaLabel: 'Step of the search'}),
      readout: element('p', {className: 'search-readout', role: 'status', ariaLive: 'polite'}),
      loose: element('p', {className: 'search-loose'}),
      colours: element('ol', {className: 'search-colours', ariaLabel: 'Each vertex\'s colour number'}),
      saves: element('p', {className: 'search-saves'}),
      message: element('p', {className: 'search-message', role: 'alert'}),
      opener: element('input', {type: 'file', accept: '.jsonl,.json,.txt,application/json,text/plain', hidden: true, ariaLabel: 'Open a trace file'}),
      speed: element('select', {ariaLabel: 'Steps a second'}),
    };
    for (const s of kSpeeds) ui.speed.append(element('option', {value: s, textContent: `${s} a second`, selected: s === 5}));
    const [first, back, playBack, pause, play, forward, last] = ['First step', 'Step back', 'Play backwards', 'Pause',
      'Play', 'Step forward', 'Last step'].map(button);
    const openButton = button('Open a trace file…');
    const controls = element('div', {className: 'search-controls', role: 'group', ariaLabel: 'Step through the search'},
      first, back, playBack, pause, play, forward, last, ui.speed);
    place.append(element('h2', {textContent: 'The search'}), element('p', {}, openButton, ui.opener), ui.message, ui.pick,
      ui.counts, ui.chart, ui.scrubber, controls, ui.readout, ui.view, ui.loose,
      element('h3', {textContent: 'Colour numbers'}), ui.colours, ui.saves);

    let colourings = [], shownAt = 0, steps = [], at = 0, plot = null, timer = 0, direction = 0, traceBytes = null, traceName = '';
    // What the run was asked for, which the words of a count's reason name: a proof file.
    const asked = {proof: new URLSearchParams(location.search).has('proof')};

    // The steps of one colouring: each line after its graph, with the colouring under search
    // as the last line that gave one left it.
    function choose(index) {
      stop();
      shownAt = index;
      const c = colourings[index];
      let under = null;
      steps = c.steps.map((line) => {
        under = colouringOf(line, c.graph) || under;
        return {line, colouring: under};
      });
      ui.counts.replaceChildren(...explain(c, asked).map((t) => element('li', {textContent: t})));
      ui.scrubber.max = Math.max(0, steps.length - 1);
      ui.scrubber.disabled = !steps.length;
      for (const b of controls.querySelectorAll('button')) b.disabled = !steps.length;
      ui.loose.textContent = c.graph.loose.length
        ? `${plural(c.graph.loose.length, 'segment')} reached no vertex at an end and so made no edge: dashed grey.`
        : '';
      const result = c.steps.filter((l) => l.stage === 'result').pop();
      const final = result && colouringOf(result, c.graph);
      ui.colours.replaceChildren(...(final || []).map((colour) => element('li', {textContent: `colour ${colour}`})));
      chart(c);
      go(steps.length ? steps.length - 1 : 0);
    }

    function chart(c) {
      if (plot) plot.destroy();
      plot = null;
      const xs = [], costs = [], temperatures = [];
      const attempts = [];  // [first step, last step, colours]
      let from = null;
      for (const [i, {line}] of steps.entries()) {
        xs.push(i);
        costs.push(isStep(line) ? line.cost : null);
        temperatures.push(isStep(line) ? line.temperature : null);
        if (line.stage === 'annealing') {
          if (from === null) from = i;
          if (!isStep(line)) {
            attempts.push([from, i, line.colours]);
            from = null;
          }
        }
      }
      if (!costs.some((v) => v !== null)) {
        ui.chart.textContent = 'No annealing steps to chart.';
        ui.chart.ariaLabel = ui.chart.textContent;
        return;
      }
      ui.chart.textContent = '';
      ui.chart.ariaLabel = `Cost and temperature over ${steps.length} steps; attempts with ${attempts.map((a) => a[2]).join(', ')} colours`;
      const axis = {stroke: '#bbb', grid: {stroke: '#333'}, ticks: {stroke: '#333'}};
      plot = new uPlot({
        width: Math.max(240, Math.min(420, place.clientWidth || 400)),
        height: 200,
        scales: {x: {time: false}},
        legend: {show: true},
        cursor: {drag: {x: false, y: false}},
        series: [
          {label: 'step'},
          {label: 'cost', scale: 'cost', stroke: '#f55', width: 2, points: {show: false}},
          {label: 'temperature', scale: 'temperature', stroke: '#5cf', width: 1.5, points: {show: false}},
        ],
        axes: [
          {...axis, label: 'step'},
          {...axis, scale: 'cost', label: 'cost'},
          {...axis, scale: 'temperature', side: 1, label: 'temperature', grid: {show: false}},
        ],
        hooks: {
          // Each attempt a band with its colour count; the step shown a line.
          drawClear: [(u) => {
            const g = u.ctx, top = u.bbox.top, height = u.bbox.height;
            g.save();
            g.font = `${Math.round(11 * devicePixelRatio)}px sans-serif`;
            g.textBaseline = 'top';
            for (const [n, [a, b, k]] of attempts.entries()) {
              const x0 = u.valToPos(a - 0.5, 'x', true), x1 = u.valToPos(b + 0.5, 'x', true);
              g.fillStyle = n % 2 ? '#1c1c2c' : '#2c2c1c';
              g.fillRect(x0, top, x1 - x0, height);
              g.fillStyle = '#ddd';
              g.fillText(`${k} colours`, x0 + 3, top + 3);
            }
            g.restore();
          }],
          draw: [(u) => {
            const g = u.ctx, x = u.valToPos(at, 'x', true);
            g.save();
            g.strokeStyle = '#ff0';
            g.lineWidth = devicePixelRatio;
            g.beginPath();
            g.moveTo(x, u.bbox.top);
            g.lineTo(x, u.bbox.top + u.bbox.height);
            g.stroke();
            g.restore();
          }],
        },
      }, [xs, costs, temperatures], ui.chart);
      plot.over.addEventListener('click', () => {
        if (plot.cursor.idx !== null && plot.cursor.idx !== undefined) go(plot.cursor.idx);
      });
    }

    function go(step) {
      at = Math.max(0, Math.min(steps.length - 1, step));
      if (!steps.length) {
        at = 0;
        drawStep(ui.view, colourings[shownAt].graph, null);
        ui.readout.textContent = 'This colouring has no steps.';
        return;
      }
      ui.scrubber.value = at;
      const {line, colouring} = steps[at];
      const graph = colourings[shownAt].graph;
      const text = `Step ${at + 1} of ${steps.length}: ${describe(line, graph, colouring, asked)}`;
      ui.readout.textContent = text;
      ui.scrubber.ariaValueText = text;
      const lit = line.stage === 'result' ? reasonOf(line, graph, asked) : null;
      ui.view.ariaLabel = `The graph at step ${at + 1}${colouring ? `, vertices coloured ${colouring.join(', ')}` : ', not coloured yet'}; ${conflicts(graph, colouring).length} conflicting edges dashed` +
        (lit && lit.lit.length ? `; vertices ${lit.lit.join(', ')} ringed, as the count's reason` : '');
      drawStep(ui.view, graph, colouring, lit);
      if (plot) plot.redraw(false, false);
    }

    // Playing moves one step each tick, forward or back, and stops at either end.
    function stop() {
      clearInterval(timer);
      timer = 0;
      direction = 0;
      ui.readout.ariaLive = 'polite';
    }
    function start(way) {
      stop();
      if (!steps.length) return;
      direction = way;
      ui.readout.ariaLive = 'off';  // read out where it pauses, not at every tick
      timer = setInterval(() => {
        const next = at + direction;
        if (next < 0 || next >= steps.length) return stop();
        go(next);
      }, 1000 / Number(ui.speed.value));
    }
    first.addEventListener('click', () => (stop(), go(0)));
    back.addEventListener('click', () => (stop(), go(at - 1)));
    forward.addEventListener('click', () => (stop(), go(at + 1)));
    last.addEventListener('click', () => (stop(), go(steps.length - 1)));
    play.addEventListener('click', () => start(1));
    playBack.addEventListener('click', () => start(-1));
    pause.addEventListener('click', stop);
    ui.speed.addEventListener('change', () => direction && start(direction));
    ui.scrubber.addEventListener('input', () => (stop(), go(Number(ui.scrubber.value))));
    ui.pick.addEventListener('change', () => choose(Number(ui.pick.value)));
    // Space plays or pauses wherever the focus is in the panel, but on a control of its own.
    place.addEventListener('keydown', (e) => {
      if (e.key !== ' ' || ['BUTTON', 'SELECT'].includes(e.target.tagName)) return;
      e.preventDefault();
      if (direction) stop();
      else start(1);
    });

    openButton.addEventListener('click', () => ui.opener.click());
    ui.opener.addEventListener('change', async () => {
      const file = ui.opener.files[0];
      ui.opener.value = '';
      if (file) show(new Uint8Array(await file.slice(0, page.kTraceCap + 1).arrayBuffer()), file.name);
    });

    function saveLink(blob, name, label) {
      const link = element('a', {href: URL.createObjectURL(blob), download: name, textContent: label});
      ui.saves.append(link);
    }
    async function pictures() {
      for (const a of ui.saves.querySelectorAll('a')) URL.revokeObjectURL(a.href);
      ui.saves.replaceChildren();
      saveLink(new Blob([traceBytes]), traceName, 'the trace');
      const png = (canvas) => new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
      if (plot) saveLink(await png(plot.ctx.canvas), 'search-chart.png', 'the chart (PNG)');
      saveLink(await png(ui.view), `search-step-${at + 1}.png`, 'the step shown (PNG)');
    }
    const saveButton = button('Save the trace, the chart and the step');
    saveButton.addEventListener('click', pictures);
    place.append(saveButton);

    // A trace's bytes, from a run or a file: its last colouring shown, or why it cannot be.
    function show(bytes, name) {
      stop();
      let parsed;
      try {
        if (bytes.length > page.kTraceCap) throw new Error(`it is longer than ${page.kTraceCap >> 20} MiB`);
        parsed = parse(new TextDecoder().decode(bytes));
      } catch (e) {
        ui.message.textContent = `rediruv: the trace ${name} cannot be shown: ${e.message}`;
        return false;
      }
      ui.message.textContent = '';
      colourings = parsed;
      traceBytes = bytes;
      traceName = name;
      ui.saves.replaceChildren();
      ui.pick.replaceChildren(...colourings.map((c, i) => element('option', {value: i,
        textContent: `Colouring ${i + 1} of ${colourings.length}: ${plural(c.graph.vertices.length, 'vertex', 'vertices')}`})));
      ui.pick.hidden = colourings.length < 2;
      ui.pick.value = colourings.length - 1;
      choose(colourings.length - 1);
      page.layout();  // the side has grown
      return true;
    }
    return {show, go, step: () => at};
  }

  return {make, parse};
})();
