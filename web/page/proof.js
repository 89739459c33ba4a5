// SPDX-License-Identifier: MIT
// The proof of the last exact "Colorea", for a run whose URL asks for one (`proof`, as the
// command line's --proof): the refutation is the proof module's (rediruv_drat.js, CaDiCaL),
// loaded by a script element the first time a proof is made, so the first load carries none of
// it. The program calls it as Module.proofs when the run ends and writes both files as natively;
// "Save the proof" (controls.js) makes them from the program's formula while the run goes on.
'use strict';
((page) => {
  const source = new URL('rediruv_drat.js', document.currentScript.src).href;
  const text = (bytes) => new TextDecoder().decode(bytes);
  let fetched = null;  // the module's script, loaded once
  let made = null;  // its instance, made again after one that trapped

  function module() {
    if (!fetched) {
      fetched = new Promise((resolve, reject) => {
        const script = Object.assign(document.createElement('script'), {src: source, onload: resolve});
        script.onerror = () => {
          script.remove();
          reject(new Error('not loaded'));
        };
        document.head.append(script);
      });
      fetched.catch(() => (fetched = null));
    }
    if (!made) {
      made = fetched.then(() => createRediruvDrat());
      made.catch(() => (made = null));
    }
    return made;
  }

  // The refutation of a formula's bytes, its proof held to limit bytes (the program's bound where
  // none is given): status 0 with the proof's bytes, 1 with the line that says why there is none.
  async function refutation(formula, limit) {
    let drat;
    try {
      drat = await module();
    } catch (e) {
      return {status: 1, bytes: new TextEncoder().encode('the page\'s proof module could not be loaded')};
    }
    try {
      const at = drat._malloc(Math.max(1, formula.length));
      drat.HEAPU8.set(formula, at);
      const status = drat._rediruv_drat(at, formula.length, limit === undefined ? drat._rediruv_drat_limit() : limit);
      drat._free(at);
      const from = drat._rediruv_drat_result();
      return {status, bytes: drat.HEAPU8.slice(from, from + drat._rediruv_drat_result_size())};
    } catch (e) {
      made = null;  // a trap (memory run out) leaves the instance unusable
      return {status: 1, bytes: new TextEncoder().encode(`the page's proof module failed: ${e && e.message ? e.message : e}`)};
    }
  }

  // Module.proofs, which the program's refutation_web.cpp waits for: the answer in memory of the
  // program's own, which it frees.
  const proofs = {
    async refute(program, cnfAt, size, limit, textAt, sizeAt) {
      const {status, bytes} = await refutation(program.HEAPU8.slice(cnfAt, cnfAt + size), limit);
      const at = program._malloc(Math.max(1, bytes.length));
      program.HEAPU8.set(bytes, at);
      program.HEAP32[textAt >> 2] = at;
      program.HEAP32[sizeAt >> 2] = bytes.length;
      return status;
    },
  };

  // The proof the URL asks for and its formula beside it, as the program names them.
  function proofArgs(run, outputs) {
    const asked = outputs.find((o) => o.flag === 'proof' && o.companion);
    run.proof = asked ? {drat: asked.name, cnf: asked.companion.name} : null;
  }

  // The last exact "Colorea"'s proof as it stands: both files, or the line the program would say.
  async function proofNow(run) {
    const m = run.module;
    const has = m._rediruv_proof_formula();
    const at = m._rediruv_proof_text();
    const formula = m.HEAPU8.slice(at, at + m._rediruv_proof_text_size());
    const none = (why) => ({why: `rediruv: no proof written to ${run.proof.drat} and ${run.proof.cnf}: ${why}`});
    if (!has) return none(text(formula));
    const {status, bytes} = await refutation(formula);
    if (status) return none(text(bytes));
    return {files: [{name: run.proof.cnf, bytes: formula}, {name: run.proof.drat, bytes}]};
  }

  Object.assign(page, {proofs, proofArgs, proofNow});
})(rediruvPage);
