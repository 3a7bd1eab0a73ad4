// The blocks an adapter has put into its diagram, by the host's ids, each
// as the diagram holds it: {x, y, width, height, shape}. place() brings a
// block to the host's box and shape with the edits that differ, and holds
// each edit the diagram takes at once, so that a later one refused leaves
// what is held true. `edit(call)` makes one edit and answers whether the
// diagram took it (the adapter reports a refusal its own way).

export class HeldBlocks {
    #diagram;
    #edit;
    #held = new Map();

    constructor(diagram, edit) {
        this.#diagram = diagram;
        this.#edit = edit;
    }

    has(id) {
        return this.#held.has(id);
    }

    ids() {
        return [...this.#held.keys()];
    }

    // A block the diagram was given another way (at its creation).
    hold(id, block) {
        this.#held.set(id, {...block});
    }

    // Adds block `id` or brings it to `block` {x, y, width, height, shape}.
    place(id, block) {
        const held = this.#held.get(id);
        if (held === undefined) {
            if (this.#edit(() => this.#diagram.addBlock({id, ...block}))) this.hold(id, block);
            return;
        }
        const {x, y, width, height, shape} = block;
        if (held.width !== width || held.height !== height) {
            // A resized block keeps its top-left; its new place is set next.
            if (!this.#edit(() => this.#diagram.resizeBlock(id, width, height))) return;
            Object.assign(held, {width, height});
        }
        this.reshape(id, shape);
        if ((held.x !== x || held.y !== y) && this.#edit(() => this.#diagram.moveBlock(id, x, y))) {
            Object.assign(held, {x, y});
        }
    }

    // Gives block `id` the shape, if it is held with another one.
    reshape(id, shape) {
        const held = this.#held.get(id);
        if (held === undefined || held.shape === shape) return;
        if (this.#edit(() => this.#diagram.setShape(id, shape))) held.shape = shape;
    }

    // Removes block `id` from the diagram, with the streams on it.
    remove(id) {
        if (!this.#held.delete(id)) return false;
        this.#edit(() => this.#diagram.removeBlock(id));
        return true;
    }
}
