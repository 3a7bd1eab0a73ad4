// gridroute/jointjs: one gridroute diagram behind a JointJS (@joint/core 4)
// paper. The diagram follows the graph's add, remove, reset, position,
// size, source and target events, so that an edit re-routes every link it
// disturbs, not only the moved element's; the paper then asks it, link by
// link, for the link's ends (the anchor) and its corners (the router).
// Elements are blocks, links streams: an end on an element floats (the
// router chooses side and port), an end on a port of the group at the
// left, right, top or bottom keeps that side, and a point end stays put.
// An element embedded in another (embed, unembed: change:parent) is nested
// in that one's block, when it holds it.
// An element is a rectangle unless the host's shapeOf(element) says it is
// an ellipse or a diamond; a link then meets the outline drawn.
//
// The adapter owns its diagram; the host owns the graph and the paper.
// Create it before the paper, so that its graph listeners run first.

import {g} from '@joint/core';

import {HeldBlocks} from './held-blocks.mjs';

const sides = new Set(['left', 'right', 'top', 'bottom']);

export class JointRouting {
    #diagram;
    #graph;
    #paper = null;
    #dirty = false;
    #blocks;              // the elements the diagram holds
    #shapeOf;
    #links = new Set();   // ids of the links the diagram holds
    #routes = new Map();  // link id -> its stream as of the last update, once read
    #onError;
    #lastReport = null;

