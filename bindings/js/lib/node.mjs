// The package's entry in Node: reads the .wasm beside the loader and hands
// its bytes to the module, whose own loader knows only browsers and workers.
import {readFile} from 'node:fs/promises';

import createGridrouteModule from '../dist/gridroute.mjs';
import {routerOver} from './diagram.mjs';

export async function createRouter({worker} = {}) {
    if (worker) throw new Error('a router in a Web Worker runs in browsers only');
    const wasmBinary = await readFile(new URL('../dist/gridroute.wasm', import.meta.url));
    return routerOver(await createGridrouteModule({wasmBinary}));
}
