// The JointJS adapter in Node, on a graph without a paper (not shipped with
// the package: it needs @joint/core and the examples' scene): its diagram
// follows the graph's events and routes exactly as the package's own
// diagram built from the same scene (the adapter adds no routing of its
// own), after the first routing and after edits, with the shapes the host
// gives.
import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {dia, shapes} from '@joint/core';
import {createRouter} from 'gridroute';
import {JointRouting} from 'gridroute/jointjs';

import {randomSource} from '../crosscheck/random-drawing.mjs';
import {scene} from '../../../web/examples/scene.mjs';

let router;
before(async () => {
    router = await createRouter();
});

const small = scene({nodes: 30, links: 45, width: 1200, height: 900, seed: 7});

function graphOf({nodes, links}) {
    const graph = new dia.Graph({}, {cellNamespace: shapes});
    graph.resetCells([
        ...nodes.map(({id, x, y, width, height, shape}) =>
            new shapes.standard.Rectangle({id, position: {x, y}, size: {width, height}, data: {shape}})),
        ...links.map(({id, source, target}) => new shapes.standard.Link({id, source: {id: source}, target: {id: target}})),
    ]);
    return graph;
}

// The package's own diagram of the scene, routed from nothing.
function direct({width, height, nodes, links}, scale) {
    const diagram = router.createDiagram({width, height, scale});
    for (const node of nodes) diagram.addBlock(node);
    for (const {id, source, target, to} of links) diagram.addStream({id, from: {block: source}, to: to ?? {block: target}});
    diagram.update();
    return diagram;
}

// The part of a paper drawing at once that the adapter uses; it holds no views.
const paperStub = () => ({options: {}, isFrozen: () => false, freeze() {}, unfreeze() {}, findViewByModel: () => null});

function assertSameRoutes(adapter, expected, ids) {
    for (const id of ids) assert.deepEqual(adapter.diagram.stream(id), expected.stream(id), id);
}

test('the adapter routes the graph as the diagram of the same scene, after edits too', () => {
    const graph = graphOf(small);
    const routing = new JointRouting(router, graph, {width: small.width, height: small.height});
    const scale = routing.diagram.scale;
    assert.ok(scale >= 1);
    const ids = small.links.map((link) => link.id);
    const fresh = direct(small, scale);
    assertSameRoutes(routing, fresh, ids);
    assert.equal(routing.diagram.measures().routed, ids.length);
    fresh.dispose();

    // A drag of n7 in steps, a resize of n3, a link re-attached to a point, one removed.
    for (let step = 1; step <= 4; step++) graph.getCell('n7').translate(10, 6);
    graph.getCell('n3').resize(60, 90);
    graph.getCell('e5').target({x: 1100, y: 880});
    graph.getCell('e9').remove();
    const moved = structuredClone(small);
    Object.assign(moved.nodes.find((node) => node.id === 'n7'), {x: graph.getCell('n7').position().x,
                                                                 y: graph.getCell('n7').position().y});
    Object.assign(moved.nodes.find((node) => node.id === 'n3'), {width: 60, height: 90});
    moved.links = moved.links.filter((link) => link.id !== 'e9');
    moved.links[5].to = {x: 1100, y: 880};
    const again = direct(moved, scale);
    assertSameRoutes(routing, again, ids.filter((id) => id !== 'e9'));
    assert.deepEqual(routing.diagram.stream('e5').points.at(-1), [1100, 880]);
    assert.equal(routing.diagram.stream('e9'), null);
    again.dispose();
    routing.dispose();
});

