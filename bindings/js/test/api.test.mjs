// The package's API in Node, around the tank-and-pump drawing of the format's
// documentation, whose routes are known.
import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {createRouter} from 'gridroute';

import {guarded} from '../lib/router.mjs';

const tankAndPump = {
    title: 'Tank and pump',
    grid: {width: 400, height: 300},
    blocks: [
        {id: 'T1', label: 'Feed tank', x: 40, y: 120, width: 60, height: 40},
        {id: 'P1', label: 'Pump', x: 260, y: 120, width: 60, height: 40},
        {id: 'W', x: 170, y: 80, width: 20, height: 120},
    ],
    existing_streams: [{id: 'Drain', points: [[30, 260], [370, 260]]}],
    streams: [
        {id: 'S1', from: {block: 'T1', side: 'right'}, to: {block: 'P1', side: 'left'}, tag: 'Feed'},
        {id: 'S2', from: {block: 'P1', side: 'right'}, to: {x: 380, y: 'free'},
         tag: {text: 'Product', size: 8}},
    ],
};

const aroundTheWall = [[99, 140], [150, 140], [150, 210], [240, 210], [240, 140], [260, 140]];
const straight = [[99, 140], [260, 140]];

let router;
before(async () => {
    router = await createRouter();
});

function routed(drawing = tankAndPump) {
    const loaded = router.loadDrawing(drawing);
    loaded.update();
    return loaded;
}

// The call throws an Error of one line that matches `message`.
function assertOneLineError(call, message) {
    assert.throws(call, (error) => {
        assert.ok(error instanceof Error);
        assert.match(error.message, message);
        assert.doesNotMatch(error.message, /\n/);
        return true;
    });
}

// The routes file with its one varying number, the routing time, blanked.
const routesOf = (drawing) =>
    drawing.routesJSON().replace(/"routing_seconds": [0-9.e+-]+/, '"routing_seconds": _');

test('the first update routes every stream; the next routes nothing without edits', () => {
    const drawing = router.loadDrawing(JSON.stringify(tankAndPump));
    assert.deepEqual(drawing.stream('S1'), {
        routed: false, reason: 'pending', points: [], tag: null, length: 0, bends: 0,
        ends: [[99, 140], [260, 140]],
    });
    const first = drawing.update();
    assert.deepEqual([first.changed, first.removed, first.searches], [['S1', 'S2'], [], 2]);
    assert.ok(first.ms >= 0);
    assert.deepEqual(drawing.stream('S1'), {
        routed: true, reason: null, points: aroundTheWall, tag: [160, 202], length: 301, bends: 4,
        ends: [[99, 140], [260, 140]],
    });
    assert.deepEqual(drawing.stream('S2'), {
        routed: true, reason: null, points: [[319, 140], [380, 140]], tag: [307, 130], length: 61,
        bends: 0, ends: [[319, 140], [380, null]],
    });
    assert.equal(drawing.stream('Drain'), null);
    assert.equal(drawing.stream('T1'), null);
    const again = drawing.update();
    assert.deepEqual([again.changed, again.removed, again.searches], [[], [], 0]);
    drawing.dispose();
});

test('the routes file and the picture are the command\'s', () => {
    const drawing = routed(tankAndPump);
    const routes = JSON.parse(drawing.routesJSON());
    assert.deepEqual(routes.streams[0],
                     {id: 'S1', routed: true, points: aroundTheWall, tag: {text: 'Feed', x: 160, y: 202}});
    assert.deepEqual({...routes.summary, routing_seconds: 0},
                     {streams: 2, routed: 2, failed: 0,
                      failures: {refused: 0, no_way_out: 0, no_route: 0, gave_up: 0},
                      total_length: 362, total_bends: 4, crossings: 0, shared_cells: 0,
                      cells_near_blocks: 0, routes_through_blocks: 0, cells_in_blocks: 0, detour: 140, long_detours: 0, tags: 2, tags_crossed: 0,
                      tags_on_block: 2, tags_on_tag: 0, container_reentries: 0, containers_crossed: 0,
                      routing_seconds: 0});
    assert.deepEqual(routes.moved, []);
    const svg = drawing.toSVG();
    assert.match(svg, /^<\?xml [^\n]*\n<svg /);
    assert.match(svg, /<title>Tank and pump<\/title>/);
    assert.deepEqual(JSON.parse(drawing.drawingJSON()), tankAndPump);
    drawing.dispose();
});

