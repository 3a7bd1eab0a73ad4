// The diagram API in Node: a diagram built call by call routes as the same
// drawing file does, answers in the host's units as the routes file writes
// them, and carries the options, the progress callback and the measures.
import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {createRouter} from 'gridroute';

let router;
before(async () => {
    router = await createRouter();
});

// A screen drawing in pixels, 2 of them to a cell, with a wall between the
// two blocks, a floating end, a free end at a point off the cells' corners
// and a fixed line.
const screen = {
    scale: 2,
    grid: {width: 800, height: 600},
    blocks: [
        {id: 'A', x: 80, y: 240, width: 120, height: 80},
        {id: 'B', x: 520, y: 240, width: 120, height: 80},
        {id: 'W', x: 340, y: 150, width: 40, height: 300},
    ],
    existing_streams: [{id: 'Bus', points: [[20, 560], [780, 560]]}],
    streams: [
        {id: 'S', from: {block: 'A'}, to: {block: 'B', side: 'left'}, tag: 'feed'},
        {id: 'T', from: {block: 'A', side: 'bottom', offset: 'auto'}, to: {x: 700.5, y: 'free'}},
        {id: 'U', from: {x: 30.5, y: 41}, to: {block: 'B', side: 'top'}},
    ],
};

function built(file = screen) {
    const diagram = router.createDiagram({width: file.grid.width, height: file.grid.height, scale: file.scale});
    for (const block of file.blocks) diagram.addBlock(block);
    for (const line of file.existing_streams) diagram.addFixedLine(line.id, line.points);
    for (const stream of file.streams) diagram.addStream(stream);
    return diagram;
}

const portOf = (port) => port && {side: port.side, offset: port.offset, x: port.x, y: port.y};

test('a diagram built call by call answers as the routes file of the same drawing', () => {
    const diagram = built();
    const report = diagram.update();
    assert.deepEqual(report.changed, ['S', 'T', 'U']);
    assert.equal(diagram.scale, 2);

    const file = router.loadDrawing(screen);
    file.update();
    const routes = JSON.parse(file.routesJSON());
    for (const expected of routes.streams) {
        const stream = diagram.stream(expected.id);
        assert.equal(stream.routed, true, expected.id);
        assert.deepEqual(stream.points, expected.points, expected.id);
        assert.deepEqual(stream.tag, expected.tag && {x: expected.tag.x, y: expected.tag.y}, expected.id);
        // The routes file names a port only where the router chose it.
        if (expected.from_port) assert.deepEqual(portOf(stream.fromPort), expected.from_port, expected.id);
        if (expected.to_port) assert.deepEqual(portOf(stream.toPort), expected.to_port, expected.id);
    }
    // A named port is given too; a point end has none.
    assert.deepEqual(diagram.stream('S').toPort.side, 'left');
    assert.equal(diagram.stream('U').fromPort, null);
    assert.deepEqual(diagram.stream('U').points[0], [30.5, 41]);
    assert.equal(diagram.stream('nope'), null);

    const summary = routes.summary;
    const measures = diagram.measures();
    assert.deepEqual([measures.routed, measures.crossings, measures.sharedCells, measures.bends],
                     [summary.routed, summary.crossings, summary.shared_cells, summary.total_bends]);
    diagram.dispose();
    file.dispose();
});

test('in Node, a router in a Web Worker is refused', async () => {
    await assert.rejects(createRouter({worker: true}), /browsers only/);
});

test('edits route incrementally, and a bad edit changes nothing', () => {
    const diagram = built();
    diagram.update();
    const before = diagram.stream('S').points;
    diagram.moveBlock('B', 520, 100);
    assert.deepEqual(diagram.update().changed.includes('S'), true);
    assert.notDeepEqual(diagram.stream('S').points, before);
    diagram.moveBlock('B', 520, 240);
    diagram.update();
    assert.deepEqual(diagram.stream('S').points, before);

    assert.throws(() => diagram.moveBlock('B', 790, 240), /^Error: .*grid/);
    assert.throws(() => diagram.addStream({id: 'S', from: {block: 'A'}, to: {block: 'B'}}), /S/);
    assert.deepEqual(diagram.update().changed, []);

    diagram.removeBlock('B');
    assert.deepEqual(diagram.update().removed.sort(), ['S', 'U']);
    diagram.dispose();
    assert.throws(() => diagram.update(), /disposed/);
    assert.throws(() => diagram.stream('T'), /disposed/);
});

