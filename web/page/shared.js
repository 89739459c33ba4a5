// SPDX-License-Identifier: MIT
// The page around the program: the URL's parameters as the command line, the canvas fitted to
// the visible window, the pointer as the mouse, what state the workbench is in, and what a run
// leaves (its status, its files), never lost to a control beside the canvas. Its parts (web/page/,
// one script page.js in this order) share this one object; what the page and the program give
// each other is web/contract.md.
'use strict';
const rediruvPage = (() => {
  const element = (id) => document.getElementById(id);
  const canvas = element('screen');
  return {
    kWidth: 640,
    kHeight: 480,
    // The longest script and graph file the program reads (64 MiB, 4 MiB); one byte more is read,
    // so that the program itself says a file is too long.
    kScriptCap: 64 << 20,
    kGraphCap: 4 << 20,
    // The longest drawing a link carries, as its fragment's characters.
    kLinkCap: 16000,
    canvas,
    context: canvas.getContext('2d', {alpha: false}),
    stage: element('stage'),
    side: element('side'),
    message: element('message'),
    stateLine: element('state'),
    turn: element('turn'),
    downloads: element('downloads'),
    earlier: element('earlier'),
    again: element('again'),
    opener: element('open'),
    graphOpener: element('open-graph'),
    saver: element('save'),
    saveFormat: element('save-format'),
    prover: element('proof'),
    linker: element('link'),
    fullscreen: element('fullscreen'),
    current: null,    // the run shown: in progress or last ended
    candidate: null,  // a run started in its place, shown once the program takes its input
    notes: [],        // the page's own lines beside the canvas, after the run's
  };
})();