    // `router` from the package's createRouter(); the area [units] the
    // elements stay in; `scale` units per cell ('auto': chosen from the
    // elements in the graph now); `options` as Diagram.setOptions takes;
    // `shapeOf(element)` is 'rectangle', 'ellipse' or 'diamond' (undefined:
    // a rectangle), asked again at each change of the element.
    constructor(router, graph, {width, height, scale = 'auto', options, onError, shapeOf} = {}) {
        this.#graph = graph;
        this.#onError = onError ?? ((error) => console.warn(`gridroute: ${error.message}`));
        this.#shapeOf = shapeOf ?? (() => undefined);
        const elements = graph.getElements();
        // The scale chosen from the boxes; the shapes follow as edits, so that a bad one goes to onError.
        const boxes = scale === 'auto' ? elements.map((element) => ({...this.#blockOf(element), shape: 'rectangle'}))
                                       : undefined;
        this.#diagram = router.createDiagram({width, height, scale,
                                              blocks: boxes?.map((box, i) => ({id: String(elements[i].id), ...box}))});
        this.#blocks = new HeldBlocks(this.#diagram, (call, quiet) => this.#edit(call, quiet));
        elements.forEach((element, i) => {
            if (boxes === undefined) {
                this.#blocks.place(String(element.id), this.#blockOf(element));
            } else {
                this.#blocks.hold(String(element.id), boxes[i]);
                this.#moved(element);
            }
        });
        for (const element of elements) this.#nest(element);
        if (options) this.#diagram.setOptions(options);
        // The links in the graph's order, which is the order they are routed in.
        for (const link of graph.getLinks()) this.#addLink(link);
        graph.on('add', (cell) => (cell.isLink() ? this.#addLink(cell) : this.#addElement(cell)), this);
        graph.on('remove', (cell) => this.#remove(cell), this);
        graph.on('reset', () => this.#reset(), this);
        graph.on('change:position', (element) => this.#moved(element), this);
        graph.on('change:size', (element) => this.#moved(element), this);
        // Any other change may change its shape.
        graph.on('change', (cell) => cell.isLink() || this.#reshaped(cell), this);
        graph.on('change:source change:target', (link) => this.#endsChanged(link), this);
        graph.on('change:parent', (cell) => cell.isLink() || this.#nest(cell), this);
        // An element translated with the cells embedded in it is one edit of
        // many blocks: routed once, when the last of them has moved.
        graph.on('batch:stop', ({batchName}) => {
            if (batchName === 'translate' && !graph.hasActiveBatch('translate')) this.flush();
        }, this);

        // The paper's options that make it draw the diagram's routes.
        this.anchor = (endView, magnet, ref, args, endType, linkView) => this.#anchor(endType, linkView);
        this.router = (vertices, args, linkView) => this.#route(vertices, linkView);
        this.paperOptions = {defaultAnchor: this.anchor, defaultConnectionPoint: {name: 'anchor'},
                             defaultRouter: this.router};
    }

    // The diagram behind the paper, up to date.
    get diagram() {
        this.flush();
        return this.#diagram;
    }

    // What the last update did (Diagram.update's report), or null before one.
    get lastReport() {
        return this.#lastReport;
    }

    // Routes the edits made since the last update and asks the paper to
    // redraw the links whose routes changed. The paper calls it before it
    // draws a link; call it to route without drawing.
    flush() {
        if (!this.#dirty) return;
        this.#dirty = false;
        const report = this.#diagram.update();
        this.#lastReport = report;
        for (const id of report.changed) this.#routes.delete(id);
        for (const id of report.removed) this.#routes.delete(id);
        const paper = this.#paper;
        if (paper === null) return;
        // A paper drawing at once draws each link asked for and then every
        // link still due (those of an element moved): held frozen meanwhile,
        // it draws each of them once.
        const hold = !paper.options.async && !paper.isFrozen();
        if (hold) paper.freeze();
        for (const id of report.changed) {
            const view = paper.findViewByModel(id);
            if (view) view.requestConnectionUpdate();
        }
        if (hold) paper.unfreeze();
    }

    // Frees the diagram; the graph's later edits are ignored.
    dispose() {
        this.#graph.off(null, null, this);
        this.#diagram.dispose();
    }

    #edit(call, quiet = false) {
        try {
            call();
        } catch (error) {
            if (!quiet) this.#onError(error);
            return false;
        }
        this.#dirty = true;
        // Edits that reach no link's drawing still move other routes.
        queueMicrotask(() => this.flush());
        return true;
    }

    // The block of an element: its box and its shape.
    #blockOf(element) {
        const {x, y} = element.position();
        const {width, height} = element.size();
        return {x, y, width, height, shape: this.#shapeOf(element) ?? 'rectangle'};
    }

    #addElement(element) {
        this.#blocks.place(String(element.id), this.#blockOf(element));
        // It and the cells embedded in it, which may have come first, are nested.
        this.#nest(element);
        for (const child of element.getEmbeddedCells()) if (child.isElement()) this.#nest(child);
        // Links that waited for this element.
        for (const link of this.#graph.getConnectedLinks(element)) this.#addLink(link);
    }

    // The element's block is nested in the innermost element it is embedded in that holds it.
    #nest(element) {
        this.#blocks.nest(String(element.id), element.getAncestors().map((each) => String(each.id)));
    }

    #addLink(link) {
        const id = String(link.id);
        if (this.#links.has(id)) return;
        const from = this.#endOf(link.source());
        const to = this.#endOf(link.target());
        if (from === null || to === null) return;
        if (this.#edit(() => this.#diagram.addStream({id, from, to}))) this.#links.add(id);
    }

    #remove(cell) {
        const id = String(cell.id);
        if (cell.isLink()) {
            if (this.#links.delete(id)) this.#edit(() => this.#diagram.removeStream(id));
        } else if (this.#blocks.remove(id)) {
            // Its links left the diagram with it; JointJS removes them from the graph too.
            for (const link of this.#graph.getConnectedLinks(cell)) this.#links.delete(String(link.id));
        }
    }

    #reset() {
        for (const id of this.#links) this.#edit(() => this.#diagram.removeStream(id));
        for (const id of this.#blocks.ids()) this.#blocks.remove(id);
        this.#links.clear();
        const elements = this.#graph.getElements();
        for (const element of elements) this.#blocks.place(String(element.id), this.#blockOf(element));
        for (const element of elements) this.#nest(element);
        for (const link of this.#graph.getLinks()) this.#addLink(link);
    }

    // The element's box or shape changed, or neither: the diagram follows.
    #moved(element) {
        const id = String(element.id);
        if (!this.#blocks.has(id)) return;
        this.#blocks.place(id, this.#blockOf(element));
        // Nested again only if it did not fit its container.
        this.#nest(element);
    }

    #reshaped(element) {
        this.#blocks.reshape(String(element.id), this.#blockOf(element).shape);
    }

    #endsChanged(link) {
        const id = String(link.id);
        const from = this.#endOf(link.source());
        const to = this.#endOf(link.target());
        if (!this.#links.has(id)) {
            this.#addLink(link);
        } else if (from === null || to === null) {
            this.#links.delete(id);
            this.#edit(() => this.#diagram.removeStream(id));
        } else {
            this.#edit(() => this.#diagram.setEnds(id, from, to));
        }
    }

    // An end of a link as the diagram takes it; null for an end on
    // something the diagram does not hold (a link, an unknown element).
    #endOf(end) {
        if (end.id === undefined) return {x: end.x ?? 0, y: end.y ?? 0};
        const id = String(end.id);
        if (!this.#blocks.has(id)) return null;
        if (end.port !== undefined) {
            const element = this.#graph.getCell(end.id);
            const group = element.portProp(end.port, 'group');
            const side = group === undefined ? undefined : element.prop(['ports', 'groups', group, 'position', 'name']);
            if (sides.has(side)) return {block: id, side, offset: 'auto'};
        }
        return {block: id};
    }

    // The link's stream, read from the diagram once per change: the paper
    // asks for it three times a drawing (two anchors and the router).
    #stream(linkView) {
        this.#paper ??= linkView.paper;
        // Inside a translation the links drawn now are drawn again after it.
        if (!this.#graph.hasActiveBatch('translate')) this.flush();
        const id = String(linkView.model.id);
        let stream = this.#routes.get(id);
        if (stream === undefined) {
            stream = this.#diagram.stream(id);
            this.#routes.set(id, stream);
        }
        return stream?.routed ? stream : null;
    }

    #anchor(endType, linkView) {
        const stream = this.#stream(linkView);
        if (stream === null) {
            // Not routed: the middle of the element, as JointJS draws by default.
            const view = endType === 'source' ? linkView.sourceView : linkView.targetView;
            return view.model.getBBox().center();
        }
        const [x, y] = endType === 'source' ? stream.points[0] : stream.points[stream.points.length - 1];
        return new g.Point(x, y);
    }

    #route(vertices, linkView) {
        const stream = this.#stream(linkView);
        if (stream === null) return vertices;
        return stream.points.slice(1, -1).map(([x, y]) => ({x, y}));
    }
}