test('every kind of edit changes the streams it reaches, as routing the edited drawing anew would', () => {
    const cases = [
        [{op: 'move_block', id: 'W', x: 10, y: 170}, ['S1'], [], (d) => d.stream('S1').points, straight],
        [{op: 'resize_block', id: 'W', width: 20, height: 10}, ['S1'], [], (d) => d.stream('S1').points,
         straight],
        [{op: 'add_block', id: 'V', label: 'Valve', x: 340, y: 120, width: 10, height: 40}, ['S2'], [],
         (d) => d.stream('S2').points, [[319, 140], [330, 140], [330, 170], [380, 170]]],
        [{op: 'remove_block', id: 'P1'}, [], ['S1', 'S2'], (d) => d.stream('S1'), null],
        [{op: 'add_stream', id: 'S3', from: {block: 'T1', side: 'bottom'}, to: {x: 380, y: 280}, tag: 'Waste'},
         ['S3'], [], (d) => d.stream('S3').points, [[70, 159], [70, 280], [380, 280]]],
        [{op: 'remove_stream', id: 'S2'}, [], ['S2'], (d) => d.stream('S2'), null],
        [{op: 'set_ends', id: 'S2', from: {block: 'P1', side: 'top'}, to: {x: 380, y: 20}}, ['S2'], [],
         (d) => d.stream('S2').points, [[290, 120], [290, 20], [380, 20]]],
        [{op: 'add_existing', id: 'Vent', points: [[140, 210], [250, 210]]}, ['S1'], [],
         (d) => d.stream('S1').points[2], [150, 60]],
        [{op: 'remove_existing', id: 'Drain'}, [], [], (d) => JSON.parse(d.drawingJSON()).existing_streams, []],
    ];
    for (const [edit, changed, removed, read, expected] of cases) {
        const drawing = routed();
        drawing.applyEdit(edit);
        const report = drawing.update();
        assert.deepEqual([report.changed, report.removed], [changed, removed], edit.op);
        assert.deepEqual(read(drawing), expected, edit.op);
        const anew = routed(drawing.drawingJSON());
        assert.equal(routesOf(drawing), routesOf(anew), edit.op);
        drawing.dispose();
        anew.dispose();
    }
});

test('the edit methods make the same edits as their lines', () => {
    const cases = [
        [(d) => d.moveBlock('W', 10, 170), {op: 'move_block', id: 'W', x: 10, y: 170}],
        [(d) => d.resizeBlock('P1', 50, 30), {op: 'resize_block', id: 'P1', width: 50, height: 30}],
        [(d) => d.addBlock({id: 'V', x: 340, y: 120, width: 10, height: 40}),
         {op: 'add_block', id: 'V', x: 340, y: 120, width: 10, height: 40}],
        [(d) => d.removeBlock('T1'), {op: 'remove_block', id: 'T1'}],
        [(d) => d.addStream({id: 'S3', from: {x: 20, y: 20}, to: {block: 'W', side: 'top'}}),
         {op: 'add_stream', id: 'S3', from: {x: 20, y: 20}, to: {block: 'W', side: 'top'}}],
        [(d) => d.removeStream('S1'), {op: 'remove_stream', id: 'S1'}],
        [(d) => d.setEnds('S1', {x: 20, y: 20}, {x: 380, y: 280}),
         {op: 'set_ends', id: 'S1', from: {x: 20, y: 20}, to: {x: 380, y: 280}}],
        [(d) => d.addExisting('Vent', [[140, 210], [250, 210]]),
         {op: 'add_existing', id: 'Vent', points: [[140, 210], [250, 210]]}],
        [(d) => d.removeExisting('Drain'), {op: 'remove_existing', id: 'Drain'}],
    ];
    for (const [method, line] of cases) {
        const byMethod = routed();
        const byLine = routed();
        method(byMethod);
        byLine.applyEdit(JSON.stringify(line));
        assert.deepEqual(byMethod.update().changed, byLine.update().changed, line.op);
        assert.equal(byMethod.drawingJSON(), byLine.drawingJSON(), line.op);
        assert.equal(routesOf(byMethod), routesOf(byLine), line.op);
        byMethod.dispose();
        byLine.dispose();
    }
});

