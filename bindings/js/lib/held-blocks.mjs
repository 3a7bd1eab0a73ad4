// The blocks an adapter has put into its diagram, by the host's ids, each
// as the diagram holds it: {x, y, width, height, shape} and the block it is
// nested in. place() brings a block to the host's box and shape with the
// edits that differ, and holds each edit the diagram takes at once, so that
// a later one refused leaves what is held true. nest() follows the host's
// containers (group nodes, embedding cells, pools and lanes). `edit(call,
// quiet)` makes one edit and answers whether the diagram took it (the
// adapter reports a refusal its own way, unless `quiet`).

export class HeldBlocks {
    #diagram;
    #edit;
    #held = new Map();
    // id -> {asked: the containers last asked, as text; parent: the one held
    // or null; unmet: not nested in the innermost}
    #nesting = new Map();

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
        const moved = held.x !== x || held.y !== y || held.width !== width || held.height !== height;
        if (held.width !== width || held.height !== height) {
            // A resized block keeps its top-left; its new place is set next.
            if (!this.#edit(() => this.#diagram.resizeBlock(id, width, height))) return;
            Object.assign(held, {width, height});
        }
        this.reshape(id, shape);
        if ((held.x !== x || held.y !== y) && this.#edit(() => this.#diagram.moveBlock(id, x, y))) {
            Object.assign(held, {x, y});
        }
        // Moved or resized, it may now fit the container it is not nested in.
        const nesting = this.#nesting.get(id);
        if (moved && nesting?.unmet) nesting.asked = null;
    }

    // Gives block `id` the shape, if it is held with another one.
    reshape(id, shape) {
        const held = this.#held.get(id);
        if (held === undefined || held.shape === shape) return;
        if (this.#edit(() => this.#diagram.setShape(id, shape))) held.shape = shape;
    }

    // Nests block `id` in the first of `containers` (the host's, from the
    // innermost out) the diagram holds that holds the block, or in none. A
    // container that does not hold the block (a child dragged out of its
    // group) is no error: the host allows it. Asks the diagram again only
    // when the containers held change, so call it after the frame's places.
    nest(id, containers) {
        if (!this.#held.has(id)) return;
        const candidates = containers.filter((each) => each !== id && this.#held.has(each));
        const nesting = this.#nesting.get(id) ?? {asked: '', parent: null, unmet: false};
        const asked = candidates.join('\n');
        if (nesting.asked === asked) return;
        let parent = null;
        for (const each of candidates) {
            if (nesting.parent === each || this.#edit(() => this.#diagram.setParent(id, each), true)) {
                parent = each;
                break;
            }
        }
        if (parent === null && nesting.parent !== null && !this.#edit(() => this.#diagram.setParent(id, null))) return;
        this.#nesting.set(id, {asked, parent, unmet: parent !== (candidates[0] ?? null)});
    }

    // Removes block `id` from the diagram, with the streams on it; its
    // children go to its own parent, and are nested again at their next nest().
    remove(id) {
        if (!this.#held.delete(id)) return false;
        this.#edit(() => this.#diagram.removeBlock(id));
        const parent = this.#nesting.get(id)?.parent ?? null;
        this.#nesting.delete(id);
        for (const nesting of this.#nesting.values()) {
            if (nesting.parent === id) Object.assign(nesting, {asked: null, parent});
        }
        return true;
    }
}
