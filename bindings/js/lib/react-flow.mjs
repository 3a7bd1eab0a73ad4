// gridroute/react-flow: one gridroute diagram behind a React Flow
// (@xyflow/react 12) flow. useGridrouteEdges takes the flow's nodes (their
// measured sizes and their handles) and edges and gives the edges back with
// their routes; GridrouteEdge draws them. Each render passes the nodes and
// edges on to the diagram as edits (a drag step is one move) and routes
// incrementally with update(). Nodes are blocks, edges streams: an edge on a
// named handle keeps the handle's side (Position.Left ...), an edge on a
// node without handles or on no handle in particular floats (the router
// chooses the side and the port). A node's parent (parentId: a group node,
// a sub-flow) is its block's container, when it holds the node. A node is a
// rectangle unless the host's shapeOf(node) says it is an ellipse or a
// diamond; an edge then meets the outline drawn. Only what a render changed
// is edited, routed and read back, and an edge whose route did not change
// is given back as the same object, so React Flow does not draw it again.
//
// FlowRouting is the same without React: the hook owns one and frees its
// diagram when the component unmounts.
import {createElement, useEffect, useMemo, useRef} from 'react';
import {BaseEdge, EdgeLabelRenderer, useStore} from '@xyflow/react';

import {HeldBlocks} from './held-blocks.mjs';

const sides = new Set(['left', 'right', 'top', 'bottom']);

// A node's rectangle [flow units], its position made absolute through its
// parents; null while it has no size yet.
function rectOf(node, byId) {
    let {x, y} = node.position;
    for (let parent = byId.get(node.parentId), hops = 0; parent && hops < byId.size; parent = byId.get(parent.parentId), hops++) {
        x += parent.position.x;
        y += parent.position.y;
    }
    const width = node.measured?.width ?? node.width ?? node.initialWidth;
    const height = node.measured?.height ?? node.height ?? node.initialHeight;
    if (!(width > 0 && height > 0)) return null;
    return {x, y, width, height};
}

export class FlowRouting {
    #diagram;
    #onError;
    #blocks;               // the nodes the diagram holds
    #shapeOf;
    #streams = new Map();  // edge id -> the ends the diagram holds, as JSON
    #routes = new Map();   // edge id -> its stream as of the last update
    #lastReport = null;
    #edited = false;       // an edit since the last update

    // `router` from the package's createRouter(); the area [flow units] the
    // nodes stay in; `scale` flow units per cell; `options` as
    // Diagram.setOptions takes; `shapeOf(node)` is 'rectangle', 'ellipse' or
    // 'diamond' (undefined: a rectangle), asked at each sync.
    constructor(router, {width, height, scale = 1, options, onError, shapeOf} = {}) {
        this.#diagram = router.createDiagram({width, height, scale});
        if (options) this.#diagram.setOptions(options);
        this.#onError = onError ?? ((error) => console.warn(`gridroute: ${error.message}`));
        this.#shapeOf = shapeOf ?? (() => undefined);
        this.#blocks = new HeldBlocks(this.#diagram, (call, quiet) => this.#edit(call, quiet));
    }

    get diagram() {
        return this.#diagram;
    }

    // What the last update did (Diagram.update's report), or null before one.
    get lastReport() {
        return this.#lastReport;
    }

    // Brings the diagram to these nodes and edges and routes it; gives each
    // edge's stream by id (edges the diagram does not hold: none).
    // `internals(id)` gives React Flow's internal node (for its handles), or
    // undefined.
    sync(nodes, edges, internals = () => undefined) {
        const present = new Set();
        const byId = new Map(nodes.map((node) => [node.id, node]));
        for (const node of nodes) {
            const id = String(node.id);
            const rect = rectOf(node, byId);
            if (rect === null) continue;
            present.add(id);
            this.#blocks.place(id, {...rect, shape: this.#shapeOf(node) ?? 'rectangle'});
        }
        for (const id of this.#blocks.ids()) {
            if (present.has(id)) continue;
            // Its streams leave the diagram with it.
            this.#blocks.remove(id);
            for (const [stream, ends] of this.#streams) {
                const {from, to} = JSON.parse(ends);
                if (from.block === id || to.block === id) this.#streams.delete(stream);
            }
        }
        // A node's parent (a group node, a sub-flow) is its block's container.
        for (const node of nodes) {
            const containers = [];
            for (let parent = byId.get(node.parentId); parent && containers.length < byId.size; parent = byId.get(parent.parentId)) {
                containers.push(String(parent.id));
            }
            this.#blocks.nest(String(node.id), containers);
        }

        const wanted = new Map();
        for (const edge of edges) {
            const from = this.#endOf(edge.source, edge.sourceHandle, 'source', internals);
            const to = this.#endOf(edge.target, edge.targetHandle, 'target', internals);
            if (from !== null && to !== null) wanted.set(String(edge.id), {from, to, label: edge.label});
        }
        for (const id of this.#streams.keys()) {
            if (!wanted.has(id)) {
                this.#edit(() => this.#diagram.removeStream(id));
                this.#streams.delete(id);
            }
        }
        for (const [id, {from, to, label}] of wanted) {
            const ends = JSON.stringify({from, to});
            const held = this.#streams.get(id);
            if (held === ends) continue;
            const tag = typeof label === 'string' && label !== '' ? label : undefined;
            const made = held === undefined
                ? this.#edit(() => this.#diagram.addStream({id, from, to, tag}))
                : this.#edit(() => this.#diagram.setEnds(id, from, to));
            if (made) this.#streams.set(id, ends);
        }

        // A render that changed nothing the diagram holds (a selection, say) routes nothing.
        if (!this.#edited) {
            this.#lastReport = {changed: [], removed: [], searches: 0, ms: 0};
            return this.#routes;
        }
        this.#edited = false;
        const report = this.#diagram.update();
        this.#lastReport = report;
        // Only the streams the update changed are read back.
        for (const id of report.removed) this.#routes.delete(id);
        for (const id of report.changed) this.#routes.set(id, this.#diagram.stream(id));
        for (const id of this.#routes.keys()) if (!this.#streams.has(id)) this.#routes.delete(id);
        return this.#routes;
    }

    dispose() {
        this.#diagram.dispose();
    }

    #edit(call, quiet = false) {
        try {
            call();
        } catch (error) {
            if (!quiet) this.#onError(error);
            return false;
        }
        this.#edited = true;
        return true;
    }

