// The package's entry in browsers and workers: the loader fetches the .wasm
// from beside itself, or from `wasmUrl` when a bundler has moved it. With
// `worker: true` the router runs in a Web Worker of its own (lib/remote.mjs).
import createGridrouteModule from '../dist/gridroute.mjs';
import {routerOver} from './diagram.mjs';

export async function createRouter({wasmUrl, worker, workerUrl} = {}) {
    if (worker) {
        const {createWorkerRouter} = await import('./remote.mjs');
        return createWorkerRouter({wasmUrl, workerUrl});
    }
    const settings = wasmUrl === undefined ? {} : {locateFile: () => String(wasmUrl)};
    return routerOver(await createGridrouteModule(settings));
}
