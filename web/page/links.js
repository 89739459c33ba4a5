// SPDX-License-Identifier: MIT
// A drawing as a link: the page's DIMACS with positions, deflated, in the URL's fragment, which
// the browser never sends anywhere.
'use strict';
((page) => {
  const {kLinkCap, kGraphCap} = page;
  const kLinkKey = 'drawing=';
  const kLinks = 'CompressionStream' in window && 'DecompressionStream' in window;
  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  async function linkFor(bytes) {
    const packed = new Response(new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw')));
    const url = new URL(location.href);
    url.search = '';
    url.hash = kLinkKey + toBase64Url(new Uint8Array(await packed.arrayBuffer()));
    return url.href;
  }
  // The drawing a link carries, or null when the URL has none.
  async function linkSource() {
    if (!location.hash.startsWith(`#${kLinkKey}`)) return null;
    const data = location.hash.slice(1 + kLinkKey.length);
    if (data.length > kLinkCap) throw new Error(`the link's drawing is longer than the ${kLinkCap} characters a link holds`);
    if (!kLinks) throw new Error('this browser cannot open a drawing\'s link (it has no DecompressionStream)');
    try {
      const packed = Uint8Array.from(atob(data.replace(/-/g, '+').replace(/_/g, '/')), (c) => c.charCodeAt(0));
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
      return {name: 'link.col', shownAs: 'the link', bytes: await page.readCapped(new Response(stream), kGraphCap + 1)};
    } catch (e) {
      throw new Error('the link\'s drawing cannot be read: the link is cut short or altered');
    }
  }

  Object.assign(page, {kLinks, linkFor, linkSource});
})(rediruvPage);
