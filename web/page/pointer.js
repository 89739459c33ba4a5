// SPDX-License-Identifier: MIT
// The mouse: buttons pressed on the canvas, released when the pointer leaves it or the page
// loses the focus, sent to the run shown.
'use strict';
((page) => {
  const {kWidth, kHeight, canvas} = page;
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
    const current = page.current;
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
})(rediruvPage);
