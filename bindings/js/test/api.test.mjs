// The package's API in Node, around the tank-and-pump drawing of the format's
// documentation, whose routes are known.
import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {createRouter} from 'gridroute';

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

let router;
before(async () => {
    router = await createRouter();
});

test('the first update routes every stream, as the command does', () => {
    const drawing = router.loadDrawing(JSON.stringify(tankAndPump));
    const first = drawing.update();
    assert.deepEqual(first.changed, ['S1', 'S2']);
    assert.equal(first.searches, 2);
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
    const again = drawing.update();
    assert.deepEqual([again.changed, again.searches], [[], 0]);
    drawing.dispose();
});

test('the routes file and the picture are the command\'s', () => {
    const drawing = router.loadDrawing(tankAndPump);
    const routes = JSON.parse(drawing.routesJSON());
    assert.deepEqual(routes.streams[0],
                     {id: 'S1', routed: true, points: aroundTheWall, tag: {text: 'Feed', x: 160, y: 202}});
    assert.deepEqual({...routes.summary, routing_seconds: 0},
                     {streams: 2, routed: 2, failed: 0, total_length: 362, total_bends: 4, routing_seconds: 0});
    const svg = drawing.toSVG();
    assert.match(svg, /^<\?xml [^\n]*\n<svg /);
    assert.match(svg, /<title>Tank and pump<\/title>/);
    drawing.dispose();
});

test('moving a block re-routes the streams it changes, and only those', () => {
    const drawing = router.loadDrawing(tankAndPump);
    drawing.update();
    drawing.moveBlock('W', 10, 170);
    const after = drawing.update();
    assert.deepEqual(after.changed, ['S1']);
    assert.deepEqual(drawing.stream('S1').points, [[99, 140], [260, 140]]);
    drawing.dispose();
});

test('a refused move leaves the drawing as it was', () => {
    const drawing = router.loadDrawing(tankAndPump);
    drawing.update();
    assert.throws(() => drawing.moveBlock('W', 390, 80), /^Error: move_block: blocks\[2\]/);
    assert.throws(() => drawing.moveBlock('nowhere', 0, 0), /unknown block "nowhere"/);
    assert.deepEqual(drawing.update().changed, []);
    assert.deepEqual(drawing.stream('S1').points, aroundTheWall);
    drawing.dispose();
});

test('a bad drawing throws the command\'s one-line message', () => {
    const cases = [
        ['{', /^not valid JSON at line 1, column 2: /],
        ['{"grid": 3}', /^grid: expected an object, got 3$/],
        [{...tankAndPump, streams: [{...tankAndPump.streams[0], from: {block: 'T-102', side: 'left'}}]},
         /^streams\[0\]\.from\.block: unknown block "T-102"$/],
        [{...tankAndPump, colour: 'red'}, /colour/],
    ];
    for (const [input, message] of cases) {
        assert.throws(() => router.loadDrawing(input), (error) => {
            assert.ok(error instanceof Error);
            assert.match(error.message, message);
            assert.doesNotMatch(error.message, /\n/);
            return true;
        });
    }
    assert.throws(() => router.loadDrawing(42), TypeError);
    assert.throws(() => router.loadDrawing(null), TypeError);
});

test('a stream without a route says why and keeps its ends', () => {
    // The goal lies deep inside a large block: the search gives up.
    const drawing = router.loadDrawing({
        grid: {width: 2000, height: 2000},
        blocks: [{id: 'Big', x: 500, y: 500, width: 1000, height: 1000}],
        streams: [{id: 'into', from: {x: 20, y: 20}, to: {x: 1000, y: 1000}, tag: 'T'}],
    });
    const into = drawing.stream('into');
    assert.deepEqual({...into, reason: typeof into.reason}, {
        routed: false, reason: 'string', points: [], tag: null, length: 0, bends: 0,
        ends: [[20, 20], [1000, 1000]],
    });
    assert.ok(into.reason.length > 0);
    drawing.dispose();
});

test('a disposed drawing refuses every call', () => {
    const drawing = router.loadDrawing(tankAndPump);
    drawing.dispose();
    for (const call of [() => drawing.update(), () => drawing.stream('S1'), () => drawing.routesJSON(),
                        () => drawing.toSVG(), () => drawing.moveBlock('W', 0, 0)]) {
        assert.throws(call, /disposed/);
    }
});

test('each router has its own module', async () => {
    const other = await createRouter();
    assert.equal(other.version, router.version);
    assert.match(router.version, /^\d+\.\d+\.\d+$/);
});
