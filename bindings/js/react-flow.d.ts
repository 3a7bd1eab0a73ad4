// Types of gridroute/react-flow: one gridroute diagram behind a React Flow flow.
import type {Edge, EdgeProps, InternalNode, Node} from '@xyflow/react';
import type {ReactElement} from 'react';

import type {Diagram, DiagramOptions, DiagramStream, Router, Shape, UpdateResult} from './index.js';

export interface FlowRoutingSettings {
    /** The area the nodes stay in [flow units]. */
    width: number;
    height: number;
    /** Flow units per cell of the router's grid; default 1. */
    scale?: number;
    /** Routing options, as Diagram.setOptions takes them; none by default (the plain rule). */
    options?: DiagramOptions;
    /** Called with an edit the router refused (a node moved out of the area); default: console.warn. */
    onError?: (error: Error) => void;
    /** What the node draws, asked at each sync; undefined (the default) is a rectangle. */
    shapeOf?: (node: Node) => Shape | undefined;
}

export class FlowRouting {
    constructor(router: Router, settings: FlowRoutingSettings);
    readonly diagram: Diagram;
    readonly lastReport: UpdateResult | null;
    /** Brings the diagram to these nodes and edges, routes it, and gives each held edge's stream by id. */
    sync(nodes: Node[], edges: Edge[], internals?: (id: string) => InternalNode | undefined): Map<string, DiagramStream>;
    dispose(): void;
}

/** The data a routed edge carries. */
export interface GridrouteEdgeData extends Record<string, unknown> {
    gridroute?: DiagramStream;
    /** Rounds the corners by up to this many flow units. */
    cornerRadius?: number;
}

/** The edges with their routes, each of type 'gridroute'; inside a ReactFlowProvider. */
export function useGridrouteEdges<E extends Edge>(router: Router | null, nodes: Node[], edges: E[],
                                                  settings: FlowRoutingSettings): Array<E & {type: 'gridroute'; data: GridrouteEdgeData}>;

/** An SVG path through the points, its corners rounded by up to `radius`. */
export function routePath(points: Array<[number, number]>, radius?: number): string;

/** The edge type that draws a route: edgeTypes={{gridroute: GridrouteEdge}}. */
export function GridrouteEdge(props: EdgeProps<Edge<GridrouteEdgeData>>): ReactElement;
