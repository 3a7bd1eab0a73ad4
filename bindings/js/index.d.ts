// Types of the gridroute package: orthogonal routing of the streams of a
// block diagram, in WebAssembly. All coordinates are grid cells.

/** A cell of the grid: [x (column, from the left), y (row, from the top)]. */
export type Point = [number, number];

/** A drawing as the `gridroute` command's drawing files hold it. */
export interface DrawingFile {
    title?: string;
    /** Drawing units per cell, or 'auto'; without it a unit is a cell. */
    scale?: number | 'auto';
    grid: {width: number; height: number};
    blocks?: Array<{id: string; label?: string; x: number; y: number; width: number; height: number;
                    /** What is drawn in the box; the box is the obstacle. */
                    shape?: Shape}>;
    existing_streams?: Array<{id: string; points: Point[]}>;
    streams?: Array<{id: string; from: StreamEnd; to: StreamEnd; tag?: string | {text: string; size?: number}}>;
}

/**
 * A point, a point free in y (only its column is fixed), a port of a block,
 * or an end on a block (no side) or on one of its sides (offset 'auto') whose
 * port the router chooses.
 */
export type StreamEnd =
    | {x: number; y: number | 'free'}
    | {block: string; side: 'left' | 'right' | 'top' | 'bottom'; offset?: number | 'auto'}
    | {block: string};

/** What is drawn in a block's box; where a route meets the block follows its outline. */
export type Shape = 'rectangle' | 'ellipse' | 'diamond';

/** One line of the command's edit files. */
export type Edit =
    | {op: 'move_block'; id: string; x: number; y: number}
    | {op: 'resize_block'; id: string; width: number; height: number}
    | {op: 'add_block'; id: string; x: number; y: number; width: number; height: number; label?: string;
       shape?: Shape; parent?: string}
    | {op: 'set_shape'; id: string; shape: Shape}
    | {op: 'set_parent'; id: string; parent: string | null}
    | {op: 'remove_block'; id: string}
    | {op: 'add_stream'; id: string; from: StreamEnd; to: StreamEnd; tag?: string | {text: string; size?: number}}
    | {op: 'remove_stream'; id: string}
    | {op: 'set_ends'; id: string; from: StreamEnd; to: StreamEnd}
    | {op: 'add_existing'; id: string; points: Point[]}
    | {op: 'remove_existing'; id: string};

export interface UpdateResult {
    /** The ids of the streams whose route, tag anchor or status changed, in routing order. */
    changed: string[];
    /** The ids of the streams removed since the last update, alone or with their block. */
    removed: string[];
    /** How many route searches the update ran. */
    searches: number;
    /** How long the update took, in milliseconds. */
    ms: number;
}

/** Why a stream has no route. */
export type Reason =
    | 'pending'           // added since the last update
    | 'end_outside_grid'  // refused: a point or column end lies outside the grid
    | 'both_ends_free'    // refused: both ends are free in y
    | 'no_way_out'        // the start has no step to take
    | 'no_route'          // the search ran out of candidates
    | 'gave_up';          // the search reached the goal in none of its passes

export interface StreamResult {
    routed: boolean;
    /** Why a stream has no route; null when it has one. */
    reason: Reason | null;
    /** The corner points from the first end to the second; empty without a route. */
    points: Point[];
    /** The anchor of the stream's tag; null without a tag or a route. */
    tag: Point | null;
    /** Cells along the route. */
    length: number;
    bends: number;
    /** The cells of the stream's two ends; y is null for an end free in y. */
    ends: [[number, number | null], [number, number | null]];
}

export interface Warning {
    kind: 'blocks-overlap' | 'end-inside-block' | 'shared-port' | 'child-outside-parent';
    /** One line naming the blocks and streams by id. */
    message: string;
    blocks: string[];
    streams: string[];
}

export interface BlockLabel {
    block: string;
    /** The label (or the id) in one or two lines, each centred on the block's middle column. */
    lines: string[];
    /** The y of each line's baseline, in grid cells. */
    baselines: number[];
    /** In grid cells. */
    fontSize: number;
}

