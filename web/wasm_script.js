// SPDX-License-Identifier: MIT
// The program's wasm as a script for a page opened from a folder, which can fetch no file but a
// data URL: rediruv_wasm.js, defining rediruvWasm.
// Usage: node wasm_script.js WASM SCRIPT
'use strict';
const fs = require('node:fs');
const [wasm, script] = process.argv.slice(2);
const data = fs.readFileSync(wasm).toString('base64');
fs.writeFileSync(script, `// SPDX-License-Identifier: MIT\n'use strict';\nconst rediruvWasm = 'data:application/wasm;base64,${data}';\n`);
