// SPDX-License-Identifier: MIT
// A drawing as a link: the page's DIMACS with positions, deflated, in the URL's fragment, which
// the browser never sends anywhere. Deflate has no check of its own: the bytes end in their
// CRC-32, so a link cut short or changed is refused rather than opening another drawing. Links
// made before the check (`drawing=`) still open, said to carry none.
'use strict';
((page) => {
  const {kLinkCap, kGraphCap} = page;
  const kLinkKey = 'drawn=', kUncheckedKey = 'drawing=';
  const kLinks = 'CompressionStream' in window && 'DecompressionStream' in window;
  const kRefused = 'This link cannot be opened: it was cut short or changed after it was made. Ask for it again, or use "Start again" for an empty workbench.';
  const kCrcTable = Uint32Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c;
  });
  function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }
  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  // The bytes of a base64url text, or null unless the text is exactly how they are written (a
  // last character differing only in its unused bits is a change too).
  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
    let bytes;
    try {
      bytes = Uint8Array.from(atob(text.replace(/-/g, '+').replace(/_/g, '/')), (c) => c.charCodeAt(0));
    } catch (e) {
      return null;
    }
    return toBase64Url(bytes) === text ? bytes : null;
  }
  async function linkFor(bytes) {
    const packed = new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer());
    const checked = new Uint8Array(packed.length + 4);
    checked.set(packed);
    new DataView(checked.buffer).setUint32(packed.length, crc32(packed));
    const url = new URL(location.href);
    url.search = '';
    url.hash = kLinkKey + toBase64Url(checked);
    return url.href;
  }
  function linkData(hash) {
    for (const [key, checked] of [[kLinkKey, true], [kUncheckedKey, false]])
      if (hash.startsWith(`#${key}`)) return {data: hash.slice(1 + key.length), checked};
    return /^#[^=]*=/.test(hash) ? {data: null} : null;  // a key of no link: one changed
  }
  // The drawing a link carries, or null when the URL has none or its link was refused once
  // already ("Start again" then starts an empty workbench).
  async function linkSource() {
    const hash = location.hash;
    if (!linkData(hash) || page.linkRefused === hash) return null;
    try {
      return await linkDrawing(hash);
    } catch (e) {
      page.linkRefused = hash;
      throw e;
    }
  }
  // The drawing of the link in a URL's fragment, hash, or a refusal in words.
  async function linkDrawing(hash) {
    const link = linkData(hash);
    const refuse = (why) => {
      throw new Error(why);
    };
    if (link.data === null) refuse(kRefused);
    if (link.data.length > kLinkCap) refuse(`This link is longer than the ${kLinkCap} characters a drawing's link holds, so it was not made here or was changed: it cannot be opened.`);
    if (!kLinks) refuse('This browser cannot open a drawing\'s link (it has no DecompressionStream).');
    let packed = fromBase64Url(link.data);
    if (!packed || packed.length < (link.checked ? 5 : 1)) refuse(kRefused);
    if (link.checked) {
      const view = new DataView(packed.buffer);
      if (view.getUint32(packed.length - 4) !== crc32(packed.subarray(0, packed.length - 4))) refuse(kRefused);
      packed = packed.subarray(0, packed.length - 4);
    }
    let bytes;
    try {
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
      bytes = await page.readCapped(new Response(stream), kGraphCap + 1);
    } catch (e) {
      refuse(kRefused);
    }
    const note = link.checked ? '' : 'This is an older link, which carries no check: if it was changed on the way, the drawing may not be the one shared.';
    return {name: 'link.col', shownAs: 'the link', bytes, fromLink: true, note};
  }
  // A drawing's link followed in the same tab opens it, in a run of its own.
  window.addEventListener('hashchange', () => {
    if (linkData(location.hash)) page.start();
  });

  Object.assign(page, {kLinks, linkFor, linkSource, linkDrawing, kLinkRefused: kRefused});
})(rediruvPage);