    // An end of an edge as the diagram takes it; null for a node it does not hold.
    #endOf(nodeId, handleId, type, internals) {
        const block = String(nodeId);
        if (!this.#blocks.has(block)) return null;
        if (handleId === undefined || handleId === null) return {block};
        const bounds = internals(nodeId)?.internals?.handleBounds;
        const handle = [...(bounds?.[type] ?? []), ...(bounds?.[type === 'source' ? 'target' : 'source'] ?? [])]
            .find((each) => each.id === handleId);
        return handle && sides.has(handle.position) ? {block, side: handle.position, offset: 'auto'} : {block};
    }
}

// The flow's edges with their routes: each of type 'gridroute' with
// data.gridroute, its stream (or undefined while the router loads or the
// edge's nodes have no size). Call it inside a ReactFlowProvider; `router`
// may be null while it loads; the other settings are those of FlowRouting,
// read when the router comes.
export function useGridrouteEdges(router, nodes, edges, settings) {
    const routing = useRef(null);
    const nodeLookup = useStore((state) => state.nodeLookup);
    useEffect(() => () => {
        routing.current?.dispose();
        routing.current = null;
    }, [router]);
    // Edge id -> {edge, stream, routed}: an edge whose input and stream are
    // the same as at the last render is given back as the same object, so
    // that React Flow renders again only the edges whose routes changed.
    const given = useRef(new Map());
    return useMemo(() => {
        if (!router) return edges;
        routing.current ??= new FlowRouting(router, settings);
        const routes = routing.current.sync(nodes, edges, (id) => nodeLookup.get(id));
        const before = given.current;
        const now = new Map();
        const routed = edges.map((edge) => {
            const id = String(edge.id);
            const stream = routes.get(id);
            const last = before.get(id);
            const out = last !== undefined && last.edge === edge && last.stream === stream
                ? last.routed : {...edge, type: 'gridroute', data: {...edge.data, gridroute: stream}};
            now.set(id, {edge, stream, routed: out});
            return out;
        });
        given.current = now;
        return routed;
    }, [router, nodes, edges, nodeLookup]);
}

// An SVG path through the points, its corners rounded by up to `radius`.
export function routePath(points, radius = 0) {
    let path = `M ${points[0][0]} ${points[0][1]}`;
    for (let i = 1; i < points.length; i++) {
        const [x, y] = points[i];
        if (radius > 0 && i < points.length - 1) {
            const [px, py] = points[i - 1];
            const [nx, ny] = points[i + 1];
            const r = Math.min(radius, Math.hypot(x - px, y - py) / 2, Math.hypot(nx - x, ny - y) / 2);
            const towards = (ax, ay, bx, by) => {
                const length = Math.hypot(bx - ax, by - ay) || 1;
                return [ax + ((bx - ax) * r) / length, ay + ((by - ay) * r) / length];
            };
            const [ix, iy] = towards(x, y, px, py);
            const [ox, oy] = towards(x, y, nx, ny);
            path += ` L ${ix} ${iy} Q ${x} ${y} ${ox} ${oy}`;
        } else {
            path += ` L ${x} ${y}`;
        }
    }
    return path;
}

// The edge type that draws a route: register it as edgeTypes={{gridroute:
// GridrouteEdge}}. data.cornerRadius rounds its corners; the label sits at
// the router's tag anchor. An edge without a route is drawn straight.
export function GridrouteEdge({id, sourceX, sourceY, targetX, targetY, data, label, markerEnd, markerStart, style}) {
    const stream = data?.gridroute;
    const points = stream?.routed ? stream.points : [[sourceX, sourceY], [targetX, targetY]];
    const path = routePath(points, data?.cornerRadius ?? 0);
    const children = [createElement(BaseEdge, {key: 'edge', id, path, markerEnd, markerStart, style})];
    if (label !== undefined && label !== null && stream?.tag) {
        children.push(createElement(EdgeLabelRenderer, {key: 'label'}, createElement('div', {
            className: 'gridroute-edge-label nodrag nopan',
            style: {position: 'absolute', transform: `translate(${stream.tag.x}px, ${stream.tag.y}px) translateY(-100%)`,
                    pointerEvents: 'all', fontSize: 12},
        }, label)));
    }
    return createElement('g', {'data-edge': id}, ...children);
}
