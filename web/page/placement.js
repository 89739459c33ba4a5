// SPDX-License-Identifier: MIT
// Placement. The canvas fits the visible window below the bar: at a whole number of device
// pixels per screen pixel where that is 2 or more, otherwise at the fractional scale that fills
// the window (nearest neighbour, every screen pixel at least one device pixel on any screen
// of 640 device pixels and more). The legend goes beside it where there is room, else below.
// The bar stays above where it costs the screen nothing; where it would shrink it (zoomed in,
// the opposite of what one zooms for; a window short for its width) it goes into the column
// beside or under the screen, which keeps the whole height.
'use strict';
((page) => {
  const {kWidth, kHeight, canvas, stage, side, turn, fullscreen} = page;
  const kGap = 16, kSideMin = 240, kSideMax = 420;
  const bar = document.getElementById('bar');
  page.askedScale = 0;  // the program's --scale, 0 until a run opens the canvas asking for one
  page.scaleNote = '';

  function visibleArea() {
    const v = window.visualViewport;
    // The area at the page's own zoom: a pinch-zoom looks closer at the same layout.
    return v ? {width: v.width * v.scale, height: v.height * v.scale} : {width: innerWidth, height: innerHeight};
  }

  // Device pixels per screen pixel for a room of width x height device pixels.
  function scaleFor(width, height, dpr) {
    const fit = Math.min(width / kWidth, height / kHeight);
    const fill = fit >= 2 ? Math.floor(fit) : fit;
    const askedScale = page.askedScale;
    page.scaleNote = '';
    if (askedScale <= 0) return fill;
    const asked = Math.max(1, Math.floor(askedScale * dpr));
    if (asked <= fit) return asked;
    page.scaleNote = `rediruv: --scale ${askedScale} does not fit the window's ${Math.floor(width / dpr)} x ${Math.floor(height / dpr)} below the bar; using ${(fill / dpr).toFixed(2)}`;
    return fill;
  }

  // The layout keeps positions and sizes in 64ths of a CSS pixel: a device pixel it cannot hold
  // exactly leaves the picture's edge between two device pixels, drawn blended and a pixel off
  // from where taps are mapped. The nearest device pixel from `from`, by `step`, that it holds.
  function held(from, dpr, step) {
    for (let d = from, i = 0; i < 64 && d >= 0; ++i, d += step) {
      const v = (d * 64) / dpr;
      if (Math.abs(v - Math.round(v)) < 1e-6) return d;
    }
    return Math.max(0, from);
  }

  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const area = visibleArea();
    // The bar's height as it stands above the screen, across the window, wherever it is now.
    bar.style.width = `${area.width}px`;
    bar.style.boxSizing = 'border-box';
    const barHeight = bar.offsetHeight;
    bar.style.width = bar.style.boxSizing = '';
    const whole = {width: Math.floor(area.width * dpr), height: Math.floor(area.height * dpr)};
    const aside = !canvas.hidden &&
      scaleFor(whole.width, whole.height, dpr) > scaleFor(whole.width, Math.max(0, whole.height - Math.ceil(barHeight * dpr)), dpr);
    if (aside !== (bar.parentNode === side)) {
      // A control focused when a zoom moves the bar keeps the focus.
      const focused = bar.contains(document.activeElement) ? document.activeElement : null;
      if (aside) side.prepend(bar);
      else document.body.prepend(bar);
      if (focused) focused.focus({preventScroll: true});
    }
    // The canvas starts on a whole device pixel below the bar, whatever the bar's height.
    const stageTop = stage.getBoundingClientRect().top + scrollY;
    const top = held(Math.ceil(stageTop * dpr - 1e-6), dpr, 1) / dpr;
    const nudge = top - stageTop;
    const room = {width: Math.floor(area.width * dpr), height: Math.max(0, Math.floor((area.height - top) * dpr))};
    const scale = scaleFor(room.width, room.height, dpr);
    // A whole number of device pixels per screen pixel keeps its size; a fractional one ends
    // where the layout can end it.
    const fitted = (n) => (Number.isInteger(scale) ? n : held(n, dpr, -1));
    const device = {width: Math.max(1, fitted(Math.floor(kWidth * scale))), height: Math.max(1, fitted(Math.floor(kHeight * scale)))};
    const css = {width: device.width / dpr, height: device.height / dpr};
    // A run that ended without a screen (help, version, a refusal) leaves its lines the width.
    const screenless = canvas.hidden;
    const besideRoom = screenless ? 0 : area.width - css.width - kGap;
    const beside = besideRoom >= kSideMin;
    const sideWidth = beside ? Math.min(kSideMax, besideRoom) : area.width;
    // Whole device pixels from the page's corner, so a whole-number scale stays crisp.
    const spare = room.width - device.width - (beside ? Math.ceil((sideWidth + kGap) * dpr) : 0);
    const left = held(Math.max(0, Math.floor(spare / 2)), dpr, -1) / dpr;
    Object.assign(canvas.style, {width: `${css.width}px`, height: `${css.height}px`, left: `${left}px`, top: `${nudge}px`});
    Object.assign(side.style, beside
      ? {left: `${left + css.width + kGap}px`, top: `${nudge}px`, width: `${sideWidth}px`}
      : {left: '0px', top: `${nudge + (screenless ? 0 : css.height + 8)}px`, width: `${sideWidth}px`});
    turn.hidden = !(area.height > area.width && css.width < kWidth);
    stage.style.height = `${nudge + Math.max(screenless ? 0 : css.height, parseFloat(side.style.top) - nudge + side.offsetHeight)}px`;
    page.render();
  }
  window.addEventListener('resize', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', () => {
    fullscreen.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    layout();
  });
  // A zoom or a move to another screen changes the ratio without always resizing.
  (function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      layout();
      watchRatio();
    }, {once: true});
  })();

  page.layout = layout;
})(rediruvPage);
