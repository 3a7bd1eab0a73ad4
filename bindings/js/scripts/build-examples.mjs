// npm run build:examples: bundles each example app of web/examples/ (its
// main.mjs) with esbuild into its dist/ folder, beside a copy of the
// module's .wasm, which the bundled loader fetches from beside itself.
// `gridroute` and its entries resolve to this package, everything else to
// its node_modules. Run `npm run build` first.
import {copyFileSync, existsSync, mkdirSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {build} from 'esbuild';

const packageDir = dirname(dirname(fileURLToPath(import.meta.url)));
const examplesDir = join(packageDir, '..', '..', 'web', 'examples');
const {exports} = JSON.parse(readFileSync(join(packageDir, 'package.json'), 'utf8'));

// `gridroute` and `gridroute/<entry>` as a browser resolves them from the package's exports.
const thisPackage = {
    name: 'gridroute',
    setup(bundler) {
        bundler.onResolve({filter: /^gridroute(\/.*)?$/}, ({path}) => {
            const entry = exports['.' + path.slice('gridroute'.length)];
            if (!entry) return {errors: [{text: `gridroute has no entry ${path}`}]};
            return {path: join(packageDir, typeof entry === 'string' ? entry : entry.default)};
        });
    },
};

export const examples = ['bpmn-js', 'jointjs', 'react-flow'];

for (const example of examples) {
    const outdir = join(examplesDir, example, 'dist');
    mkdirSync(outdir, {recursive: true});
    await build({
        entryPoints: [join(examplesDir, example, 'main.mjs')],
        bundle: true,
        format: 'esm',
        target: 'es2022',
        outdir,
        nodePaths: [join(packageDir, 'node_modules')],
        plugins: [thisPackage],
        define: {'process.env.NODE_ENV': '"production"'},
        // The fonts and pictures the frameworks' style sheets name, inside the style sheet.
        loader: {'.woff': 'dataurl', '.woff2': 'dataurl', '.ttf': 'dataurl', '.eot': 'dataurl', '.svg': 'dataurl'},
        logLevel: 'warning',
    });
    const wasm = join(packageDir, 'dist', 'gridroute.wasm');
    if (!existsSync(wasm)) throw new Error(`no ${wasm}: run npm run build first`);
    copyFileSync(wasm, join(outdir, 'gridroute.wasm'));
    console.log(`built ${join(outdir, 'main.js')}`);
}
