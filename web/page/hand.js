// SPDX-License-Identifier: MIT
// The workbench without a mouse: the screen's seven buttons as page buttons of a touch size,
// and the keyboard on the focused canvas moving the pointer and pressing it. Both send what the
// mouse sends, so a recording cannot tell them from it.
'use strict';
((page) => {
  const {kWidth, kHeight, canvas} = page;
  let pressed = null;  // the key holding the pointer down

  // A page button presses its box at the centre: the pointer moves there, goes down and up.
  for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('click', () => {
      if (pressed) return;
      const at = {x: Number(button.dataset.x), y: Number(button.dataset.y)};
      page.sendPointer(at, 0);
      page.sendPointer(at, 1);
      page.sendPointer(at, 0);
    });
  }

  const kSteps = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
  const clamp = (v, n) => Math.min(n - 1, Math.max(0, v));
  canvas.addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const step = kSteps[e.key];
    if (step) {
      e.preventDefault();
      const by = e.shiftKey ? 10 : 1, from = page.pointer();
      page.sendPointer({x: clamp(from.x + step[0] * by, kWidth), y: clamp(from.y + step[1] * by, kHeight)}, pressed ? 1 : 0);
    } else if (e.key === ' ' || e.key === 'Enter') {
      e.preventDefault();
      if (pressed) return;  // a key held repeats; the pointer stays down
      pressed = e.key;
      page.sendPointer(page.pointer(), 1);
    }
  });
  const release = () => {
    if (!pressed) return;
    pressed = null;
    page.sendPointer(page.pointer(), 0);
  };
  canvas.addEventListener('keyup', (e) => {
    if (e.key === pressed) release();
  });
  canvas.addEventListener('blur', release);
})(rediruvPage);
