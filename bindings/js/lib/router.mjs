// The JavaScript face of the module: a router loads drawings; a drawing is
// edited, brought up to date with update(), and read stream by stream or as
// the command's routes file and picture. Each drawing holds memory of the
// module until dispose() (or, for a forgotten one, the garbage collector)
// frees it.

export function routerOver(module) {
    return new Router(module);
}

// Frees the module's side of drawings that were dropped without dispose().
const forgotten = new FinalizationRegistry((binding) => binding.delete());

// The one failure the module lets out is running out of memory: it aborts
// the module (or, for an allocation too large to try, throws), and the
// router's drawings are lost with it.
export function guarded(call) {
    try {
        return call();
    } catch (error) {
        const aborted = error instanceof WebAssembly.RuntimeError && error.message.startsWith('Aborted(OOM)');
        if (aborted || (typeof WebAssembly.Exception === 'function' && error instanceof WebAssembly.Exception)) {
            throw new Error('the router ran out of memory');
        }
        throw error;
    }
}

// A UTF-16 code unit of a surrogate pair that has no partner.
const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// The text handed to the module, which reads UTF-8: a lone surrogate (which
// UTF-8 cannot hold), in the text or in an object's strings, becomes U+FFFD
// as TextEncoder makes it, rather than taking the next character with it. An object's numbers must be ones JSON
// can hold: JSON.stringify would write NaN and Infinity as null.
function jsonText(value, what) {
    if (typeof value === 'string') return value.replace(loneSurrogate, '\uFFFD');
    if (typeof value !== 'object' || value === null) {
        throw new TypeError(`${what} is the text of a JSON object or the object itself`);
    }
    const paths = new WeakMap([[value, '']]);
    return JSON.stringify(value, function (key, member) {
        const holder = paths.get(this);
        const path = holder === undefined || key === '' ? '' :
            Array.isArray(this) ? `${holder}[${key}]` : holder ? `${holder}.${key}` : key;
        if (typeof member === 'number' && !Number.isFinite(member)) {
            throw new Error(`${path}: expected a number, got ${member}, which JSON cannot hold`);
        }
        if (typeof member === 'string') return member.replace(loneSurrogate, '\uFFFD');
        if (typeof member === 'object' && member !== null) paths.set(member, path);
        return member;
    });
}

export class Router {
    #module;

    constructor(module) {
        this.#module = module;
    }

    // The version of the library inside the module.
    get version() {
        return this.#module.version();
    }

    // A drawing in the format of the command's drawing files, as its text or
    // as the object JSON.parse gives, not routed yet; throws an Error with
    // the command's one-line message when the drawing breaks a rule.
    loadDrawing(textOrObject) {
        const text = jsonText(textOrObject, 'a drawing');
        const binding = guarded(() => new this.#module.Drawing(text));
        const error = binding.loadError();
        if (error) {
            binding.delete();
            throw new Error(error);
        }
        return new Drawing(binding);
    }
}

export class Drawing {
    #binding;

    constructor(binding) {
        this.#binding = binding;
        forgotten.register(this, binding, this);
    }

    // Routes what the edits since the last update can change (the first call
    // routes every stream): the ids of the streams whose route, tag anchor or
    // status changed and of those removed, the searches run and the time
    // taken [ms].
    update() {
        const binding = this.#live();
        const start = performance.now();
        const report = guarded(() => binding.update());
        return {...report, ms: performance.now() - start};
    }

    // Applies one line of the command's edit files, as its object or its
    // text; throws an Error with the command's message when the edit is bad,
    // and then nothing changed. Routes wait for update().
    applyEdit(edit) {
        const binding = this.#live();
        const error = guarded(() => binding.applyEdit(jsonText(edit, 'an edit')));
        if (error) throw new Error(error);
    }

    moveBlock(id, x, y) {
        this.applyEdit({op: 'move_block', id, x, y});
    }

    resizeBlock(id, width, height) {
        this.applyEdit({op: 'resize_block', id, width, height});
    }

    // block: {id, x, y, width, height, label?, shape?, parent?}
    addBlock(block) {
        this.applyEdit({op: 'add_block', ...block});
    }

    // shape: 'rectangle', 'ellipse' or 'diamond'; the block keeps its box.
    setShape(id, shape) {
        this.applyEdit({op: 'set_shape', id, shape});
    }

    // Nests the block in block `parent`, which must hold it, or with null in none.
    setParent(id, parent) {
        this.applyEdit({op: 'set_parent', id, parent: parent ?? null});
    }

    // Removes the block and the streams with an end on its ports.
    removeBlock(id) {
        this.applyEdit({op: 'remove_block', id});
    }

    // stream: {id, from, to, tag?}, routed after every other stream.
    addStream(stream) {
        this.applyEdit({op: 'add_stream', ...stream});
    }

    removeStream(id) {
        this.applyEdit({op: 'remove_stream', id});
    }

    setEnds(id, from, to) {
        this.applyEdit({op: 'set_ends', id, from, to});
    }

    addExisting(id, points) {
        this.applyEdit({op: 'add_existing', id, points});
    }

    removeExisting(id) {
        this.applyEdit({op: 'remove_existing', id});
    }

    // Stream `id` as of the last update: whether it is routed and if not why
    // ('pending' before its first update), its corner points from the first
    // end to the second, its tag anchor, its length [cells] and bends, and
    // the cells of its ends (y null for an end free in y). Null for an id
    // that names no stream to route.
    stream(id) {
        const binding = this.#live();
        const raw = guarded(() => binding.stream(String(id)));
        if (raw === null) return null;
        const points = [];
        for (let i = 0; i < raw.points.length; i += 2) points.push([raw.points[i], raw.points[i + 1]]);
        const routed = raw.status === 'routed';
        return {routed, reason: routed ? null : raw.status, points, tag: raw.tag, length: raw.length,
                bends: raw.bends, ends: [raw.from, raw.to]};
    }

    // What is odd about the drawing but routed anyway: overlapping blocks, an
    // end inside another block, two streams on one port.
    warnings() {
        const binding = this.#live();
        return guarded(() => binding.warnings());
    }

    // Each block's label as the picture of `toSVG()` draws it: {block, lines,
    // baselines, fontSize}, the lines centred on the block's middle column,
    // each at its baseline's y, in grid cells.
    blockLabels() {
        const binding = this.#live();
        return guarded(() => binding.blockLabels());
    }

    // The routes file that `gridroute route --out` writes, as of the last update.
    routesJSON() {
        const binding = this.#live();
        return guarded(() => binding.routesJson());
    }

    // The picture that `gridroute route --svg` draws, as of the last update.
    toSVG() {
        const binding = this.#live();
        return guarded(() => binding.svg());
    }

    // The drawing file as edited so far.
    drawingJSON() {
        const binding = this.#live();
        return guarded(() => binding.drawingJson());
    }

    // The module's drawing, for the diagram API (lib/diagram.mjs) only.
    binding() {
        return this.#live();
    }

    // Frees the drawing; any later call on it throws.
    dispose() {
        if (this.#binding === null) return;
        forgotten.unregister(this);
        this.#binding.delete();
        this.#binding = null;
    }

    #live() {
        if (this.#binding === null) throw new Error('the drawing was disposed');
        return this.#binding;
    }
}
