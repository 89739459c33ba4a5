// SPDX-License-Identifier: MIT
// The program's screen as the page reads it: palette indices of the program's memory painted as
// an image, and the state the workbench is in, read from the screen as a user reads it.
'use strict';
((page) => {
  const {kWidth, kHeight, context, stateLine} = page;

  // The image of the area (x1, y1 excluded, never empty).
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

  // A button drawn pressed is its mode; after "Colorea" the status line's counts and the prompt
  // stand until "Borrar" clears both.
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
  // The state line: the mode read from the screen, and what the drawing holds, which a screen
  // reader cannot see on the canvas.
  function stateOf(run, heap8, pixels) {
    const counted = (n, one, many) => `${n} ${n === 1 ? one : many}`;
    const {vertices, segments, colours} = page.drawingCounts(run);
    const used = colours ? `, ${counted(colours, 'colour', 'colours')} used` : '';
    const held = ` The drawing: ${counted(vertices, 'vertex', 'vertices')}, ${counted(segments, 'segment', 'segments')}${used}.`;
    return kStates[workbenchState(heap8, pixels)] + held;
  }
  function showState(text) {
    if (stateLine.textContent !== text) stateLine.textContent = text;
  }

  Object.assign(page, {paint, paintWhole, states: kStates, workbenchState, stateOf, showState});
})(rediruvPage);
