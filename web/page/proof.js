// SPDX-License-Identifier: MIT
// The proof of the last exact "Colorea", for a run whose URL asks for one (`proof`, as the
// command line's --proof): the refutation is the proof module's (rediruv_drat.js, CaDiCaL, with
// its call web/drat.js), loaded by a script element the first time a proof is made, so the first
// load carries none of it. The program calls it as Module.proofs when the run ends and writes
// both files as natively; "Save the proof" (controls.js) makes them from the program's formula
// while the run goes on.
'use strict';
((page) => {
  const source = new URL('rediruv_drat.js', document.currentScript.src).href;
  const text = (bytes) => new TextDecoder().decode(bytes);
  let loading = null;  // the module's script

  // The refutation of a formula's bytes (web/drat.js): {status, bytes}, 0 with the proof, else
  // the line that says why there is none, 1 for the bound and 2 for a fault.
  function refutation(formula, limit) {
    if (!loading) {
      loading = new Promise((resolve, reject) => {
        document.head.append(Object.assign(document.createElement('script'), {src: source, onload: resolve, onerror: reject}));
      });
      loading.catch(() => (loading = null));
    }
    return loading.then(() => rediruvDrat(formula, limit),
      () => ({status: 2, bytes: new TextEncoder().encode('the page\'s proof module could not be loaded')}));
  }

  // Module.proofs, which the program's refutation_web.cpp waits for: the answer in memory of the
  // program's own, which it frees (none where it has no room for it).
  const proofs = {
    async refute(program, cnfAt, size, limit, textAt, sizeAt) {
      const {status, bytes} = await refutation(program.HEAPU8.slice(cnfAt, cnfAt + size), limit);
      const at = program._malloc(Math.max(1, bytes.length));
      if (!at) return 1;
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

  // The last exact "Colorea"'s proof as it stands: both files, or the line the program would say
  // at its end.
  async function proofNow(run) {
    const m = run.module;
    const has = m._rediruv_proof_formula();
    const at = m._rediruv_proof_text();
    const formula = m.HEAPU8.slice(at, at + m._rediruv_proof_text_size());
    const none = (why) => ({why: `rediruv: no proof written to ${run.proof.drat} and ${run.proof.cnf}: ${why}`});
    if (!has) return none(text(formula));
    const {status, bytes} = await refutation(formula);
    if (status === 2) return {why: `rediruv: cannot write ${run.proof.drat}: ${text(bytes)}`};  // a fault, as natively
    if (status) return none(text(bytes));
    return {files: [{name: run.proof.cnf, bytes: formula}, {name: run.proof.drat, bytes}]};
  }

  Object.assign(page, {proofs, proofArgs, proofNow});
})(rediruvPage);
