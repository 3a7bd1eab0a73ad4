// npm run size: what the browser entry loads, gzipped at level 9 as served:
// the module, its loader and the package's JavaScript up to the router (the
// Web Worker's part only when asked for), from dist/ and lib/ as built.
// npm run bench prints the same table after its times.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

const packageDir = fileURLToPath(new URL('..', import.meta.url));

export function printSizes() {
    const sizes = ['dist/gridroute.wasm', 'dist/gridroute.mjs', 'lib/browser.mjs',
                   'lib/diagram.mjs', 'lib/router.mjs'].map((file) => {
        const bytes = readFileSync(join(packageDir, file));
        return [file.replace('dist/', ''), bytes.length, gzipSync(bytes, {level: 9}).length];
    });
    console.log('| file | bytes | gzipped |\n|---|---:|---:|');
    for (const [file, bytes, gzipped] of sizes) console.log(`| ${file} | ${bytes} | ${gzipped} |`);
    const total = sizes.reduce((sum, [, , gzipped]) => sum + gzipped, 0);
    console.log(`| all that a browser loads | ${sizes.reduce((sum, [, bytes]) => sum + bytes, 0)} | ${total} |`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) printSizes();