test('a bad edit throws its one-line message and changes nothing', () => {
    const cases = [
        ['{"op": "move_block",', /^not valid JSON at line 1, column \d+: /],
        [[1], /^expected an object, got an array$/],
        [{op: 'jump', id: 'W'}, /^op: "jump" is not one of move_block, resize_block, add_block, set_shape, remove_block, /],
        [{op: 5, id: 'W', x: 1, y: 2}, /^op: expected a string/],
        [{op: 'move_block', id: 5, x: 1, y: 2}, /^id: expected a string/],
        [{op: 'move_block', id: 'W', x: 1.5, y: 2}, /expected an integer/],
        [{op: 'move_block', id: 'W', x: 2 ** 40, y: 2}, /x: must be from -2147483648 to 2147483647/],
        // Deep nesting is refused before any of it is copied or written.
        [`{"op": "move_block", "id": "W", "x": ${'['.repeat(100000)}${']'.repeat(100000)}, "y": 1}`,
         /^x(\[0\])+…(\[0\])+: nested more than 64 arrays and objects deep$/],
        // A repeated key is refused, not read as its last value.
        ['{"op": "move_block", "id": "W", "x": 3, "x": 4, "y": 1}', /^duplicate field "x"$/],
        ['{"op": "move_block", "op": "remove_block", "id": "W"}', /^duplicate field "op"$/],
        [{op: 'move_block', id: 'W', x: 1}, /^y: missing$/],
        [{op: 'move_block', id: 'W', x: 1, y: 2, z: 3}, /"z"/],
        [{op: 'move_block', id: '', x: 1, y: 2}, /^id: must not be empty$/],
        [{op: 'move_block', id: 'Q', x: 1, y: 2}, /^id: unknown block "Q"$/],
        [{op: 'move_block', id: 'W', x: 390, y: 80}, /^x: 390 puts the block outside the grid/],
        [{op: 'move_block', id: 'W', x: -1, y: 80}, /lies outside the grid/],
        [{op: 'move_block', id: 'W', x: 'a', y: 80}, /expected an integer/],
        [{op: 'add_block', id: 'T1', x: 0, y: 0, width: 5, height: 5}, /duplicate block id "T1"/],
        [{op: 'add_stream', id: 'Drain', from: {x: 1, y: 1}, to: {x: 2, y: 2}}, /duplicate stream id "Drain"/],
        [{op: 'add_stream', id: 'S3', from: {x: 1, y: 'free'}, to: {x: 2, y: 'free'}}, /both ends are free/],
        [{op: 'set_ends', id: 'S1', from: {block: 'nope', side: 'left'}, to: {x: 1, y: 1}}, /unknown block "nope"/],
        [{op: 'set_ends', id: 'S1', from: {block: 'W', side: 'middle'}, to: {x: 1, y: 1}},
         /"middle" is not one of left, right, top, bottom/],
        [{op: 'resize_block', id: 'W', width: 0, height: 10}, /must be at least 1/],
        [{op: 'remove_stream', id: 'Drain'}, /^id: unknown stream "Drain"$/],
        [{op: 'remove_existing', id: 'S1'}, /^id: unknown existing stream "S1"$/],
        [{op: 'add_existing', id: 'Slant', points: [[1, 1], [5, 5]]}, /neither horizontal nor vertical/],
    ];
    const drawing = routed();
    const before = [drawing.drawingJSON(), routesOf(drawing)];
    for (const [edit, message] of cases) assertOneLineError(() => drawing.applyEdit(edit), message);
    assert.deepEqual(drawing.update().changed, []);
    assert.deepEqual([drawing.drawingJSON(), routesOf(drawing)], before);
    assert.throws(() => drawing.applyEdit(7), TypeError);
    // Brackets inside a string are text, not nesting.
    drawing.applyEdit(`{"op": "add_block", "id": "${'['.repeat(100)}", "x": 1, "y": 1, "width": 5, "height": 5}`);
    drawing.dispose();
});

