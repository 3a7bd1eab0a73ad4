// Types of the gridroute package: orthogonal routing of the streams of a
// block diagram, in WebAssembly. All coordinates are grid cells.

/** A cell of the grid: [x (column, from the left), y (row, from the top)]. */
export type Point = [number, number];

/** A drawing as the `gridroute` command's drawing files hold it. */
export interface DrawingFile {
    title?: string;
    grid: {width: number; height: number};
    blocks?: Array<{id: string; label?: string; x: number; y: number; width: number; height: number}>;
    existing_streams?: Array<{id: string; points: Point[]}>;
    streams?: Array<{id: string; from: StreamEnd; to: StreamEnd; tag?: string | {text: string; size?: number}}>;
}

/** A point, a point free in y (only its column is fixed), or a port of a block. */
export type StreamEnd =
    | {x: number; y: number | 'free'}
    | {block: string; side: 'left' | 'right' | 'top' | 'bottom'; offset?: number};

export interface UpdateResult {
    /** The ids of the streams whose route or tag anchor changed. */
    changed: string[];
    /** How many route searches the update ran. */
    searches: number;
    /** How long the update took, in milliseconds. */
    ms: number;
}

export interface StreamResult {
    routed: boolean;
    /** Why a stream has no route; null when it has one. */
    reason: string | null;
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

export interface Drawing {
    /** Routes what changed since the last update; the first call routes every stream. */
    update(): UpdateResult;
    /** Moves a block so that its top-left cell is (x, y); throws for an unknown block or one leaving the grid. */
    moveBlock(id: string, x: number, y: number): void;
    /** The result of a stream as of the last update; null for an unknown id. */
    stream(id: string): StreamResult | null;
    /** The problems that do not stop the drawing being routed. */
    warnings(): string[];
    /** The routes file that `gridroute route --out` writes. */
    routesJSON(): string;
    /** The picture that `gridroute route --svg` draws. */
    toSVG(): string;
    /** Frees the drawing; any later call on it throws. */
    dispose(): void;
}

export interface Router {
    /** The version of the library in the module. */
    readonly version: string;
    /** Reads a drawing from its text or parsed object; throws an Error with the command's message for a bad one. */
    loadDrawing(textOrObject: string | DrawingFile): Drawing;
}

export interface RouterOptions {
    /** Browsers only: where the .wasm is, when a bundler has moved it from beside the loader. */
    wasmUrl?: string | URL;
}

/** Loads a module: each router has a memory of its own. */
export function createRouter(options?: RouterOptions): Promise<Router>;