test('shapeOf: elements drawn as ellipses and diamonds route as the diagram of those shapes, and follow a change', () => {
    const shaped = structuredClone(small);
    shaped.nodes.forEach((node, i) => { node.shape = ['rectangle', 'ellipse', 'diamond'][i % 3]; });
    const graph = graphOf(shaped);
    const errors = [];
    const routing = new JointRouting(router, graph, {width: small.width, height: small.height,
                                                     shapeOf: (element) => element.prop('data/shape'),
                                                     onError: (error) => errors.push(error.message)});
    const scale = routing.diagram.scale;
    const ids = small.links.map((link) => link.id);
    const fresh = direct(shaped, scale);
    assertSameRoutes(routing, fresh, ids);
    fresh.dispose();

    // A shape changed on its own, with no move; then one no router knows, refused.
    graph.getCell('n1').prop('data/shape', 'rectangle');
    graph.getCell('n3').prop('data/shape', 'ellipse');
    Object.assign(shaped.nodes[1], {shape: 'rectangle'});
    Object.assign(shaped.nodes[3], {shape: 'ellipse'});
    const again = direct(shaped, scale);
    assertSameRoutes(routing, again, ids);
    again.dispose();
    assert.deepEqual(errors, []);
    graph.getCell('n3').prop('data/shape', 'star');
    assert.deepEqual(errors, ['shape: "star" is not one of rectangle, ellipse, diamond']);
    assert.equal(routing.diagram.update().changed.length, 0);
    routing.dispose();

    // With the scale chosen from the graph, a bad shape is reported as well, and the element is a rectangle.
    errors.length = 0;
    const another = new JointRouting(router, graph, {width: small.width, height: small.height,
                                                     shapeOf: (element) => element.prop('data/shape'),
                                                     onError: (error) => errors.push(error.message)});
    assert.deepEqual(errors, ['shape: "star" is not one of rectangle, ellipse, diamond']);
    assert.equal(JSON.parse(another.diagram.drawingJSON()).blocks[3].shape, undefined);
    assert.equal(JSON.parse(another.diagram.drawingJSON()).blocks[1].shape, undefined);
    assert.equal(JSON.parse(another.diagram.drawingJSON()).blocks[2].shape, 'diamond');
    another.dispose();
});

test('removing an element takes its links along; a refused edit is reported and changes nothing', () => {
    const graph = graphOf(small);
    const errors = [];
    const routing = new JointRouting(router, graph, {width: small.width, height: small.height,
                                                     onError: (error) => errors.push(error.message)});
    const victim = small.links[0].source;
    const onVictim = small.links.filter((link) => link.source === victim || link.target === victim);
    graph.getCell(victim).remove();
    for (const {id} of onVictim) assert.equal(routing.diagram.stream(id), null);
    assert.equal(routing.diagram.measures().streams, small.links.length - onVictim.length);
    assert.deepEqual(errors, []);

    const survivor = small.links.find((link) => link.source !== victim && link.target !== victim).id;
    const before = routing.diagram.stream(survivor);
    graph.getCell(small.links.find((link) => link.source !== victim && link.target !== victim).source).position(5000, 10);
    assert.equal(errors.length, 1);
    assert.match(errors[0], /grid/);
    assert.deepEqual(routing.diagram.stream(survivor), before);

    // A link added later; one whose end is a link stays out of the diagram.
    graph.addCell(new shapes.standard.Link({id: 'late', source: {id: 'n1'}, target: {id: 'n2'}}));
    assert.equal(routing.diagram.stream('late').routed, true);
    graph.addCell(new shapes.standard.Link({id: 'onLink', source: {id: 'n1'}, target: {id: 'late'}}));
    assert.equal(routing.diagram.stream('onLink'), null);
    assert.deepEqual(errors.length, 1);
    routing.dispose();
});

