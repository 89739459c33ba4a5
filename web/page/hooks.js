// SPDX-License-Identifier: MIT
// The hooks the program's back end and PNG writer call (Module.page, web/contract.md), one set
// per run.
'use strict';
((page) => {
  const {kWidth, kHeight, canvas, context} = page;

  // A graph file is being opened in another run: the state line says so until it opens.
  const opening = () => !!(page.candidate && page.candidate.opening);

  function hooks(run) {
    let wake = null;
    let buttons = 0;  // as the last event left them
    return {
      events: [],
      closed: false,
      event(x, y, now) {
        const q = this.events;
        const tail = q[q.length - 1];
        const move = now === buttons;
        buttons = now;
        // Of moves in a row not yet taken, only the last place counts; a press or a release
        // keeps its own.
        if (move && tail && tail.move) Object.assign(tail, {x, y});
        else q.push({x, y, buttons: now, move});
        if (!move) page.keepChanged(run);
        if (wake) wake();
      },
      // The program has taken its input: a run started in another's place is shown now.
      open(scale, visible) {
        run.scale = scale;
        run.pointerVisible = visible;
        run.live = true;
        if (run === page.current) page.show(run);
        else if (run === page.candidate) page.adopt(run);
      },
      // The run's screen stays on the canvas, under the system's pointer again.
      close() {
        if (run === page.current) canvas.style.cursor = 'default';
      },
      pointer(visible) {
        run.pointerVisible = visible;
        if (run !== page.current) return;
        canvas.style.cursor = visible ? 'default' : 'none';
        // The program shows its pointer once it has drawn what it meant to: the state is read from
        // that screen, not from a frame presented while it was being drawn.
        if (visible && run.screen && !opening()) page.showState(page.stateOf(run, run.module.HEAPU8, run.screen));
      },
      present(heap8, heap32, pixels, palette, x0, y0, x1, y1) {
        if (run !== page.current) return;
        context.putImageData(page.paint(heap8, heap32, pixels, palette, x0, y0, x1, y1), x0, y0);
        if (!opening()) page.showState(page.stateOf(run, heap8, pixels));
        page.showNames(run);
        // A colouring that has just ended (the workbench locks after each) is shown in the view
        // of the search at once, not only when the run ends.
        const locked = page.workbenchState(heap8, pixels) === 'locked';
        if (locked && !run.locked) page.showColouring(run);
        run.locked = locked;
        if (!performance.getEntriesByName('rediruv-first-frame').length) performance.mark('rediruv-first-frame');
      },
      wait(ms) {
        if (this.events.length || this.closed) return Promise.resolve();
        return new Promise((resolve) => {
          const timer = ms >= 0 ? setTimeout(() => done(), ms) : 0;
          const done = () => {
            clearTimeout(timer);
            wake = null;
            resolve();
          };
          wake = done;
        });
      },
      // A moment for the browser to paint, without a timer's minimum delay.
      yield() {
        return new Promise((resolve) => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => resolve();
          channel.port2.postMessage(0);
        });
      },
      async encodePng(heap8, heap32, pixels, palette) {
        const picture = document.createElement('canvas');
        picture.width = kWidth;
        picture.height = kHeight;
        picture.getContext('2d').putImageData(page.paint(heap8, heap32, pixels, palette, 0, 0, kWidth, kHeight), 0, 0);
        const blob = await new Promise((resolve) => picture.toBlob(resolve, 'image/png'));
        return blob ? new Uint8Array(await blob.arrayBuffer()) : null;
      },
      stop() {
        this.closed = true;
        if (wake) wake();
      },
    };
  }

  page.hooks = hooks;
})(rediruvPage);
