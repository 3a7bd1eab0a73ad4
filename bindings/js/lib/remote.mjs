// A router in a Web Worker: the diagram API with every call answered by a
// promise, so that a first routing of a large diagram or an update with
// the options on runs off the page's thread. Calls reach the worker
// (lib/worker.mjs) in the order made and are answered in that order.

// The names of the diagram's methods the page may call.
const diagramMethods = ['addBlock', 'moveBlock', 'resizeBlock', 'setShape', 'setParent', 'removeBlock', 'addStream',
                        'setEnds', 'removeStream', 'addFixedLine', 'removeFixedLine', 'setOptions', 'options',
                        'stream', 'warnings', 'measures', 'routesJSON', 'toSVG', 'drawingJSON'];

class Channel {
    #worker;
    #pending = new Map();
    #nextCall = 1;
    #ended = null;

    constructor(worker) {
        this.#worker = worker;
        worker.addEventListener('message', (event) => {
            const {call, value, error, progress} = event.data;
            const pending = this.#pending.get(call);
            if (pending === undefined) return;
            if (progress !== undefined) {
                pending.progress?.(...progress);
                return;
            }
            this.#pending.delete(call);
            if (error === undefined) {
                pending.resolve(value);
            } else {
                const Kind = error.name === 'TypeError' ? TypeError : Error;
                pending.reject(new Kind(error.message));
            }
        });
    }

    send(diagram, method, args, progress) {
        if (this.#ended !== null) return Promise.reject(new Error(this.#ended));
        const call = this.#nextCall++;
        return new Promise((resolve, reject) => {
            this.#pending.set(call, {resolve, reject, progress});
            this.#worker.postMessage({call, diagram, method, args});
        });
    }

    end(why) {
        this.#ended = why;
        this.#worker.terminate();
        for (const pending of this.#pending.values()) pending.reject(new Error(why));
        this.#pending.clear();
    }
}

class WorkerDiagram {
    #channel;
    #number;

    constructor(channel, number, scale) {
        this.#channel = channel;
        this.#number = number;
        this.scale = scale;
        for (const method of diagramMethods) {
            this[method] = (...args) => this.#channel.send(this.#number, method, args);
        }
        Object.freeze(this);
    }

    // The progress callback runs on the page, as the worker reports.
    update({progress} = {}) {
        if (progress !== undefined && typeof progress !== 'function') {
            return Promise.reject(new TypeError('progress is a function'));
        }
        const args = progress === undefined ? [] : [{progress: true}];
        return this.#channel.send(this.#number, 'update', args, progress);
    }

    dispose() {
        return this.#channel.send(this.#number, 'dispose', []);
    }
}

class WorkerRouter {
    #channel;

    constructor(channel, version) {
        this.#channel = channel;
        this.version = version;
    }

    async createDiagram(size) {
        const {diagram, scale} = await this.#channel.send(0, 'createDiagram', [size]);
        return new WorkerDiagram(this.#channel, diagram, scale);
    }

    terminate() {
        this.#channel.end('the router\'s worker was terminated');
    }
}

export async function createWorkerRouter({wasmUrl, workerUrl} = {}) {
    const worker = new Worker(workerUrl ?? new URL('./worker.mjs', import.meta.url), {type: 'module'});
    await new Promise((resolve, reject) => {
        const started = (event) => {
            if (event.data.ready) resolve();
            else if (event.data.failed) reject(new Error(event.data.failed));
            else return;
            worker.removeEventListener('message', started);
        };
        worker.addEventListener('message', started);
        worker.addEventListener('error', (event) => reject(new Error(event.message ?? 'the worker failed to start')),
                                {once: true});
        const absolute = wasmUrl === undefined ? undefined : String(new URL(String(wasmUrl), location.href));
        worker.postMessage({wasmUrl: absolute});
    });
    const channel = new Channel(worker);
    return new WorkerRouter(channel, await channel.send(0, 'version', []));
}
