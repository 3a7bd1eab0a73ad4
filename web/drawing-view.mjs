// The routed drawing as SVG, in grid cells: the blocks, which a person drags
// with a mouse, a pen or a finger, the existing streams in grey, and every
// stream to route in a colour of its own, or dashed red with the reason on
// hover when it has no route. The view draws; the page owns the drawing.

const SVG = 'http://www.w3.org/2000/svg';
const palette = ['#1f77b4', '#2ca02c', '#9467bd', '#ff7f0e', '#17becf', '#8c564b', '#e377c2',
                 '#7f7f7f', '#bcbd22', '#393b79'];
const margin = 10;  // cells around the grid

// Why a stream has no route, in words.
const reasons = {
    'pending': 'not routed yet',
    'end_outside_grid': 'an end lies outside the grid',
    'both_ends_free': 'both ends are free in y',
    'no_way_out': 'the start has no way out',
    'no_route': 'no route reaches the goal',
    'gave_up': 'the search gave up',
};

function element(name, attributes = {}, parent = null) {
    const node = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
    if (parent) parent.append(node);
    return node;
}

// A cell is drawn as the unit square whose centre is the cell.
const pointsAttribute = (points) => points.map(([x, y]) => `${x + 0.5},${y + 0.5}`).join(' ');

function tagText(tag) {
    if (tag === undefined) return null;
    return typeof tag === 'string' ? {text: tag, size: 10} : {text: tag.text, size: tag.size ?? 10};
}

export class DrawingView {
    #svg;
    #onMove;
    #onDragEnd;
    #file = null;    // the drawing file's object, positions kept current by the page
    #drawing = null; // the package's drawing
    #layers = null;
    #blocks = new Map();   // id -> <g>
    #streams = new Map();  // id -> <g>
    #drag = null;

    // onMove(id, x, y) asks the page to move a block to a new top-left cell;
    // onDragEnd(id) tells it that the block was let go.
    constructor(svg, {onMove, onDragEnd}) {
        this.#svg = svg;
        this.#onMove = onMove;
        this.#onDragEnd = onDragEnd;
    }

