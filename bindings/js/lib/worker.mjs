// The worker side of a router in a Web Worker (lib/remote.mjs starts it):
// loads the module, then answers each message {call, diagram, method, args}
// with {call, value} or {call, error}, and sends {call, progress: [done,
// total]} while an update with a progress callback runs. Diagrams are kept
// here by number; the page holds only their numbers.
import {createRouter} from './browser.mjs';

const diagrams = new Map();
let nextDiagram = 1;

const ready = new Promise((resolve) => {
    self.addEventListener('message', function first(event) {
        self.removeEventListener('message', first);
        resolve(createRouter({wasmUrl: event.data.wasmUrl}));
    });
});

function answer(router, {call, diagram, method, args}) {
    if (method === 'version') return router.version;
    if (method === 'createDiagram') {
        const created = router.createDiagram(...args);
        diagrams.set(nextDiagram, created);
        return {diagram: nextDiagram++, scale: created.scale};
    }
    const target = diagrams.get(diagram);
    if (target === undefined) throw new Error('the diagram was disposed');
    if (method === 'dispose') diagrams.delete(diagram);
    if (method === 'update' && args[0]?.progress === true) {
        return target.update({progress: (done, total) => self.postMessage({call, progress: [done, total]})});
    }
    if (method === 'update') return target.update();
    if (typeof target[method] !== 'function') throw new TypeError(`a diagram has no method ${method}`);
    return target[method](...args);
}

ready.then((router) => {
    self.addEventListener('message', (event) => {
        const {call} = event.data;
        try {
            self.postMessage({call, value: answer(router, event.data)});
        } catch (error) {
            self.postMessage({call, error: {name: error?.name ?? 'Error', message: String(error?.message ?? error)}});
        }
    });
    self.postMessage({ready: true});
}, (error) => self.postMessage({failed: String(error?.message ?? error)}));
