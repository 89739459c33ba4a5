// SPDX-License-Identifier: MIT
// What stands beside the canvas: the shown run's own lines, then the page's, and the files on
// offer. The program names files by the page's folders and names; a user knows them by their own.
'use strict';
((page) => {
  const {message} = page;

  function userTerms(run, line) {
    let text = String(line).replace(/\/(out|replay|saved)\//g, '');
    for (const [inner, outer] of run.names) text = text.split(inner).join(outer);
    return text;
  }
  function say(run, line) {
    run.lines.push(userTerms(run, line));
    if (run === page.current) render();
  }
  function note(line) {
    page.notes.push(line);
    render();
  }
  function render() {
    const current = page.current, scaleNote = page.scaleNote;
    const lines = [...(current ? current.lines : []), ...(scaleNote ? [scaleNote] : []), ...page.notes];
    const text = lines.join('\n');
    if (message.textContent !== text) {
      message.textContent = text;
      page.layout();
    }
  }

  // Empties a place of links, letting the files behind them go.
  function clearLinks(place) {
    for (const a of place.querySelectorAll('a')) if (a.href.startsWith('blob:')) URL.revokeObjectURL(a.href);
    place.textContent = '';
  }

  // A link offering bytes as the file name.
  function fileLink(bytes, name, label = name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = name;
    link.textContent = label;
    return link;
  }

  Object.assign(page, {say, note, render, clearLinks, fileLink});
})(rediruvPage);