test('a bad drawing throws the command\'s one-line message', () => {
    const cases = [
        ['{', /^not valid JSON at line 1, column 2: /],
        ['{"grid": 3}', /^grid: expected an object, got 3$/],
        [{...tankAndPump, streams: [{...tankAndPump.streams[0], from: {block: 'T-102', side: 'left'}}]},
         /^streams\[0\]\.from\.block: unknown block "T-102"$/],
        [{...tankAndPump, colour: 'red'}, /colour/],
        // What JSON cannot hold is named, not written as null.
        [{...tankAndPump, grid: {width: NaN, height: 300}}, /^grid\.width: expected a number, got NaN/],
        [{...tankAndPump, existing_streams: [{id: 'E', points: [[1, 1], [1, -Infinity]]}]},
         /^existing_streams\[0\]\.points\[1\]\[1\]: expected a number, got -Infinity/],
        // A lone surrogate becomes U+FFFD; it once took the backslash after it.
        ['{"grid": {"width": 40, "height": 40}, "title": "\uD800\\"}', /missing closing quote/],
    ];
    for (const [input, message] of cases) assertOneLineError(() => router.loadDrawing(input), message);
    assert.throws(() => router.loadDrawing(42), TypeError);
    assert.throws(() => router.loadDrawing(null), TypeError);
});

test('a lone surrogate is read as U+FFFD, in a text and in an object', () => {
    for (const input of ['{"grid": {"width": 40, "height": 40}, "title": "a\uDC00b\uD800"}',
                         {grid: {width: 40, height: 40}, title: 'a\uDC00b\uD800'}]) {
        const drawing = router.loadDrawing(input);
        assert.equal(JSON.parse(drawing.drawingJSON()).title, 'a\uFFFDb\uFFFD');
        drawing.dispose();
    }
    const drawing = routed();
    assertOneLineError(() => drawing.moveBlock('T1', Infinity, 0), /^x: expected a number, got Infinity/);
    drawing.dispose();
});

test('a stream without a route says why and keeps its ends', () => {
    // The goal lies deep inside a large block: the search gives up.
    const drawing = routed({
        grid: {width: 2000, height: 2000},
        blocks: [{id: 'Big', x: 500, y: 500, width: 1000, height: 1000}],
        streams: [{id: 'into', from: {x: 20, y: 20}, to: {x: 1000, y: 1000}, tag: 'T'}],
    });
    assert.deepEqual(drawing.stream('into'), {
        routed: false, reason: 'gave_up', points: [], tag: null, length: 0, bends: 0,
        ends: [[20, 20], [1000, 1000]],
    });
    assert.match(drawing.routesJSON(), /{"id": "into", "routed": false, "points": \[\], "tag": null}/);
    drawing.dispose();
});

test('warnings name the blocks and streams they concern', () => {
    const drawing = routed({
        ...tankAndPump,
        blocks: [...tankAndPump.blocks, {id: 'V', x: 50, y: 130, width: 10, height: 10}],
        streams: [...tankAndPump.streams, {id: 'S4', from: {block: 'T1', side: 'right'}, to: {x: 200, y: 20}}],
    });
    assert.deepEqual(drawing.warnings(), [
        {kind: 'blocks-overlap', message: 'blocks "T1" and "V" overlap', blocks: ['T1', 'V'], streams: []},
        {kind: 'shared-port', message: 'streams "S1" and "S4" share the port at (99, 140)', blocks: [],
         streams: ['S1', 'S4']},
    ]);
    assert.ok(drawing.stream('S4').routed);
    drawing.dispose();
});