test('shapes: added and set, the routes meet the outline as the drawing file of the same shapes routes', () => {
    const shaped = (shapes) => ({...screen, blocks: screen.blocks.map((b) => shapes[b.id] ? {...b, shape: shapes[b.id]} : b)});
    const routesOf = (file) => {
        const drawing = router.loadDrawing(file);
        drawing.update();
        const routes = JSON.parse(drawing.routesJSON());
        drawing.dispose();
        return Object.fromEntries(routes.streams.map((s) => [s.id, s.points]));
    };
    // The routes file writes 15 significant digits.
    const pointsOf = (diagram) => Object.fromEntries(screen.streams.map((s) => [s.id, diagram.stream(s.id).points
        .map((point) => point.map((v) => Number(v.toPrecision(15))))]));

    const diagram = built(shaped({A: 'ellipse', B: 'diamond'}));
    diagram.update();
    const round = routesOf(shaped({A: 'ellipse', B: 'diamond'}));
    assert.deepEqual(pointsOf(diagram), round);
    assert.notDeepEqual(round, routesOf(screen));  // the ends moved onto the outlines

    diagram.setShape('A', 'rectangle');
    diagram.setShape('B', 'ellipse');
    // Their ends move on the outlines: each stream on A or B is changed, with no search.
    const reshaped = diagram.update();
    assert.deepEqual([reshaped.changed.sort(), reshaped.searches], [['S', 'T', 'U'], 0]);
    assert.deepEqual(pointsOf(diagram), routesOf(shaped({B: 'ellipse'})));
    assert.deepEqual(JSON.parse(diagram.drawingJSON()).blocks.map((b) => b.shape), [undefined, 'ellipse', undefined]);

    assert.throws(() => diagram.setShape('B', 'circle'), /^Error: shape: "circle" is not one of rectangle, ellipse, diamond/);
    assert.throws(() => diagram.setShape('Q', 'ellipse'), /^Error: id: unknown block "Q"/);
    assert.throws(() => diagram.addBlock({id: 'C', x: 10, y: 10, width: 20, height: 20, shape: 'oval'}), /oval/);
    assert.deepEqual(diagram.update().changed, []);
    diagram.dispose();
});

test('options: improve turns on all four, unknown ones are refused', () => {
    const diagram = built();
    diagram.update();
    const plain = diagram.measures();
    diagram.setOptions({improve: true});
    assert.deepEqual(diagram.options(), {routeEveryStream: true, improveDrawing: true, removeJogs: true, clearTags: true});
    diagram.update();
    const improved = diagram.measures();
    assert.equal(improved.routed, 3);
    assert.ok(improved.tagsCrossed <= plain.tagsCrossed);
    diagram.setOptions({removeJogs: false});
    assert.equal(diagram.options().removeJogs, false);
    assert.throws(() => diagram.setOptions({improv: true}), /unknown option improv/);
    assert.throws(() => diagram.setOptions({improve: 1}), TypeError);
    assert.equal(diagram.options().improveDrawing, true);
    // Back to the plain rule, the routes are those of the plain rule.
    diagram.setOptions({improve: false});
    diagram.update();
    const fresh = built();
    fresh.update();
    for (const id of ['S', 'T', 'U']) assert.deepEqual(diagram.stream(id), fresh.stream(id));
    diagram.dispose();
    fresh.dispose();
});

test('update reports progress stream by stream; an error in the callback comes out after the update', () => {
    const diagram = built();
    const calls = [];
    diagram.update({progress: (done, total) => calls.push([done, total])});
    assert.deepEqual(calls, [[1, 3], [2, 3], [3, 3]]);

    diagram.moveBlock('A', 80, 200);
    assert.throws(() => diagram.update({progress: () => { throw new Error('host failure'); }}), /host failure/);
    // The update was made all the same.
    assert.deepEqual(diagram.update().changed, []);
    assert.equal(diagram.stream('S').routed, true);
    assert.throws(() => diagram.update({progress: 5}), TypeError);
    diagram.dispose();
});
