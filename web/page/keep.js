// SPDX-License-Identifier: MIT
// What the runs leave, kept in this browser's own storage until the user lets it go: each ended
// live run's drawing and recording, listed beside the canvas once another run takes its place,
// and the live run's recording as it changes, so a tab the browser discards or a reload loses
// nothing; the next visit offers them back. Each entry has a key of its own, so two tabs of the
// page keep theirs side by side. Nothing of it leaves the browser.
'use strict';
((page) => {
  const {earlier} = page;
  const kKeyPrefix = 'rediruv-kept-';
  page.kept = [];  // {id, label, files: [{name, bytes}], run, recording, persist}
  let nextId = Date.now();
  let storeFailed = false;

  const textOf = (bytes) => new TextDecoder().decode(bytes);
  const bytesOf = (text) => new TextEncoder().encode(text);

  function store(entry) {
    try {
      const {label, files, recording} = entry;
      localStorage.setItem(kKeyPrefix + entry.id, JSON.stringify({label, recording, files: files.map(({name, bytes}) => ({name, text: textOf(bytes)}))}));
    } catch (e) {
      if (!storeFailed) page.note('rediruv: this browser keeps nothing for the page: save the drawing to keep it');
      storeFailed = true;
    }
  }
  function unstore(id) {
    try {
      localStorage.removeItem(kKeyPrefix + id);
    } catch (e) {
      // nothing was kept
    }
  }

  function button(text, name, label, act) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = `control ${name}`;
    b.textContent = text;
    b.setAttribute('aria-label', label);
    b.addEventListener('click', act);
    return b;
  }

  // Each entry's files, a way to go on with a recording, and its "Remove".
  function render() {
    page.clearLinks(earlier);
    for (const entry of page.kept) {
      if (entry.run && entry.run === page.current) continue;
      const line = document.createElement('span');
      line.className = 'kept';
      line.append(`${entry.label}: `);
      for (const {name, bytes} of entry.files) line.append(page.fileLink(bytes, name), ' ');
      const recording = entry.recording && entry.files.find((f) => f.name.endsWith('.mouse'));
      if (recording) {
        line.append(button('Go on with it', 'resume', `Go on with ${entry.label}`,
          () => page.start({script: {name: recording.name, bytes: recording.bytes}})), ' ');
      }
      line.append(button('Remove', 'remove', `Remove ${entry.label}`, () => {
        page.kept = page.kept.filter((e) => e !== entry);
        unstore(entry.id);
        render();
      }));
      earlier.append(line);
    }
    page.layout();
  }

  // Whether a live run leaves anything worth keeping: a drawing, or a recording the URL asked for.
  const worth = (run) => page.drawingSize(run) > 0 || run.recordAsked;

  // The live run's recording so far, kept as it stands (in storage only: the run shows its own).
  function keepLive(run) {
    if (run !== page.current || !run.live || run.done || !worth(run)) return;
    // Called directly: the program sleeps in a poll, and ccall would try to wait for it.
    const text = run.module.UTF8ToString(run.module._rediruv_recording());
    if (text) store({id: run.keepId, label: 'The unfinished drawing of an earlier visit', recording: true, files: [{name: 'session.mouse', bytes: bytesOf(text)}]});
  }
  let timer = 0;
  // After the program has taken a change (a press, a release), not at every move.
  function changed(run) {
    clearTimeout(timer);
    timer = setTimeout(() => keepLive(run), 400);
  }

  // A run ended: a live one's files take the place of its recording so far, in storage too; a
  // headless one's, which its URL makes again, stay on offer while the page is open.
  function keepEnded(run, files) {
    clearTimeout(timer);
    const kept = run.live ? files.filter((f) => !/[.]png$/i.test(f.name)) : files;
    if (kept.length && (!run.live || worth(run))) {
      const when = new Date().toLocaleTimeString([], {hour: '2-digit', minute: '2-digit', second: '2-digit', hour12: false});
      const entry = {id: run.keepId, label: `The files of the run ended at ${when}`, files: kept, run, persist: run.live};
      page.kept.push(entry);
      if (entry.persist) store(entry);
    } else if (run.live) {
      unstore(run.keepId);
    }
    render();
  }

  function begin(run) {
    run.keepId = nextId++;
  }

  // An earlier visit's, offered back.
  try {
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (!key.startsWith(kKeyPrefix)) continue;
      const {label, recording, files} = JSON.parse(localStorage.getItem(key));
      page.kept.push({id: key.slice(kKeyPrefix.length), label, recording, persist: true,
        files: files.map(({name, text}) => ({name, bytes: bytesOf(text)}))});
    }
    page.kept.sort((a, b) => String(a.id).localeCompare(String(b.id)));
  } catch (e) {
    // nothing kept that can be read
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && page.current) keepLive(page.current);
  });
  window.addEventListener('pagehide', () => page.current && keepLive(page.current));

  Object.assign(page, {keepChanged: changed, keepEnded, keepBegin: begin, renderKept: render});
})(rediruvPage);