test('blocks nest through "parent": a pool is free ground to its own streams', () => {
    const pool = {
        grid: {width: 300, height: 200},
        blocks: [
            {id: 'POOL', label: 'Pool', x: 20, y: 20, width: 200, height: 150},
            {id: 'T1', x: 40, y: 80, width: 20, height: 20, parent: 'POOL'},
            {id: 'T2', x: 160, y: 80, width: 20, height: 20, parent: 'POOL'},
            {id: 'OUT', x: 250, y: 80, width: 30, height: 20},
        ],
        streams: [
            {id: 'in', from: {block: 'T1', side: 'right'}, to: {block: 'T2', side: 'left'}},
            {id: 'across', from: {block: 'OUT', side: 'left'}, to: {block: 'T2', side: 'right'}},
        ],
    };
    const drawing = routed(pool);
    assert.deepEqual(drawing.stream('in').points, [[59, 90], [160, 90]]);
    assert.deepEqual(drawing.stream('across').points, [[250, 90], [179, 90]]);
    assert.match(drawing.drawingJSON(), /"parent": "POOL"/);
    drawing.addBlock({id: 'T3', x: 100, y: 120, width: 20, height: 20, parent: 'POOL'});
    assertOneLineError(() => drawing.addBlock({id: 'T4', x: 250, y: 20, width: 20, height: 20, parent: 'POOL'}),
                       /parent: block "T4" does not lie inside block "POOL"/);
    drawing.moveBlock('T3', 100, 175);
    drawing.update();
    assert.deepEqual(drawing.warnings(), [
        {kind: 'child-outside-parent', message: 'block "T3" reaches outside its parent "POOL"',
         blocks: ['T3', 'POOL'], streams: []},
    ]);
    // Taken out of the pool, T3 is no child left outside; OUT fits no pool.
    drawing.setParent('T3', null);
    assert.deepEqual(drawing.warnings(), []);
    assertOneLineError(() => drawing.setParent('OUT', 'POOL'), /parent: block "OUT" does not lie inside block "POOL"/);
    drawing.dispose();
    assertOneLineError(() => router.loadDrawing({...pool, blocks: [...pool.blocks,
                                                 {id: 'X', x: 0, y: 0, width: 5, height: 5, parent: 'NONE'}]}),
                       /blocks\[4\]\.parent: unknown block "NONE"/);
});

test('a disposed drawing refuses every call', () => {
    const drawing = routed();
    drawing.dispose();
    drawing.dispose();
    for (const call of [() => drawing.update(), () => drawing.stream('S1'), () => drawing.routesJSON(),
                        () => drawing.toSVG(), () => drawing.warnings(), () => drawing.drawingJSON(),
                        () => drawing.moveBlock('W', 0, 0)]) {
        assert.throws(call, /disposed/);
    }
});

test('each router has its own module', async () => {
    const other = await createRouter();
    assert.equal(other.version, router.version);
    assert.match(router.version, /^\d+\.\d+\.\d+$/);
    const mine = routed();
    const theirs = other.loadDrawing(tankAndPump);
    theirs.update();
    assert.equal(routesOf(mine), routesOf(theirs));
});

test('running out of memory in the module is one Error; any other failure passes as it is', () => {
    const outOfMemory = [new WebAssembly.RuntimeError('Aborted(OOM). Build with -s ASSERTIONS=1 for more info.')];
    if (typeof WebAssembly.Exception === 'function') {
        outOfMemory.push(new WebAssembly.Exception(new WebAssembly.Tag({parameters: []}), []));
    }
    for (const failure of outOfMemory) {
        assert.throws(() => guarded(() => { throw failure; }), {message: 'the router ran out of memory'});
    }
    for (const failure of [new WebAssembly.RuntimeError('unreachable'), new TypeError('not a drawing')]) {
        assert.throws(() => guarded(() => { throw failure; }), (error) => error === failure);
    }
    assert.equal(guarded(() => 7), 7);
});
