// A drawing dropped without dispose() is freed by the garbage collector, and
// dispose() frees a drawing at once.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {test} from 'node:test';
import v8 from 'node:v8';
import vm from 'node:vm';

import createGridrouteModule from '../dist/gridroute.mjs';
import {routerOver} from '../lib/router.mjs';

v8.setFlagsFromString('--expose-gc');
const collectGarbage = vm.runInNewContext('gc');

test('forgotten drawings are freed, disposed ones at once', async () => {
    const wasmBinary = await readFile(new URL('../dist/gridroute.wasm', import.meta.url));
    const module = await createGridrouteModule({wasmBinary});
    // Every drawing the router makes, seen from the module's side.
    const made = [];
    const Binding = module.Drawing;
    module.Drawing = function (text) {
        const binding = new Binding(text);
        made.push(binding);
        return binding;
    };
    const router = routerOver(module);
    (() => {
        for (let i = 0; i < 3; i++) router.loadDrawing({grid: {width: 10, height: 10}}).update();
    })();
    const kept = router.loadDrawing({grid: {width: 10, height: 10}});
    const forgotten = made.slice(0, 3);
    for (let tries = 0; tries < 50 && forgotten.some((binding) => !binding.isDeleted()); tries++) {
        collectGarbage();
        await new Promise((resolve) => setTimeout(resolve, 0));
    }
    assert.deepEqual(made.map((binding) => binding.isDeleted()), [true, true, true, false]);
    kept.dispose();
    assert.ok(made[3].isDeleted());
    // A bad drawing's binding is freed before loadDrawing throws.
    assert.throws(() => router.loadDrawing('{'));
    assert.ok(made[4].isDeleted());
});
