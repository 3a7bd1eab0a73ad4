// Types of gridroute/jointjs: one gridroute diagram behind a JointJS paper.
import type {dia, g} from '@joint/core';

import type {Diagram, DiagramOptions, Router, Shape, UpdateResult} from './index.js';

export interface JointRoutingOptions {
    /** The area the elements stay in [paper units]. */
    width: number;
    height: number;
    /** Paper units per cell of the router's grid; 'auto' (default) chooses from the graph's elements now. */
    scale?: number | 'auto';
    /** Routing options, as Diagram.setOptions takes them; none by default (the plain rule). */
    options?: DiagramOptions;
    /** Called with an edit the router refused (an element moved out of the area); default: console.warn. */
    onError?: (error: Error) => void;
    /** What the element draws, asked again at each change of it; undefined (the default) is a rectangle. */
    shapeOf?: (element: dia.Element) => Shape | undefined;
}

export class JointRouting {
    /** Create it before the paper, so that its graph listeners run first. */
    constructor(router: Router, graph: dia.Graph, options: JointRoutingOptions);
    /** Spread into the paper's options: the anchor, connection point and router that draw the diagram's routes. */
    readonly paperOptions: {
        defaultAnchor: dia.Paper.Options['defaultAnchor'];
        defaultConnectionPoint: dia.Paper.Options['defaultConnectionPoint'];
        defaultRouter: dia.Paper.Options['defaultRouter'];
    };
    readonly anchor: (...args: any[]) => g.Point;
    readonly router: (vertices: Array<{x: number; y: number}>, args: unknown, linkView: dia.LinkView) => Array<{x: number; y: number}>;
    /** The diagram behind the paper, routed up to the graph's last edit. */
    readonly diagram: Diagram;
    /** What the last update did, or null before one. */
    readonly lastReport: UpdateResult | null;
    /** Routes the edits made since the last update and redraws the links whose routes changed. */
    flush(): void;
    /** Frees the diagram and stops following the graph. */
    dispose(): void;
}
