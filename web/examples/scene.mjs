// The generated scene of the adapters' example pages and tests: a number of
// nodes on a jittered grid over an area, none overlapping, and connections
// between nodes near each other, the same for the same seed. Plain data in
// pixels; each example turns it into its framework's nodes and links.

// A small seeded generator (mulberry32): numbers in [0, 1).
function random(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// {width, height, nodes: [{id, x, y, width, height}], links: [{id, source, target}]}.
export function scene({nodes = 200, links = 300, width = 4000, height = 3000, seed = 1} = {}) {
    const next = random(seed);
    const columns = Math.ceil(Math.sqrt((nodes * width) / height));
    const rows = Math.ceil(nodes / columns);
    const cellWidth = width / columns;
    const cellHeight = height / rows;
    const placed = [];
    for (let i = 0; i < nodes; i++) {
        const column = i % columns;
        const row = Math.floor(i / columns);
        const w = Math.round(cellWidth * (0.3 + 0.2 * next()));
        const h = Math.round(cellHeight * (0.25 + 0.2 * next()));
        const x = Math.round(column * cellWidth + (cellWidth - w) * (0.15 + 0.7 * next()));
        const y = Math.round(row * cellHeight + (cellHeight - h) * (0.15 + 0.7 * next()));
        placed.push({id: `n${i}`, x, y, width: w, height: h});
    }
    const connections = [];
    const seen = new Set();
    while (connections.length < links) {
        const a = Math.floor(next() * nodes);
        // A node up to two columns and rows away, in the same area: a column
        // past the area's side does not wrap round to the far side.
        const across = Math.floor(next() * 5) - 2;
        const b = a + across + columns * (Math.floor(next() * 5) - 2);
        const key = `${Math.min(a, b)}-${Math.max(a, b)}`;
        const column = (a % columns) + across;
        if (column < 0 || column >= columns || b < 0 || b >= nodes || b === a || seen.has(key)) continue;
        seen.add(key);
        connections.push({id: `e${connections.length}`, source: `n${a}`, target: `n${b}`});
    }
    return {width, height, nodes: placed, links: connections};
}

// The rectangles each route crosses (other than at its own ends): for a
// route of corner points from `source` to `target`, the ids of the nodes
// whose inside a segment passes through. A route may touch its own nodes
// only within `margin` of its ends.
export function nodesCrossed(points, nodes, {source, target, margin = 0}) {
    const crossed = [];
    for (const node of nodes) {
        const own = node.id === source || node.id === target;
        const left = node.x + (own ? margin : 0);
        const right = node.x + node.width - (own ? margin : 0);
        const top = node.y + (own ? margin : 0);
        const bottom = node.y + node.height - (own ? margin : 0);
        for (let i = 1; i < points.length; i++) {
            const [x0, y0] = points[i - 1];
            const [x1, y1] = points[i];
            const inside = Math.max(x0, x1) > left && Math.min(x0, x1) < right &&
                           Math.max(y0, y1) > top && Math.min(y0, y1) < bottom;
            if (inside) {
                crossed.push(node.id);
                break;
            }
        }
    }
    return crossed;
}

// The figures a side-by-side comparison gives for drawn routes, each
// {source, target, points} (corner points, in px): the length laid on top
// of each other (over pairs of routes), the bends per route, and the routes
// through nodes (nodesCrossed with `margin`). Repeated and collinear points
// count for nothing.
export function routeFigures(routes, nodes, margin) {
    const along = new Map();
    let bends = 0;
    let through = 0;
    for (const [index, {source, target, points}] of routes.entries()) {
        const kept = [];
        for (const point of points) {
            const last = kept[kept.length - 1];
            if (last && last[0] === point[0] && last[1] === point[1]) continue;
            const before = kept[kept.length - 2];
            if (before && ((before[0] === last[0] && last[0] === point[0]) || (before[1] === last[1] && last[1] === point[1]))) {
                kept[kept.length - 1] = point;
            } else {
                kept.push(point);
            }
        }
        bends += Math.max(0, kept.length - 2);
        if (nodesCrossed(kept, nodes, {source, target, margin}).length > 0) through++;
        for (let i = 1; i < kept.length; i++) {
            const [[x0, y0], [x1, y1]] = [kept[i - 1], kept[i]];
            const key = y0 === y1 ? `h${y0}` : x0 === x1 ? `v${x0}` : null;
            if (key === null) continue;
            const [a, b] = y0 === y1 ? [Math.min(x0, x1), Math.max(x0, x1)] : [Math.min(y0, y1), Math.max(y0, y1)];
            if (!along.has(key)) along.set(key, []);
            along.get(key).push([a, b, index]);
        }
    }
    let overlap = 0;
    for (const segments of along.values()) {
        for (let i = 0; i < segments.length; i++) {
            for (let k = i + 1; k < segments.length; k++) {
                if (segments[i][2] === segments[k][2]) continue;
                overlap += Math.max(0, Math.min(segments[i][1], segments[k][1]) - Math.max(segments[i][0], segments[k][0]));
            }
        }
    }
    return {overlap, bendsPerRoute: bends / routes.length, through};
}
