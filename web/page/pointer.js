// SPDX-License-Identifier: MIT
// The mouse: buttons pressed on the canvas, released when the pointer leaves it or the page
// loses the focus, sent to the run shown. A finger's press is held back until it is known to be
// one finger (held still a moment, moved, or lifted): a second finger makes it a gesture of the
// page's (a pinch), which the program never sees. While a graph file opens, taps go to no run.
'use strict';
((page) => {
  const {kWidth, kHeight, canvas} = page;
  const kButtonBits = [1, 4, 2];  // DOM left, middle, right to the driver's left 1, right 2, middle 4
  const kTouchHoldMs = 150, kTouchSlop = 10;  // CSS px a finger may stray before it draws
  const kTapMs = 60;
  let held = 0;
  let last = {x: 0, y: 0};
  let muted = false;  // a press begun while a file opened: nothing until every button is up
  const touches = new Set();  // the fingers on the canvas
  let pending = null;  // a finger's press not yet sent: {id, at, x, y, timer}
  let releasing = 0;  // the timer of a short tap's release
  let gesture = false;  // two fingers met: nothing of them reaches the program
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
    const opening = !!(page.candidate && page.candidate.opening);
    if (opening) muted = true;
    if (muted) {
      if (!held && !opening) muted = false;  // the release ends it, and goes nowhere too
      return;
    }
    const current = page.current;
    if (current && current.hooks) current.hooks.event(at.x, at.y, buttons);
  }
  function button(e, down) {
    const bit = kButtonBits[e.button] || 0;
    held = down ? held | bit : held & ~bit;
  }
  // The held-back press, sent where the finger first touched.
  function confirm() {
    if (!pending) return;
    clearTimeout(pending.timer);
    const at = pending.at;
    pending = null;
    held |= 1;
    send(at);
  }
  function release(at) {
    clearTimeout(releasing);
    releasing = 0;
    held &= ~1;
    send(at);
  }
  function isTouch(e) {
    return e.pointerType === 'touch';
  }

  canvas.addEventListener('pointerdown', (e) => {
    if (isTouch(e)) {
      if (releasing) release(last);
      touches.add(e.pointerId);
      if (touches.size > 1 || gesture) {
        // A second finger: what the first began is cancelled, its press never sent or released.
        gesture = true;
        if (pending) {
          clearTimeout(pending.timer);
          pending = null;
        }
        if (held) {
          held = 0;
          send(last);
        }
        return;
      }
      pending = {id: e.pointerId, at: point(e), x: e.clientX, y: e.clientY, timer: setTimeout(confirm, kTouchHoldMs)};
      return;
    }
    button(e, true);
    send(point(e));
  });
  canvas.addEventListener('pointerup', (e) => {
    if (isTouch(e)) {
      touches.delete(e.pointerId);
      if (gesture) {
        if (touches.size === 0) gesture = false;
        return;
      }
      const at = point(e);
      if (!pending) return release(at);
      // A tap shorter than the hold is a click: pressed now, released a moment later, as a
      // finger would have, so the program's polls see the press held.
      confirm();
      releasing = setTimeout(() => release(at), kTapMs);
      return;
    }
    button(e, false);
    send(point(e));
  });
  canvas.addEventListener('pointermove', (e) => {
    if (isTouch(e)) {
      if (gesture) return;
      if (pending) {
        if (Math.hypot(e.clientX - pending.x, e.clientY - pending.y) < kTouchSlop) return;
        confirm();
      }
      send(point(e));
      return;
    }
    // A second button, chorded (the driver's bits are the DOM's `buttons` bits).
    if (e.button >= 0) button(e, (e.buttons & (kButtonBits[e.button] || 0)) !== 0);
    send(point(e));
  });
  for (const type of ['pointerleave', 'pointercancel']) {
    canvas.addEventListener(type, (e) => {
      if (isTouch(e)) {
        // The browser took the fingers (a pinch of the page's own): a press held back goes.
        touches.delete(e.pointerId);
        if (pending && pending.id === e.pointerId) {
          clearTimeout(pending.timer);
          pending = null;
        }
        if (touches.size === 0) gesture = false;
        if (!held) return;  // nothing pressed to release (and a cancel has no place of its own)
        held = 0;
        return send(last);
      }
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
