// SPDX-License-Identifier: MIT
// The names a graph file gave the shown run's vertices, number and name, beside the screen,
// which keeps its numbers: read from the program whenever it presents, so "Borrar" clears them.
'use strict';
((page) => {
  const list = document.getElementById('names');

  function showNames(run) {
    if (run !== page.current) return;
    let names = [];
    // Read as the drawing's size is, by the export itself: an ended run keeps its last drawing.
    if (run.module && run.screen) {
      const heap = run.module.HEAPU8, at = run.module._rediruv_vertex_names();
      names = JSON.parse(new TextDecoder().decode(heap.subarray(at, heap.indexOf(0, at))));
    }
    const text = JSON.stringify(names);
    if (list.dataset.names === text) return;
    list.dataset.names = text;
    list.textContent = '';
    for (const [number, name] of names) {
      const item = document.createElement('li');
      item.value = number;
      item.textContent = name;
      list.append(item);
    }
    page.layout();
  }

  Object.assign(page, {showNames});
})(rediruvPage);
