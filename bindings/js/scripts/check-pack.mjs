// npm run check-pack: the packed tarball as a user gets it. Installs it into
// an empty folder, routes the flowsheet there with a five-line script and
// compares the routes with the native command's (GRIDROUTE_COMMAND, default
// build/tools/gridroute of the repository), checks that it holds the
// repository's licence and no tests, and loads it in headless Chromium from
// a bundler-free <script type="module">, with the .wasm beside the loader
// and moved elsewhere as a bundler would move it. Build the package first.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {launchChromium} from '../browser-test/chromium.mjs';
import {startServer} from '../../../web/serve.mjs';

const packageDir = fileURLToPath(new URL('..', import.meta.url));
const repository = join(packageDir, '..', '..');
const command = process.env.GRIDROUTE_COMMAND ?? join(repository, 'build', 'tools', 'gridroute');
const flowsheet = join(repository, 'examples', 'flowsheet.json');
const work = mkdtempSync(join(tmpdir(), 'gridroute-pack-'));
const app = join(work, 'app');

const run = (file, args, cwd) => execFileSync(file, args, {cwd, encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit']});
const withoutTime = (routes) => routes.replace(/"routing_seconds": [0-9.e+-]+/, '"routing_seconds": _');

const fiveLines = `import {readFileSync} from 'node:fs';
import {createRouter} from 'gridroute';
const drawing = (await createRouter()).loadDrawing(readFileSync(process.argv[2], 'utf8'));
drawing.update();
process.stdout.write(drawing.routesJSON());
`;

// A page that routes the flowsheet with the router made by `createRouter`.
const page = (createRouter) => `<!doctype html>
<meta charset="utf-8">
<script type="module">
import {createRouter} from './node_modules/gridroute/lib/browser.mjs';
const drawing = (await ${createRouter}).loadDrawing(await (await fetch('flowsheet.json')).text());
drawing.update();
document.body.dataset.routes = drawing.routesJSON();
</script>
`;

try {
    const tarball = run('npm', ['pack', '--silent', '--pack-destination', work], packageDir).trim();
    mkdirSync(app);
    writeFileSync(join(app, 'package.json'), '{"name": "scratch", "private": true, "type": "module"}\n');
    run('npm', ['install', '--silent', '--no-audit', '--no-fund', join(work, tarball)], app);
    console.log(`installed ${tarball} into an empty folder`);

    writeFileSync(join(app, 'route.mjs'), fiveLines);
    const routes = run('node', ['route.mjs', flowsheet], app);
    run(command, ['route', flowsheet, '--out', join(work, 'native.json')]);
    assert.equal(withoutTime(routes), withoutTime(readFileSync(join(work, 'native.json'), 'utf8')));
    console.log('node: the five-line script routes the flowsheet as the native command does');

    const installed = join(app, 'node_modules', 'gridroute');
    assert.ok(!existsSync(join(installed, 'test')), 'the tarball ships no tests');
    assert.equal(readFileSync(join(installed, 'LICENSE'), 'utf8'),
                 readFileSync(join(repository, 'LICENSE'), 'utf8'));
    console.log('node: the tarball holds the licence of the repository and no tests');

    writeFileSync(join(app, 'index.html'), page('createRouter()'));
    writeFileSync(join(app, 'moved.html'), page("createRouter({wasmUrl: './assets/router.wasm'})"));
    writeFileSync(join(app, 'flowsheet.json'), readFileSync(flowsheet));
    const server = await startServer(0, [['/', app]]);
    const browser = await launchChromium();
    const routedIn = async (file) => {
        const tab = await browser.newPage();
        await tab.goto(`http://127.0.0.1:${server.address().port}/${file}`);
        await tab.waitForSelector('body[data-routes]', {state: 'attached'});
        return withoutTime(await tab.$eval('body', (body) => body.dataset.routes));
    };
    try {
        assert.equal(await routedIn('index.html'), withoutTime(routes));
        console.log('browser: a bundler-free module script routes the flowsheet alike');
        mkdirSync(join(app, 'assets'));
        renameSync(join(app, 'node_modules', 'gridroute', 'dist', 'gridroute.wasm'),
                   join(app, 'assets', 'router.wasm'));
        assert.equal(await routedIn('moved.html'), withoutTime(routes));
        console.log('browser: and so it does with the .wasm moved, given its address');
    } finally {
        await browser.close();
        server.close();
    }
} finally {
    rmSync(work, {recursive: true, force: true});
}
