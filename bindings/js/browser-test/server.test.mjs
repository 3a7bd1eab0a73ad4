// The playground's static server serves its folders and nothing outside them.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {fileFor} from '../../../web/serve.mjs';

const repository = fileURLToPath(new URL('../../../', import.meta.url));

test('request paths name files inside the served folders only', () => {
    const cases = [
        ['/', join(repository, 'web', 'index.html')],
        ['/playground.mjs?v=2', join(repository, 'web', 'playground.mjs')],
        ['/gridroute/lib/browser.mjs', join(repository, 'bindings', 'js', 'lib', 'browser.mjs')],
        ['/examples/flowsheet.json', join(repository, 'examples', 'flowsheet.json')],
        ['/examples/with%20space.json', join(repository, 'examples', 'with space.json')],
        ['/../README.md', null],
        ['/%2e%2e/README.md', null],
        ['/gridroute/lib/../../package.json', null],
        ['/examples/..%2f..%2fREADME.md', null],
        ['/a%00b', null],
        ['/%E0%A4%A', null],
        ['http://127.0.0.1/index.html', null],
        ['*', null],
    ];
    for (const [path, file] of cases) assert.equal(fileFor(path), file, path);
});