test('embedded elements are nested in their parents: routes as the diagram nested the same way, through embed and unembed', () => {
    const graph = new dia.Graph({}, {cellNamespace: shapes});
    const element = (id, x, y, width, height) => new shapes.standard.Rectangle({id, position: {x, y}, size: {width, height}});
    // The children come before their containers, as a graph may hold them.
    const [a, b, c, d, group, pool] = [element('a', 240, 160, 80, 40), element('b', 500, 300, 80, 40),
                                       element('c', 840, 140, 80, 40), element('d', 60, 480, 80, 40),
                                       element('G', 200, 100, 500, 300), element('P', 20, 20, 960, 560)];
    const link = (id, source, target) => new shapes.standard.Link({id, source: {id: source}, target: {id: target}});
    const links = [link('ab', 'a', 'b'), link('ac', 'a', 'c'), link('cd', 'c', 'd'), link('bd', 'b', 'd')];
    graph.resetCells([a, b, c, d, group, pool, ...links]);
    group.embed([a, b]);
    pool.embed([group, c]);
    const errors = [];
    const routing = new JointRouting(router, graph, {width: 1000, height: 600, scale: 2, onError: (e) => errors.push(e.message)});
    const streams = links.map((each) => ({id: each.id, source: each.source().id, target: each.target().id}));
    const parents = (diagram) => Object.fromEntries(JSON.parse(diagram.drawingJSON()).blocks.map((each) => [each.id, each.parent]));
    const check = (what, nesting) => {
        const blocks = graph.getElements().map((each) => ({id: each.id, ...each.getBBox().toJSON(), parent: nesting[each.id]}));
        const fresh = router.createDiagram({width: 1000, height: 600, scale: 2});
        for (const id of ['P', 'G', 'a', 'b', 'c', 'd']) fresh.addBlock(blocks.find((each) => each.id === id));
        for (const {id, source, target} of streams) fresh.addStream({id, from: {block: source}, to: {block: target}});
        fresh.update();
        assert.deepEqual(parents(routing.diagram), parents(fresh), what);
        assertSameRoutes(routing, fresh, streams.map((each) => each.id));
        fresh.dispose();
    };
    check('embedded before the adapter came', {G: 'P', a: 'G', b: 'G', c: 'P'});
    // Out of the group, moved, and into the pool; the pool dragged, its cells with it.
    group.unembed(b);
    b.position(720, 440);
    pool.embed(b);
    check('b re-embedded in the pool', {G: 'P', a: 'G', b: 'P', c: 'P'});
    pool.translate(0, 10);
    check('the pool dragged with its cells', {G: 'P', a: 'G', b: 'P', c: 'P'});
    pool.unembed([group, b, c]);
    check('all unembedded', {a: 'G'});
    assert.deepEqual(errors, []);
    routing.dispose();
});

test('a container translated with its embedded cells is routed once, when they have all moved', () => {
    const graph = new dia.Graph({}, {cellNamespace: shapes});
    const element = (id, x, y) => new shapes.standard.Rectangle({id, position: {x, y}, size: {width: 60, height: 40}});
    const pool = new shapes.standard.Rectangle({id: 'P', position: {x: 100, y: 100}, size: {width: 500, height: 300}});
    const [a, b, c, out] = [element('a', 140, 140), element('b', 400, 300), element('c', 300, 200), element('out', 800, 500)];
    const links = [['ab', 'a', 'b'], ['bc', 'b', 'c'], ['co', 'c', 'out']].map(([id, source, target]) =>
        new shapes.standard.Link({id, source: {id: source}, target: {id: target}}));
    graph.resetCells([pool, a, b, c, out, ...links]);
    pool.embed([a, b, c]);
    const routing = new JointRouting(router, graph, {width: 1000, height: 800, scale: 2});
    const diagram = routing.diagram;
    let updates = 0;
    const update = diagram.update.bind(diagram);
    diagram.update = (...args) => (updates++, update(...args));
    // A paper draws the links of each element as it moves.
    const paper = paperStub();
    graph.on('change:position', (moved) => {
        for (const link of graph.getConnectedLinks(moved)) routing.router([], {}, {model: link, paper});
    });
    pool.translate(40, 20);
    assert.equal(updates, 1);
    const fresh = router.createDiagram({width: 1000, height: 800, scale: 2});
    fresh.addBlock({id: 'P', ...pool.getBBox().toJSON()});
    for (const each of [a, b, c]) fresh.addBlock({id: each.id, ...each.getBBox().toJSON(), parent: 'P'});
    fresh.addBlock({id: 'out', ...out.getBBox().toJSON()});
    for (const link of links) fresh.addStream({id: link.id, from: {block: link.source().id}, to: {block: link.target().id}});
    fresh.update();
    assertSameRoutes(routing, fresh, links.map((link) => link.id));
    for (const link of links) {
        assert.deepEqual(routing.router([], {}, {model: link, paper}), fresh.stream(link.id).points.slice(1, -1).map(([x, y]) => ({x, y})));
    }
    fresh.dispose();
    routing.dispose();
});

