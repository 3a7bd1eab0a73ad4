// The playground's static server serves its folders and nothing outside them,
// says when the package is not built, and tells a port in use in one line.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {fileFor, missingBuild, playgroundFolders, startServer} from '../../../web/serve.mjs';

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

test('the server says when the package is not built', () => {
    assert.equal(missingBuild(), null);  // the tests run on a built package
    const empty = mkdtempSync(join(tmpdir(), 'gridroute-unbuilt-'));
    try {
        const folders = playgroundFolders.map(([prefix, folder]) => [prefix, prefix === '/gridroute/dist/' ? empty : folder]);
        assert.equal(missingBuild(folders), 'the router is not built yet: run cd bindings/js && npm ci && npm run build');
    } finally {
        rmSync(empty, {recursive: true, force: true});
    }
});

test('a port in use is told in one line that suggests --port', async () => {
    const taken = await startServer(0);
    try {
        const port = taken.address().port;
        const run = spawnSync(process.execPath, [join(repository, 'web', 'serve.mjs'), '--port', String(port)],
                              {encoding: 'utf8', timeout: 30000});
        assert.equal(run.status, 1);
        assert.equal(run.stderr, `playground: port ${port} is in use; choose another with --port N\n`);
    } finally {
        taken.close();
    }
});
