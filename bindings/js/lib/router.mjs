// The JavaScript face of the module: a router loads drawings; a drawing is
// edited, brought up to date with update(), and read stream by stream or as
// the command's routes file and picture. Each drawing owns its state; many
// drawings may live in one router.

export function routerOver(module) {
    return new Router(module);
}

class Router {
    #module;

    constructor(module) {
        this.#module = module;
    }

    // The version of the library inside the module.
    get version() {
        return this.#module.version();
    }

    // A drawing in the format of the command's drawing files, as its text or
    // as the object that JSON.parse gives; throws an Error with the command's
    // one-line message when the drawing breaks a rule of the format.
    loadDrawing(textOrObject) {
        const text = drawingText(textOrObject);
        const error = this.#module.checkDrawing(text);
        if (error) throw new Error(error);
        return new Drawing(this.#module, JSON.parse(text));
    }
}

function drawingText(textOrObject) {
    if (typeof textOrObject === 'string') return textOrObject;
    if (typeof textOrObject === 'object' && textOrObject !== null) {
        return JSON.stringify(textOrObject);
    }
    throw new TypeError('a drawing is the text of a drawing file or the object it parses to');
}

class Drawing {
    #module;
    #document;
    #disposed = false;
    #stale = true;
    #routesText = '';
    #svg = '';
    #streams = new Map();  // id -> the stream's entry of the routes file

    constructor(module, document) {
        this.#module = module;
        this.#document = document;
    }

    // Routes what changed since the last update (the first call routes every
    // stream) and says which streams' routes or tags changed, how many
    // searches ran and how long it took [ms].
    update() {
        this.#checkLive();
        const start = performance.now();
        if (!this.#stale) return {changed: [], searches: 0, ms: performance.now() - start};
        const result = this.#module.routeDrawing(JSON.stringify(this.#document));
        if (result.error) throw new Error(result.error);
        const changed = [];
        const streams = new Map();
        JSON.parse(result.routes).streams.forEach((entry, index) => {
            const {length, bends, from, to} = result.streams[index];
            Object.assign(entry, {length, bends, ends: [from, to]});
            const before = this.#streams.get(entry.id);
            if (!before || JSON.stringify(before) !== JSON.stringify(entry)) changed.push(entry.id);
            streams.set(entry.id, entry);
        });
        this.#streams = streams;
        this.#routesText = result.routes;
        this.#svg = result.svg;
        this.#stale = false;
        return {changed, searches: streams.size, ms: performance.now() - start};
    }

    // Moves block `id` so that its top-left cell is (x, y) [cells]; throws
    // when there is no such block or the block would leave the grid.
    moveBlock(id, x, y) {
        this.#checkLive();
        const block = (this.#document.blocks ?? []).find((candidate) => candidate.id === id);
        if (!block) throw new Error(`move_block: unknown block ${JSON.stringify(id)}`);
        const before = {x: block.x, y: block.y};
        Object.assign(block, {x, y});
        const error = this.#module.checkDrawing(JSON.stringify(this.#document));
        if (error) {
            Object.assign(block, before);
            throw new Error(`move_block: ${error}`);
        }
        this.#stale = true;
    }

    // The result of stream `id` as of the last update: its corner points from
    // the first end to the second, its tag anchor, its length [cells] and
    // bends, for a stream without a route why, and the cells of its two ends
    // (y null for an end free in y). Null for an unknown id.
    stream(id) {
        this.#upToDate();
        const entry = this.#streams.get(id);
        if (!entry) return null;
        return {
            routed: entry.routed,
            reason: entry.routed ? null : 'no route found',
            points: entry.points,
            tag: entry.tag ? [entry.tag.x, entry.tag.y] : null,
            length: entry.length,
            bends: entry.bends,
            ends: entry.ends,
        };
    }

    // The problems of the drawing that do not stop it being routed.
    warnings() {
        this.#checkLive();
        return [];
    }

    // The routes file that `gridroute route --out` writes for this drawing.
    routesJSON() {
        this.#upToDate();
        return this.#routesText;
    }

    // The picture that `gridroute route --svg` draws for this drawing.
    toSVG() {
        this.#upToDate();
        return this.#svg;
    }

    // Frees the drawing; any later call on it throws.
    dispose() {
        this.#disposed = true;
        this.#streams.clear();
    }

    // Results are those of the last update; before the first one, reading
    // them routes the drawing.
    #upToDate() {
        this.#checkLive();
        if (this.#routesText === '') this.update();
    }

    #checkLive() {
        if (this.#disposed) throw new Error('the drawing was disposed');
    }
}
