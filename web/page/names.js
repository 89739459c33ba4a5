// SPDX-License-Identifier: MIT
// The names a graph file gave the shown run's vertices, number and name, beside the screen,
// which keeps its numbers: read from the program whenever it presents, so "Borrar" clears them.
'use strict';
((page) => {
  const list = document.getElementById('names');

  function showNames(run) {
    if (run !== page.current) return;
    let names = [];
    try {
      if (run.module && run.live) names = JSON.parse(run.module.ccall('rediruv_vertex_names', 'string'));
    } catch {
      names = [];  // a run that has ended keeps no names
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