export interface Drawing {
    /** Routes what the edits since the last update can change; the first call routes every stream. */
    update(): UpdateResult;
    /** Applies one edit line, as its object or its JSON text; throws an Error with its message when bad, changing nothing. */
    applyEdit(edit: Edit | string): void;
    moveBlock(id: string, x: number, y: number): void;
    resizeBlock(id: string, width: number, height: number): void;
    /** Adds a block; with `parent`, nested in that block, which must hold it. */
    addBlock(block: {id: string; x: number; y: number; width: number; height: number; label?: string;
              shape?: Shape; parent?: string}): void;
    /** Gives the block a new shape; it keeps its box. */
    setShape(id: string, shape: Shape): void;
    /** Nests the block in `parent`, which must hold it and may not be nested in it, or with null in none. */
    setParent(id: string, parent: string | null): void;
    /** Removes the block and the streams with an end on its ports. */
    removeBlock(id: string): void;
    /** Adds a stream routed after every other. */
    addStream(stream: {id: string; from: StreamEnd; to: StreamEnd; tag?: string | {text: string; size?: number}}): void;
    removeStream(id: string): void;
    setEnds(id: string, from: StreamEnd, to: StreamEnd): void;
    addExisting(id: string, points: Point[]): void;
    removeExisting(id: string): void;
    /** The result of a stream as of the last update; null for an id of no stream to route. */
    stream(id: string): StreamResult | null;
    /** What is odd about the drawing but routed anyway. */
    warnings(): Warning[];
    /** Each block's label laid out as toSVG() draws it, in the drawing's order. */
    blockLabels(): BlockLabel[];
    /** The routes file that `gridroute route --out` writes, as of the last update. */
    routesJSON(): string;
    /** The picture that `gridroute route --svg` draws, as of the last update. */
    toSVG(): string;
    /** The drawing file as edited so far. */
    drawingJSON(): string;
    /** Frees the drawing; any later call on it throws. A forgotten drawing is freed by the garbage collector. */
    dispose(): void;
}

export interface Router {
    /** The version of the library in the module. */
    readonly version: string;
    /** Reads a drawing from its text or parsed object, not routed yet; throws an Error with the command's message for a bad one. */
    loadDrawing(textOrObject: string | DrawingFile): Drawing;
}

export interface RouterOptions {
    /** Browsers only: where the .wasm is, when a bundler has moved it from beside the loader. */
    wasmUrl?: string | URL;
}

/** Loads a module: each router has a memory of its own. */
export function createRouter(options?: RouterOptions): Promise<Router>;

// The diagram API: a diagram built and edited by the host's string ids, in
// the host's units (`scale` of them to a cell of the router's grid).

/** A block [units]; with `parent`, nested in that block, which must hold it. */
export interface BlockSpec {
    id: string;
    x: number;
    y: number;
    width: number;
    height: number;
    label?: string;
    shape?: Shape;
    parent?: string;
}

export interface StreamSpec {
    id: string;
    from: StreamEnd;
    to: StreamEnd;
    tag?: string | {text: string; size?: number};
}

export interface DiagramOptions {
    /** All four options below. */
    improve?: boolean;
    /** A stream that fails at its place is routed ahead of those in its way. */
    routeEveryStream?: boolean;
    /** Every route is searched again with the others in place, kept when cheaper. */
    improveDrawing?: boolean;
    /** Jogs the search's lattice forced are straightened. */
    removeJogs?: boolean;
    /** Each tag goes to clear ground along its route. */
    clearTags?: boolean;
}

/** A port of a block end: its side, its offset along the side [cells] and its position [units]. */
export interface PortPlace {
    side: 'left' | 'right' | 'top' | 'bottom';
    offset: number;
    x: number;
    y: number;
}

