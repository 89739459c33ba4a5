// SPDX-License-Identifier: MIT
// The controls beside the canvas, and the first run.
'use strict';
((page) => {
  const {kScriptCap, kGraphCap, kLinkCap, downloads, again, opener, graphOpener, saver, saveFormat, prover, linker, fullscreen} = page;

  again.addEventListener('click', () => page.start());
  opener.previousElementSibling.addEventListener('click', () => opener.click());
  graphOpener.previousElementSibling.addEventListener('click', () => graphOpener.click());
  // A file chosen is read no further than the program would read it: a byte past its cap.
  for (const [input, kind, cap] of [[opener, 'script', kScriptCap], [graphOpener, 'graph', kGraphCap]]) {
    input.addEventListener('change', async () => {
      const file = input.files[0];
      input.value = '';
      if (file) page.start({[kind]: {name: file.name, bytes: new Uint8Array(await file.slice(0, cap + 1).arrayBuffer())}});
    });
  }

  // What a DIMACS text holds, in words.
  function counted(bytes) {
    const found = /^p edge (\d+) (\d+)$/m.exec(new TextDecoder().decode(bytes));
    return found ? `${found[1]} vertices, ${found[2]} edges` : 'the drawing';
  }

  // A file offered among the downloads and downloaded at once, in place of the one offered
  // before under the same id.
  function offer(link, id) {
    link.id = id;
    const before = document.getElementById(id);
    if (before) {
      URL.revokeObjectURL(before.href);
      before.replaceWith(link);
    } else {
      downloads.append(link);
    }
    link.click();
  }

  // The format chosen beside "Save the drawing", first the one `save=NAME` names.
  const named = /[.][^.]+$/.exec(page.saveName());
  if (named && [...saveFormat.options].some((o) => o.value === named[0])) saveFormat.value = named[0];
  saver.addEventListener('click', async () => {
    const run = page.current;
    const name = run && run.saveName.replace(/[.][^.]+$/, saveFormat.value);
    const bytes = run && (await page.drawingNow(run, name));
    if (!bytes) return page.note(`rediruv: the drawing cannot be saved as ${name}`);
    offer(page.fileLink(bytes, name, `${name} (as saved)`), 'saved');
    page.notes = [`Saved ${name} as it stands; the run goes on ("Salir" ends it).`];
    page.render();
  });

  // The screen as --screenshot writes it, by the same encoder; shown whenever "Save the drawing"
  // is, and then the bar, which may wrap, is measured again.
  const shooter = document.getElementById('screenshot');
  new MutationObserver(() => {
    if (shooter.hidden === saver.hidden) return;
    shooter.hidden = saver.hidden;
    page.layout();
  }).observe(saver, {attributes: true, attributeFilter: ['hidden']});
  shooter.addEventListener('click', async () => {
    const run = page.current;
    const m = run && run.module;
    const bytes = m && (await run.hooks.encodePng(m.HEAPU8, m.HEAPU32, run.screen, run.palette));
    if (!bytes) return page.note('rediruv: the browser cannot encode PNG');
    offer(page.fileLink(bytes, 'screen.png', 'screen.png (as shown)'), 'shot');
  });

  // The last exact "Colorea"'s proof as it stands: both files, the formula and its refutation.
  prover.addEventListener('click', async () => {
    const run = page.current;
    const {files, why} = await page.proofNow(run);
    if (why) return page.note(why);
    for (const [i, {name, bytes}] of files.entries()) offer(page.fileLink(bytes, name, `${name} (as proved)`), `proof-${i}`);
    page.notes = ['Saved the last exact "Colorea"\'s proof; the run goes on ("Salir" ends it).'];
    page.render();
  });

  linker.addEventListener('click', async () => {
    const run = page.current;
    const bytes = run && (await page.drawingNow(run, 'link.col'));
    // A run replaced while the graph files loaded has no link to give any more.
    if (!bytes || run !== page.current) return;
    const url = await page.linkFor(bytes);
    const before = document.getElementById('shared');
    if (before) before.remove();
    const link = document.createElement('a');
    link.id = 'shared';
    link.href = url;
    link.textContent = 'link to this drawing';
    downloads.append(link);
    let copied = false;
    try {
      await navigator.clipboard.writeText(url);
      copied = true;
    } catch (e) {
      // a page from a file, or a browser that asks first: the link beside the controls serves
    }
    const what = `The link holds ${counted(bytes)} (${url.length - url.indexOf('#')} of the ${kLinkCap} characters a drawing may take)`;
    page.notes = [copied ? `${what}; it is copied.` : `${what}: copy it from "link to this drawing".`];
    page.render();
  });

  if (document.fullscreenEnabled) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => page.note('rediruv: the browser keeps the page out of full screen'));
    });
  }

  // Reloading or closing the page leaves the drawing shown only in the browser's storage: the
  // browser asks first, after "Salir" too.
  window.addEventListener('beforeunload', (e) => {
    const current = page.current;
    if (current && current.live && page.drawingSize(current) > 0) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  page.layout();
  page.start();
})(rediruvPage);