    // Draws a whole drawing: its file's object and the package's drawing.
    show(file, drawing) {
        this.#file = file;
        this.#drawing = drawing;
        this.#drag = null;
        const {width, height} = file.grid;
        this.#svg.replaceChildren();
        this.#svg.setAttribute('viewBox', `${-margin} ${-margin} ${width + 2 * margin} ${height + 2 * margin}`);
        this.#svg.setAttribute('width', String(Math.min(width + 2 * margin, 4000)));
        this.#defineMarks();
        element('rect', {class: 'grid-frame', x: 0, y: 0, width, height}, this.#svg);
        this.#layers = {
            existing: element('g', {id: 'existing-streams'}, this.#svg),
            streams: element('g', {id: 'streams'}, this.#svg),
            blocks: element('g', {id: 'blocks'}, this.#svg),
        };
        for (const line of file.existing_streams ?? []) {
            const polyline = element('polyline', {class: 'existing', points: pointsAttribute(line.points)},
                                     this.#layers.existing);
            element('title', {}, polyline).textContent = line.id;
        }
        this.#blocks.clear();
        // Containers (blocks named as a "parent") first, the outermost first,
        // so that they lie behind their children.
        const labels = new Map(drawing.blockLabels().map((label) => [label.block, label]));
        const blocks = file.blocks ?? [];
        const byId = new Map(blocks.map((block) => [block.id, block]));
        const parents = new Set(blocks.map((block) => block.parent).filter((id) => id !== undefined));
        const depth = (block) => {
            let levels = 0;
            for (let at = block; at.parent !== undefined && byId.has(at.parent) && levels < blocks.length;
                 at = byId.get(at.parent)) ++levels;
            return levels;
        };
        const frames = blocks.filter((block) => parents.has(block.id)).sort((a, b) => depth(a) - depth(b));
        for (const block of [...frames, ...blocks.filter((block) => !parents.has(block.id))]) {
            this.#blocks.set(block.id, this.#blockGroup(block, labels.get(block.id), parents.has(block.id)));
        }
        this.#streams.clear();
        (file.streams ?? []).forEach((stream, index) => {
            const group = element('g', {'data-stream': stream.id, 'data-colour': palette[index % palette.length]},
                                  this.#layers.streams);
            this.#streams.set(stream.id, group);
            this.#drawStream(stream.id);
        });
    }

    // Redraws the streams with these ids, and the block moved to its new place.
    refresh(streamIds, movedBlock = null) {
        if (movedBlock) {
            const rect = this.#blocks.get(movedBlock.id);
            rect.setAttribute('transform', `translate(${movedBlock.x} ${movedBlock.y})`);
        }
        for (const id of streamIds) this.#drawStream(id);
    }

    #defineMarks() {
        const defs = element('defs', {}, this.#svg);
        const lattice = element('pattern', {id: 'lattice', width: 30, height: 30, patternUnits: 'userSpaceOnUse'}, defs);
        element('path', {d: 'M30,0 L0,0 L0,30', fill: 'none', stroke: '#e9edf2', 'stroke-width': 0.6}, lattice);
        palette.forEach((colour, index) => {
            const marker = element('marker', {id: `arrow-${index}`, viewBox: '0 0 10 10', refX: 9, refY: 5,
                                              markerWidth: 7, markerHeight: 7, orient: 'auto-start-reverse'}, defs);
            element('path', {d: 'M0,0 L10,5 L0,10 z', fill: colour}, marker);
        });
    }

    // A block with its label wrapped and sized as the command's picture draws
    // it; a container's label stands in a header at its top-left corner.
    #blockGroup(block, label, container) {
        const group = element('g', {class: container ? 'block container' : 'block', 'data-block': block.id,
                                    transform: `translate(${block.x} ${block.y})`}, this.#layers.blocks);
        const w = block.width, h = block.height;
        if (block.shape === 'ellipse') {
            element('ellipse', {cx: w / 2, cy: h / 2, rx: w / 2, ry: h / 2}, group);
        } else if (block.shape === 'diamond') {
            element('polygon', {points: `${w / 2},0 ${w},${h / 2} ${w / 2},${h} 0,${h / 2}`}, group);
        } else {
            element('rect', {x: 0, y: 0, width: w, height: h, rx: 2}, group);
        }
        if (container) {
            element('text', {x: 4, y: 8, 'text-anchor': 'start', 'dominant-baseline': 'central'},
                    group).textContent = block.label ?? block.id;
        } else {
            label.lines.forEach((line, index) => {
                element('text', {x: block.width / 2, y: label.baselines[index] - block.y, 'text-anchor': 'middle',
                                 'font-size': label.fontSize}, group).textContent = line;
            });
        }
        element('title', {}, group).textContent = block.id;
        group.addEventListener('pointerdown', (event) => this.#startDrag(event, block, group));
        return group;
    }

    #drawStream(id) {
        const group = this.#streams.get(id);
        const result = this.#drawing.stream(id);
        const colour = group.getAttribute('data-colour');
        group.replaceChildren();
        if (!result.routed) {
            const [from, to] = result.ends;
            const ends = [[from[0], from[1] ?? to[1]], [to[0], to[1] ?? from[1]]];
            element('title', {}, group).textContent = `${id}: ${reasons[result.reason] ?? result.reason}`;
            element('polyline', {class: 'stream-hit', points: pointsAttribute(ends)}, group);
            element('polyline', {class: 'stream failed', points: pointsAttribute(ends)}, group);
            return;
        }
        element('title', {}, group).textContent = `${id}: ${result.length} cells, ${result.bends} bends`;
        element('polyline', {class: 'stream-hit', points: pointsAttribute(result.points)}, group);
        element('polyline', {class: 'stream', stroke: colour, points: pointsAttribute(result.points),
                             'marker-end': `url(#arrow-${palette.indexOf(colour)})`}, group);
        const [x, y] = result.points[0];
        element('circle', {cx: x + 0.5, cy: y + 0.5, r: 2.5, fill: colour}, group);
        const tag = tagText(this.#file.streams.find((stream) => stream.id === id).tag);
        if (tag && result.tag) {
            const text = element('text', {class: 'tag', x: result.tag[0], y: result.tag[1], fill: colour,
                                          'font-size': tag.size}, group);
            text.textContent = tag.text;
        }
    }

    // The cell under a pointer event, in grid coordinates.
    #cellAt(event) {
        const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(this.#svg.getScreenCTM().inverse());
        return [Math.floor(point.x), Math.floor(point.y)];
    }

    #startDrag(event, block, group) {
        if (event.button !== 0) return;
        event.preventDefault();
        group.setPointerCapture(event.pointerId);
        group.classList.add('dragging');
        const [x, y] = this.#cellAt(event);
        const drag = {block, grab: [x - block.x, y - block.y], wanted: null, frame: 0};
        this.#drag = drag;
        const move = (moveEvent) => {
            const [cx, cy] = this.#cellAt(moveEvent);
            const {width, height} = this.#file.grid;
            drag.wanted = [Math.min(Math.max(cx - drag.grab[0], 0), width - block.width),
                           Math.min(Math.max(cy - drag.grab[1], 0), height - block.height)];
            // One move per frame, to the pointer's latest place.
            drag.frame ||= requestAnimationFrame(() => {
                drag.frame = 0;
                const [nx, ny] = drag.wanted;
                if (this.#drag === drag && (nx !== block.x || ny !== block.y)) this.#onMove(block.id, nx, ny);
            });
        };
        const end = () => {
            group.classList.remove('dragging');
            this.#onDragEnd(block.id);
            group.removeEventListener('pointermove', move);
            group.removeEventListener('pointerup', end);
            group.removeEventListener('pointercancel', end);
        };
        group.addEventListener('pointermove', move);
        group.addEventListener('pointerup', end);
        group.addEventListener('pointercancel', end);
    }
}
