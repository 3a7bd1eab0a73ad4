// Random drawings in the drawing-file format, the same for the same seed:
// blocks anywhere on the grid (overlaps included), streams between ports of
// random sides and offsets, points and columns, a few lines already drawn.

// A small seeded generator (mulberry32): numbers in [0, 1).
export function randomSource(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const int = (low, high) => low + Math.floor(next() * (high - low + 1));  // low ... high
    const pick = (items) => items[int(0, items.length - 1)];
    return {next, int, pick};
}

const sides = ['left', 'right', 'top', 'bottom'];

export function randomEnd(random, grid, blocks, allowFree) {
    const roll = random.next();
    if (roll < 0.7 && blocks.length > 0) {
        const block = random.pick(blocks);
        const side = random.pick(sides);
        const along = side === 'left' || side === 'right' ? block.height : block.width;
        // Mostly the middle of the side; otherwise an offset away from its corners.
        if (along < 3 || random.next() < 0.5) return {block: block.id, side};
        return {block: block.id, side, offset: random.int(1, along - 2)};
    }
    if (roll < 0.85 && allowFree) return {x: random.int(0, grid.width - 1), y: 'free'};
    return {x: random.int(0, grid.width - 1), y: random.int(0, grid.height - 1)};
}

export function randomTag(random, name) {
    const roll = random.next();
    if (roll < 0.4) return undefined;
    if (roll < 0.8) return name;
    return {text: `${name} product`, size: random.int(6, 12)};
}

export function randomDrawing(seed) {
    const random = randomSource(seed);
    const grid = {width: random.int(300, 900), height: random.int(200, 600)};
    const blocks = [];
    for (let i = random.int(3, 12); i > 0; i--) {
        const width = random.int(20, 80);
        const height = random.int(20, 80);
        blocks.push({id: `B${blocks.length}`, x: random.int(0, grid.width - width),
                     y: random.int(0, grid.height - height), width, height});
    }
    const existing = [];
    for (let i = random.int(0, 3); i > 0; i--) {
        const [x1, x2] = [random.int(0, grid.width - 1), random.int(0, grid.width - 1)];
        const [y1, y2] = [random.int(0, grid.height - 1), random.int(0, grid.height - 1)];
        existing.push({id: `L${existing.length}`, points: [[x1, y1], [x2, y1], [x2, y2]]});
    }
    const streams = [];
    for (let i = random.int(2, 15); i > 0; i--) {
        const from = randomEnd(random, grid, blocks, true);
        const to = randomEnd(random, grid, blocks, from.y !== 'free');
        const stream = {id: `S${streams.length}`, from, to};
        const tag = randomTag(random, stream.id);
        if (tag !== undefined) stream.tag = tag;
        streams.push(stream);
    }
    return {title: `random drawing ${seed}`, grid, blocks, existing_streams: existing, streams};
}

// A random line of an edit file for the drawing file's object `document`:
// mostly small block moves, as a drag makes, and every other kind of edit
// now and then. Some edits are refused (a block pushed against the grid's
// edge, say); `serial` keeps the ids of added objects new.
export function randomEdit(random, document, serial) {
    const {grid} = document;
    const blocks = document.blocks ?? [];
    const streams = document.streams ?? [];
    const lines = document.existing_streams ?? [];
    const roll = random.next();
    if (roll < 0.5 && blocks.length > 0) {
        const block = random.pick(blocks);
        return {op: 'move_block', id: block.id, x: block.x + random.int(-5, 5), y: block.y + random.int(-5, 5)};
    }
    if (roll < 0.58 && blocks.length > 0) {
        const block = random.pick(blocks);
        return {op: 'resize_block', id: block.id, width: Math.max(1, block.width + random.int(-10, 10)),
                height: Math.max(1, block.height + random.int(-10, 10))};
    }
    if (roll < 0.61 && blocks.length > 0) {
        return {op: 'set_shape', id: random.pick(blocks).id, shape: random.pick(['rectangle', 'ellipse', 'diamond'])};
    }
    if (roll < 0.64) {
        const width = random.int(20, 60);
        const height = random.int(20, 60);
        return {op: 'add_block', id: `N${serial}`, x: random.int(0, grid.width - width),
                y: random.int(0, grid.height - height), width, height};
    }
    if (roll < 0.67 && blocks.length > 0) return {op: 'remove_block', id: random.pick(blocks).id};
    if (roll < 0.77) {
        const from = randomEnd(random, grid, blocks, true);
        const edit = {op: 'add_stream', id: `A${serial}`, from, to: randomEnd(random, grid, blocks, from.y !== 'free')};
        const tag = randomTag(random, edit.id);
        return tag === undefined ? edit : {...edit, tag};
    }
    if (roll < 0.82 && streams.length > 0) return {op: 'remove_stream', id: random.pick(streams).id};
    if (roll < 0.92 && streams.length > 0) {
        const from = randomEnd(random, grid, blocks, true);
        return {op: 'set_ends', id: random.pick(streams).id, from,
                to: randomEnd(random, grid, blocks, from.y !== 'free')};
    }
    if (roll < 0.96 || lines.length === 0) {
        const [x1, x2] = [random.int(0, grid.width - 1), random.int(0, grid.width - 1)];
        const y = random.int(0, grid.height - 1);
        return {op: 'add_existing', id: `E${serial}`, points: [[x1, y], [x2, y]]};
    }
    return {op: 'remove_existing', id: random.pick(lines).id};
}
