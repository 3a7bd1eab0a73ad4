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
    blocks?: Array<{id: string; label?: string; x: number; y: number; width: number; height: number}>;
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

/** One line of the command's edit files. */
export type Edit =
    | {op: 'move_block'; id: string; x: number; y: number}
    | {op: 'resize_block'; id: string; width: number; height: number}
    | {op: 'add_block'; id: string; x: number; y: number; width: number; height: number; label?: string; parent?: string}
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

export interface Drawing {
    /** Routes what the edits since the last update can change; the first call routes every stream. */
    update(): UpdateResult;
    /** Applies one edit line, as its object or its JSON text; throws an Error with its message when bad, changing nothing. */
    applyEdit(edit: Edit | string): void;
    moveBlock(id: string, x: number, y: number): void;
    resizeBlock(id: string, width: number, height: number): void;
    /** Adds a block; with `parent`, nested in that block, which must hold it. */
    addBlock(block: {id: string; x: number; y: number; width: number; height: number; label?: string; parent?: string}): void;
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