export interface DiagramStream {
    id: string;
    routed: boolean;
    /** Why the stream has no route; null when it has one. */
    reason: Reason | null;
    /** The corners from the first end to the second [units]; empty without a route. */
    points: Array<[number, number]>;
    /** The tag's anchor [units]; null without a tag or a route. */
    tag: {x: number; y: number} | null;
    /** [units] along the route. */
    length: number;
    bends: number;
    /** The port of an end on a block, named or chosen; null for a point end. */
    fromPort: PortPlace | null;
    toPort: PortPlace | null;
}

/** The measures of a routed diagram [cells]. */
export interface Measures {
    streams: number;
    routed: number;
    failed: number;
    length: number;
    bends: number;
    crossings: number;
    /** Cells where two lines run along each other. */
    sharedCells: number;
    cellsNearBlocks: number;
    detour: number;
    longDetours: number;
    tags: number;
    tagsCrossed: number;
    tagsOnBlock: number;
    tagsOnTag: number;
}

export interface UpdateOptions {
    /** Called after each stream routed; an error it throws is thrown by update() once the update is made. */
    progress?: (done: number, total: number) => void;
}

export interface Diagram {
    /** Units per cell. */
    readonly scale: number;
    addBlock(block: BlockSpec): void;
    moveBlock(id: string, x: number, y: number): void;
    resizeBlock(id: string, width: number, height: number): void;
    /** Gives the block a new shape; it keeps its box. */
    setShape(id: string, shape: Shape): void;
    /** Nests the block in `parent`, which must hold it and may not be nested in it, or with null in none. */
    setParent(id: string, parent: string | null): void;
    /** Removes the block and the streams with an end on it. */
    removeBlock(id: string): void;
    /** Adds a stream routed after every other. */
    addStream(stream: StreamSpec): void;
    setEnds(id: string, from: StreamEnd, to: StreamEnd): void;
    removeStream(id: string): void;
    /** A line already drawn that streams keep clear of; each segment horizontal or vertical [units]. */
    addFixedLine(id: string, points: Array<[number, number]>): void;
    removeFixedLine(id: string): void;
    /** Turns options on or off; unnamed ones keep their value. Throws a TypeError for an unknown one. */
    setOptions(options: DiagramOptions): void;
    options(): Required<Omit<DiagramOptions, 'improve'>>;
    /** Routes what the edits since the last update can change. */
    update(options?: UpdateOptions): UpdateResult;
    /** A stream as of the last update; null for an unknown id. */
    stream(id: string): DiagramStream | null;
    warnings(): Warning[];
    measures(): Measures;
    routesJSON(): string;
    toSVG(): string;
    drawingJSON(): string;
    dispose(): void;
}

export interface DiagramSize {
    /** The grid [units]. */
    width: number;
    height: number;
    /** Units per cell, or 'auto' to choose from `blocks`; default 1. */
    scale?: number | 'auto';
    title?: string;
    blocks?: BlockSpec[];
}

export interface Router {
    /** An empty diagram (or one of `blocks`); throws an Error with its message for a bad size. */
    createDiagram(size: DiagramSize): Diagram;
}

/** The diagram API in a Web Worker: every call answers with a promise, in the order made. */
export type WorkerDiagram = {
    readonly [K in Exclude<keyof Diagram, 'scale' | 'update'>]: Diagram[K] extends (...args: infer A) => infer R
        ? (...args: A) => Promise<R>
        : never;
} & {
    readonly scale: number;
    update(options?: UpdateOptions): Promise<UpdateResult>;
};

export interface WorkerRouter {
    readonly version: string;
    createDiagram(size: DiagramSize): Promise<WorkerDiagram>;
    /** Ends the worker; the diagrams' later calls reject. */
    terminate(): void;
}

export interface WorkerRouterOptions extends RouterOptions {
    worker: true;
    /** Where the package's lib/worker.mjs is, when a bundler has moved it. */
    workerUrl?: string | URL;
}

/** Browsers only: a router in a Web Worker of its own. */
export function createRouter(options: WorkerRouterOptions): Promise<WorkerRouter>;
