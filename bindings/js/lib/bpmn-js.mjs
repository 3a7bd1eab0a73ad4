// gridroute/bpmn-js: a diagram-js module that lays out the sequence and
// message flows of a bpmn-js (18) modeler with one gridroute diagram. After
// an import, and after every modeling command that creates, moves, resizes
// or removes shapes or flows, the diagram follows the canvas and each flow
// whose waypoints differ from its route gets the route, inside the same
// command (so one undo takes back the edit and its re-routing), written
// into the BPMN DI by bpmn-js's own updater, so that its export keeps them.
//
// Blocks are the flow nodes (tasks, events, gateways, subprocesses, data
// stores ...) and the containers: pools (participants), their lanes and
// expanded subprocesses, each nested in the one it is drawn in, a flow
// node in the innermost lane its centre lies in. A container is free
// ground to the flows with an end inside it and an obstacle to the others;
// lanes reach across their pool (the pool's header too), so that they bar
// no flow of their pool. Groups, text annotations and labels are no blocks:
// flows cross them. A boundary event is no block either: a flow from it
// leaves its host on the side the event sits on. Only the plane shown is
// laid out: the inside of a collapsed subprocess, a plane of its own, once
// it is opened. Flow ends float: the router chooses sides and ports, and a
// flow meets an event's circle and a gateway's diamond where they are
// drawn, not their boxes.
//
// Usage: new BpmnModeler({additionalModules: [gridrouteModule],
// gridroute: {router, width, height}}), `router` from the package's
// createRouter(). The module owns its diagram.

import {HeldBlocks} from './held-blocks.mjs';

const routedTypes = new Set(['bpmn:SequenceFlow', 'bpmn:MessageFlow']);
const notBlocks = new Set(['bpmn:Group', 'bpmn:TextAnnotation', 'label']);

function isBlock(element) {
    if (element.waypoints || !element.parent || element.labelTarget || element.host) return false;
    if (notBlocks.has(element.type)) return false;
    return element.width > 0 && element.height > 0;
}

// The box of a block: its shape's, a lane's stretched across its parent
// (a pool or an outer lane) the way the lanes run.
function boxOf(element) {
    const {x, y, width, height} = element;
    if (element.type !== 'bpmn:Lane') return {x, y, width, height};
    const outer = boxOf(element.parent);
    if (x > outer.x && x + width === outer.x + outer.width) return {x: outer.x, y, width: outer.width, height};
    if (y > outer.y && y + height === outer.y + outer.height) return {x, y: outer.y, width, height: outer.height};
    return {x, y, width, height};
}

// The lanes of `container` the element's centre lies in, the innermost first.
function lanesAround(container, element) {
    const cx = element.x + element.width / 2;
    const cy = element.y + element.height / 2;
    const lanes = [];
    for (let at = container; at;) {
        at = at.children?.find((child) => child.type === 'bpmn:Lane' && child !== element &&
                                          cx >= child.x && cx <= child.x + child.width &&
                                          cy >= child.y && cy <= child.y + child.height);
        if (at) lanes.unshift(at.id);
    }
    return lanes;
}

// The containers the element is drawn in, the innermost first: its
// parents up to the root (the process or the collaboration), with the
// lanes of each that hold it (a lane is itself a child of its pool or lane).
function containersOf(element) {
    const containers = [];
    for (let at = element; at.parent?.parent; at = at.parent) {
        if (at.type !== 'bpmn:Lane') containers.push(...lanesAround(at.parent, at));
        containers.push(at.parent.id);
    }
    return containers;
}

// What the shape draws in its box: events are circles, gateways diamonds.
function shapeOf(element) {
    if (element.type.endsWith('Event')) return 'ellipse';
    if (element.type.endsWith('Gateway')) return 'diamond';
    return 'rectangle';
}

// The side of its host a boundary event sits on: the one its centre is nearest.
function sideOnHost(event) {
    const {host} = event;
    const cx = event.x + event.width / 2;
    const cy = event.y + event.height / 2;
    const distances = [['left', Math.abs(cx - host.x)], ['right', Math.abs(cx - host.x - host.width)],
                       ['top', Math.abs(cy - host.y)], ['bottom', Math.abs(cy - host.y - host.height)]];
    return distances.reduce((best, each) => (each[1] < best[1] ? each : best))[0];
}

class GridrouteLayout {
    static $inject = ['config.gridroute', 'eventBus', 'canvas', 'elementRegistry', 'modeling', 'commandStack'];

    #diagram = null;
    #settings;
    #canvas;
    #elementRegistry;
    #modeling;
    #blocks = null;        // the elements the diagram holds as blocks
    #streams = new Map();  // flow id -> the ends the diagram holds, as JSON
    #written = new Map();  // flow id -> the waypoints it was last found with or given its route
    #depth = 0;
    #writing = false;
    #lastReport = null;
    #edited = false;       // an edit since the last update