// Random translations of elements and of their containers (their embedded
// cells with them), embeds and unembeds: after every one, the corners the
// paper gets for each link are the route of the diagram nested as the graph
// is, built from nothing with the links in the graph's order.
test('random drags, embeds and unembeds route as the diagram of the graph built from nothing', () => {
    for (const seed of [1, 2, 3]) {
        const random = randomSource(seed);
        const even = (low, high) => 2 * random.int(low / 2, high / 2);  // whole cells at scale 2
        const graph = new dia.Graph({}, {cellNamespace: shapes});
        const box = (id, x, y, width, height) => new shapes.standard.Rectangle({id, position: {x, y}, size: {width, height}});
        const groups = [box('G1', 20, 20, 500, 400), box('G2', 600, 40, 500, 400)];
        const children = Array.from({length: 8}, (_, i) => box(`c${i}`, 0, 0, 60, 40));
        const links = Array.from({length: 10}, (_, i) => [`e${i}`, `c${random.int(0, 7)}`, `c${random.int(0, 7)}`])
            .filter(([, source, target]) => source !== target)
            .map(([id, source, target]) => new shapes.standard.Link({id, source: {id: source}, target: {id: target}}));
        graph.resetCells([...groups, ...children, ...links]);
        // A place inside the group, or anywhere below the groups for none.
        const placeIn = (child, group) => {
            const {x, y} = group ? group.position() : {x: 0, y: 460};
            child.position(x + even(4, group ? 436 : 1100), y + even(4, group ? 356 : 90));
        };
        for (const child of children) {
            const group = random.pick(groups);
            placeIn(child, group);
            group.embed(child);
        }
        const routing = new JointRouting(router, graph, {width: 1200, height: 600, scale: 2});
        const paper = paperStub();
        for (let step = 0; step < 15; step++) {
            const child = random.pick(children);
            const op = random.int(0, 2);
            if (op === 0) {
                placeIn(child, child.getParentCell());
            } else if (op === 1) {
                const group = random.pick(groups);
                const x = group.id === 'G1' ? even(0, 60) : even(580, 640);
                group.translate(x - group.position().x, even(0, 40) - group.position().y);
            } else {
                child.getParentCell()?.unembed(child);
                const group = random.pick([...groups, null]);
                placeIn(child, group);
                group?.embed(child);
            }
            const fresh = router.createDiagram({width: 1200, height: 600, scale: 2});
            for (const each of [...groups, ...children]) {
                fresh.addBlock({id: each.id, ...each.getBBox().toJSON(), parent: each.getParentCell()?.id});
            }
            for (const link of links) fresh.addStream({id: link.id, from: {block: link.source().id}, to: {block: link.target().id}});
            fresh.update();
            for (const link of links) {
                const expected = fresh.stream(link.id);
                assert.deepEqual(routing.router([], {}, {model: link, paper}),
                                 expected.routed ? expected.points.slice(1, -1).map(([x, y]) => ({x, y})) : [],
                                 `seed ${seed}, step ${step}: ${link.id}`);
            }
            fresh.dispose();
        }
        routing.dispose();
    }
});
