// SPDX-License-Identifier: MIT
// The proof module's one call for the page, appended to rediruv_drat.js (web/web.cmake), so the
// page's first load carries none of it: rediruvDrat(formula, limit), the refutation of a DIMACS
// CNF text's bytes, its proof held to limit bytes (the program's bound where none is given), is
// a promise of {status, bytes}: 0 with the DRAT text, else the line that says why there is none,
// with 1 where the proof would pass the bound and 2 for a fault.
var rediruvDrat = (() => {
  'use strict';
  let made = null;  // the instance, made again after one that trapped

  return async (formula, limit) => {
    try {
      const drat = await (made = made || createRediruvDrat());
      const at = drat._malloc(Math.max(1, formula.length));
      drat.HEAPU8.set(formula, at);
      const status = drat._rediruv_drat(at, formula.length, limit === undefined ? drat._rediruv_drat_limit() : limit);
      drat._free(at);
      const from = drat._rediruv_drat_result();
      return {status, bytes: drat.HEAPU8.slice(from, from + drat._rediruv_drat_result_size())};
    } catch (e) {
      made = null;  // an instance that trapped (its memory run out) is of no more use
      return {status: 2, bytes: new TextEncoder().encode(`the page's proof module failed: ${e && e.message ? e.message : e}`)};
    }
  };
})();
