// SPDX-License-Identifier: MIT
// The mouse: buttons pressed on the canvas, released when the pointer leaves it or the page
// loses the focus, sent to the run shown.
'use strict';
((page) => {
  const {kWidth, kHeight, canvas} = page;
  const kButtonBits = [1, 4, 2];  // DOM left, middle, right to the driver's left 1, right 2, middle 4
  let held = 0;
  let last = {x: 0, y: 0};
  // The screen pixel under a client point, mapped from the device pixels the picture is drawn
  // on: the canvas's corners rounded as the browser rounds them when it paints it.
  function point(e) {
    const r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const x0 = Math.round(r.left * dpr), y0 = Math.round(r.top * dpr);
    const w = Math.max(1, Math.round(r.right * dpr) - x0), h = Math.max(1, Math.round(r.bottom * dpr) - y0);
    const clamp = (v, n) => Math.min(n - 1, Math.max(0, v));
    return {
      x: clamp(Math.floor(((e.clientX * dpr - x0) * kWidth) / w), kWidth),
      y: clamp(Math.floor(((e.clientY * dpr - y0) * kHeight) / h), kHeight),
    };
  }
  function send(at, buttons = held) {
    last = at;
    const current = page.current;
    if (current && current.hooks) current.hooks.event(at.x, at.y, buttons);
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

  // For the keyboard and the page's buttons: where the pointer stands, and the pointer sent
  // there with these buttons, as the mouse sends it.
  Object.assign(page, {point, pointer: () => last, sendPointer: send});
})(rediruvPage);
