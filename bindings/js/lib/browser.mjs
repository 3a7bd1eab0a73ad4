// The package's entry in browsers and workers: the loader fetches the .wasm
// from beside itself, or from `wasmUrl` when a bundler has moved it.
import createGridrouteModule from '../dist/gridroute.mjs';
import {routerOver} from './router.mjs';

export async function createRouter({wasmUrl} = {}) {
    const settings = wasmUrl === undefined ? {} : {locateFile: () => String(wasmUrl)};
    return routerOver(await createGridrouteModule(settings));
}
