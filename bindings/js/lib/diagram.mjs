// The diagram API: a diagram built and edited with plain objects by the
// host's string ids, in the host's units (a cell is `scale` of them),
// routed incrementally by update() and read back stream by stream with the
// ports the router chose. It is a drawing (lib/router.mjs) whose edits are
// the edit lines of the drawing files, with the routing options, a progress
// callback and the measures on top. It holds memory of the module until
// dispose().
import {Drawing, guarded, Router} from './router.mjs';

export function routerOver(module) {
    return new DiagramRouter(module);
}

// The routing options by their names here and the module's order.
const optionNames = ['routeEveryStream', 'improveDrawing', 'removeJogs', 'clearTags'];

class DiagramRouter extends Router {
    // An empty diagram of width x height host units; `scale` units make a
    // cell of the router's grid (a whole number, or 'auto' to let the router
    // choose from the first blocks: then give them in `blocks`).
    createDiagram({width, height, scale, title, blocks} = {}) {
        const file = {grid: {width, height}};
        if (scale !== undefined) file.scale = scale;
        if (title !== undefined) file.title = title;
        if (blocks !== undefined) file.blocks = blocks;
        const drawing = this.loadDrawing(file);
        return new Diagram(drawing);
    }
}

export class Diagram {
    #drawing;
    #binding;
    #options = {routeEveryStream: false, improveDrawing: false, removeJogs: false, clearTags: false};

    constructor(drawing) {
        this.#drawing = drawing;
        this.#binding = drawing.binding();
    }

    // Units per cell: the scale given, the one 'auto' chose, or 1.
    get scale() {
        return guarded(() => this.#live().scale());
    }

    // block: {id, x, y, width, height, label?, shape?, parent?} [units].
    addBlock(block) {
        this.#drawing.addBlock(block);
    }

    moveBlock(id, x, y) {
        this.#drawing.moveBlock(id, x, y);
    }

    resizeBlock(id, width, height) {
        this.#drawing.resizeBlock(id, width, height);
    }

    setShape(id, shape) {
        this.#drawing.setShape(id, shape);
    }

    // Nests the block in block `parent` (a pool, a lane, a group, a
    // sub-process), which must hold it and may not be nested in it, or with
    // null in none.
    setParent(id, parent) {
        this.#drawing.setParent(id, parent);
    }

    // Removes the block and the streams with an end on it.
    removeBlock(id) {
        this.#drawing.removeBlock(id);
    }

    // stream: {id, from, to, tag?}, ends and tag as drawing files write them;
    // routed after every other stream.
    addStream(stream) {
        this.#drawing.addStream(stream);
    }

    setEnds(id, from, to) {
        this.#drawing.setEnds(id, from, to);
    }

    removeStream(id) {
        this.#drawing.removeStream(id);
    }

    // A line already drawn that streams keep clear of: two or more points,
    // each segment horizontal or vertical [units].
    addFixedLine(id, points) {
        this.#drawing.addExisting(id, points);
    }

    removeFixedLine(id) {
        this.#drawing.removeExisting(id);
    }

    // Turns routing options on or off (unnamed ones keep their value); the
    // next update applies a change. `improve` stands for all four.
    setOptions(options) {
        const next = {...this.#options};
        for (const [name, value] of Object.entries(options ?? {})) {
            if (typeof value !== 'boolean') throw new TypeError(`option ${name} is true or false`);
            if (name === 'improve') {
                for (const each of optionNames) next[each] = value;
            } else if (optionNames.includes(name)) {
                next[name] = value;
            } else {
                throw new TypeError(`unknown option ${name}; the options are improve, ${optionNames.join(', ')}`);
            }
        }
        const binding = this.#live();
        guarded(() => binding.setOptions(...optionNames.map((name) => next[name])));
        this.#options = next;
    }

    // The options as set.
    options() {
        return {...this.#options};
    }

    // Routes what the edits since the last update can change: the ids of the
    // streams whose route, tag or status changed and of those removed, the
    // searches run and the time taken [ms]. `progress(done, total)` is called
    // after each stream routed; an error it throws ends nothing early but is
    // thrown by update() once the update is made.
    update({progress} = {}) {
        if (progress === undefined) return this.#drawing.update();
        if (typeof progress !== 'function') throw new TypeError('progress is a function');
        const binding = this.#live();
        let failure = null;
        const report = (done, total) => {
            if (failure !== null) return;
            try {
                progress(done, total);
            } catch (error) {
                failure = {error};
            }
        };
        const start = performance.now();
        const result = guarded(() => binding.updateWithProgress(report));
        if (failure !== null) throw failure.error;
        return {...result, ms: performance.now() - start};
    }

    // Stream `id` as of the last update, in units: whether it is routed and
    // if not why, its corners from the first end to the second, its tag
    // anchor {x, y}, its length and bends, and for each end on a block the
    // port {side, offset [cells], x, y} named or chosen (else null). Null for
    // an unknown id.
    stream(id) {
        const binding = this.#live();
        const raw = guarded(() => binding.streamInUnits(String(id)));
        if (raw === null) return null;
        const points = [];
        for (let i = 0; i < raw.points.length; i += 2) points.push([raw.points[i], raw.points[i + 1]]);
        const routed = raw.status === 'routed';
        return {id: String(id), routed, reason: routed ? null : raw.status, points,
                tag: raw.tag && {x: raw.tag[0], y: raw.tag[1]}, length: raw.length, bends: raw.bends,
                fromPort: raw.fromPort, toPort: raw.toPort};
    }

    // Overlapping blocks, ends inside other blocks, streams sharing a port.
    warnings() {
        return this.#drawing.warnings();
    }

    // The measures of the routed diagram as of the last update [cells].
    measures() {
        const binding = this.#live();
        return guarded(() => binding.measures());
    }

    routesJSON() {
        return this.#drawing.routesJSON();
    }

    toSVG() {
        return this.#drawing.toSVG();
    }

    // The diagram as a drawing file.
    drawingJSON() {
        return this.#drawing.drawingJSON();
    }

    // Frees the diagram; any later call on it throws.
    dispose() {
        this.#drawing.dispose();
        this.#binding = null;
    }

    #live() {
        if (this.#binding === null) throw new Error('the diagram was disposed');
        return this.#binding;
    }
}