    constructor(settings, eventBus, canvas, elementRegistry, modeling, commandStack) {
        this.#settings = settings;
        this.#canvas = canvas;
        this.#elementRegistry = elementRegistry;
        this.#modeling = modeling;
        eventBus.on('import.done', () => {
            this.#reset();
            this.#layout();
            // The import's routes are the diagram as opened, not an edit to undo.
            commandStack.clear();
        });
        eventBus.on('commandStack.preExecute', () => {
            this.#depth++;
        });
        // After the outermost command's own work, still inside it.
        eventBus.on('commandStack.postExecuted', 500, () => {
            if (--this.#depth === 0 && !this.#writing) this.#layout();
        });
        eventBus.on('commandStack.changed', ({trigger}) => {
            // An undo or redo restores waypoints and shapes alike; the diagram follows.
            if (trigger === 'undo' || trigger === 'redo') this.#sync();
        });
        // Another plane shown (a collapsed subprocess opened, or closed):
        // the diagram is its shapes and flows, laid out at its next command.
        eventBus.on('root.set', () => {
            if (this.#diagram === null) return;
            this.#reset();
            this.#sync();
        });
        eventBus.on('diagram.destroy', () => this.#diagram?.dispose());
    }

    // The diagram behind the canvas, as of the last command.
    get diagram() {
        return this.#diagram;
    }

    // What the last update did (Diagram.update's report), or null before one.
    get lastReport() {
        return this.#lastReport;
    }

    #reset() {
        this.#diagram?.dispose();
        const {router, width, height, scale = 1, options} = this.#settings;
        this.#diagram = router.createDiagram({width, height, scale});
        if (options) this.#diagram.setOptions(options);
        this.#blocks = new HeldBlocks(this.#diagram, (call, quiet) => this.#edit(call, quiet));
        this.#streams.clear();
        this.#written.clear();
    }

    #edit(call, quiet = false) {
        try {
            call();
        } catch (error) {
            if (!quiet) (this.#settings.onError ?? ((e) => console.warn(`gridroute: ${e.message}`)))(error);
            return false;
        }
        this.#edited = true;
        return true;
    }

    #endOf(element) {
        if (element.host && this.#blocks.has(element.host.id)) {
            return {block: element.host.id, side: sideOnHost(element), offset: 'auto'};
        }
        return this.#blocks.has(element.id) ? {block: element.id} : null;
    }

    // The elements of the plane shown, in the registry's order (that of the
    // import, then of creation): a collapsed subprocess's inside is a plane
    // of its own, with coordinates of its own.
    #shown() {
        const shown = new Set();
        for (const stack = [this.#canvas.getRootElement()]; stack.length > 0;) {
            const element = stack.pop();
            shown.add(element);
            if (element.children) stack.push(...element.children);
        }
        return this.#elementRegistry.filter((element) => shown.has(element));
    }

    // Brings the diagram to the canvas and routes it.
    #sync() {
        if (this.#diagram === null) return;
        const elements = this.#shown();
        const shapes = elements.filter(isBlock);
        const blocks = new Map(shapes.map((e) => [e.id, {...boxOf(e), shape: shapeOf(e)}]));
        for (const id of this.#blocks.ids()) {
            if (blocks.has(id)) continue;
            this.#blocks.remove(id);
            for (const [stream, ends] of this.#streams) {
                const {from, to} = JSON.parse(ends);
                if (from.block === id || to.block === id) this.#streams.delete(stream);
            }
        }
        for (const [id, block] of blocks) this.#blocks.place(id, block);
        for (const shape of shapes) this.#blocks.nest(shape.id, containersOf(shape));
        const flows = new Map();
        for (const element of elements) {
            if (!routedTypes.has(element.type) || !element.source || !element.target) continue;
            const from = this.#endOf(element.source);
            const to = this.#endOf(element.target);
            if (from !== null && to !== null) flows.set(element.id, JSON.stringify({from, to}));
        }
        for (const id of this.#streams.keys()) {
            if (flows.has(id)) continue;
            this.#edit(() => this.#diagram.removeStream(id));
            this.#streams.delete(id);
        }
        for (const [id, ends] of flows) {
            const held = this.#streams.get(id);
            if (held === ends) continue;
            const {from, to} = JSON.parse(ends);
            const made = held === undefined ? this.#edit(() => this.#diagram.addStream({id, from, to}))
                                            : this.#edit(() => this.#diagram.setEnds(id, from, to));
            if (made) this.#streams.set(id, ends);
        }
        // A command that changed no block nor flow (a name, a colour) routes nothing.
        this.#lastReport = this.#edited ? this.#diagram.update() : {changed: [], removed: [], searches: 0, ms: 0};
        this.#edited = false;
    }

    // Routes the canvas and writes every route that differs from its flow's
    // waypoints. A flow is looked at when the update changed its route or
    // something else gave it other waypoints (bpmn-js's own layout of a
    // moved shape's flows, an undo): the routes of the others are as written.
    #layout() {
        this.#sync();
        if (this.#diagram === null) return;
        const changed = new Set(this.#lastReport.changed);
        this.#writing = true;
        try {
            for (const id of this.#streams.keys()) {
                const flow = this.#elementRegistry.get(id);
                if (!flow || (!changed.has(id) && this.#written.get(id) === flow.waypoints)) continue;
                const stream = this.#diagram.stream(id);
                if (!stream?.routed) continue;
                const same = flow.waypoints.length === stream.points.length &&
                             flow.waypoints.every((p, i) => p.x === stream.points[i][0] && p.y === stream.points[i][1]);
                if (!same) this.#modeling.updateWaypoints(flow, stream.points.map(([x, y]) => ({x, y})));
                this.#written.set(id, flow.waypoints);
            }
        } finally {
            this.#writing = false;
        }
    }
}

export default {
    __init__: ['gridrouteLayout'],
    gridrouteLayout: ['type', GridrouteLayout],
};
