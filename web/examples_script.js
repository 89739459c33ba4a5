// SPDX-License-Identifier: MIT
// The example sessions as a script the page loads when a URL names one, from a server or a
// folder alike: examples.js, defining rediruvExamples, each example's name and text.
// Usage: node examples_script.js SCRIPT EXAMPLE.mouse...
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const [script, ...files] = process.argv.slice(2);
const examples = Object.fromEntries(files.map((f) => [path.basename(f, '.mouse'), fs.readFileSync(f, 'utf8')]));
fs.writeFileSync(script, `// SPDX-License-Identifier: MIT\n'use strict';\nconst rediruvExamples = ${JSON.stringify(examples)};\n`);
