// The React Flow adapter's routing in Node, without React rendering (not
// shipped with the package): FlowRouting turns the flow's nodes and edges
// into the diagram's edits and routes exactly as the package's own diagram
// of the same scene, after the first routing and after a drag, with the
// shapes the host gives; handles keep their sides, edges wait for their
// nodes' sizes.
import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {createRouter} from 'gridroute';
import {FlowRouting, routePath} from 'gridroute/react-flow';

import {randomSource} from '../crosscheck/random-drawing.mjs';
import {scene} from '../../../web/examples/scene.mjs';

let router;
before(async () => {
    router = await createRouter();
});

const small = scene({nodes: 30, links: 45, width: 1200, height: 900, seed: 3});
const flowNodes = (nodes) => nodes.map(({id, x, y, width, height}) => ({id, position: {x, y}, measured: {width, height}, data: {}}));
const flowEdges = (links) => links.map(({id, source, target}) => ({id, source, target}));

function direct({width, height, nodes, links}) {
    const diagram = router.createDiagram({width, height, scale: 2});
    for (const node of nodes) diagram.addBlock(node);
    for (const {id, source, target} of links) diagram.addStream({id, from: {block: source}, to: {block: target}});
    diagram.update();
    return diagram;
}

test('the flow routes as the diagram of the same scene, and a drag as routing the moved scene', () => {
    const routing = new FlowRouting(router, {width: small.width, height: small.height, scale: 2});
    let nodes = flowNodes(small.nodes);
    const edges = flowEdges(small.links);
    let routes = routing.sync(nodes, edges);
    const fresh = direct(small);
    for (const {id} of small.links) assert.deepEqual(routes.get(id), fresh.stream(id), id);
    fresh.dispose();

    const moved = structuredClone(small);
    for (let step = 1; step <= 3; step++) {
        nodes = nodes.map((node) => (node.id === 'n8' ? {...node, position: {x: node.position.x + 12, y: node.position.y + 8}} : node));
        routes = routing.sync(nodes, edges);
    }
    Object.assign(moved.nodes[8], nodes[8].position);
    const again = direct(moved);
    for (const {id} of small.links) assert.deepEqual(routes.get(id), again.stream(id), id);
    again.dispose();
    // No edit, no change.
    assert.equal(routing.sync(nodes, edges), routes);
    assert.deepEqual(routing.lastReport.changed, []);
    routing.dispose();
});

test('shapeOf: nodes drawn as ellipses and diamonds route as the diagram of those shapes, and follow a change', () => {
    const shapes = ['rectangle', 'ellipse', 'diamond'];
    const shaped = structuredClone(small);
    shaped.nodes.forEach((node, i) => { node.shape = shapes[i % 3]; });
    const errors = [];
    const routing = new FlowRouting(router, {width: small.width, height: small.height, scale: 2,
                                             shapeOf: (node) => node.data.shape, onError: (e) => errors.push(e.message)});
    let nodes = shaped.nodes.map(({id, x, y, width, height, shape}) =>
        ({id, position: {x, y}, measured: {width, height}, data: {shape: shape === 'rectangle' ? undefined : shape}}));
    const edges = flowEdges(small.links);
    let routes = routing.sync(nodes, edges);
    const fresh = direct(shaped);
    for (const {id} of small.links) assert.deepEqual(routes.get(id), fresh.stream(id), id);
    assert.notDeepEqual(JSON.parse(fresh.routesJSON()), JSON.parse(direct(small).routesJSON()));
    fresh.dispose();

    // n1 becomes a diamond, n2 a rectangle; a shape no router knows is refused and changes nothing.
    const reshape = (changes) => nodes.map((node) => (node.id in changes ? {...node, data: {shape: changes[node.id]}} : node));
    nodes = reshape({n1: 'diamond', n2: undefined});
    routes = routing.sync(nodes, edges);
    Object.assign(shaped.nodes[1], {shape: 'diamond'});
    Object.assign(shaped.nodes[2], {shape: 'rectangle'});
    const again = direct(shaped);
    for (const {id} of small.links) assert.deepEqual(routes.get(id), again.stream(id), id);
    again.dispose();
    assert.deepEqual(errors, []);
    routes = routing.sync(reshape({n1: 'star'}), edges);
    assert.deepEqual(errors, ['shape: "star" is not one of rectangle, ellipse, diamond']);
    assert.deepEqual(routing.lastReport.changed, []);
    routing.dispose();
});

test('handles keep their sides; edges wait for sized nodes; removed nodes take their edges', () => {
    const routing = new FlowRouting(router, {width: 400, height: 300});
    const nodes = [{id: 'a', position: {x: 20, y: 20}, measured: {width: 60, height: 40}},
                   {id: 'b', position: {x: 250, y: 200}, measured: {width: 60, height: 40}},
                   {id: 'c', position: {x: 250, y: 20}}];
    const edges = [{id: 'ab', source: 'a', sourceHandle: 'out', target: 'b', targetHandle: 'in'},
                   {id: 'ac', source: 'a', target: 'c'}];
    const handles = {a: {source: [{id: 'out', position: 'bottom'}]}, b: {target: [{id: 'in', position: 'top'}]}};
    const internals = (id) => ({internals: {handleBounds: handles[id]}});
    let routes = routing.sync(nodes, edges, internals);
    assert.equal(routes.get('ab').fromPort.side, 'bottom');
    assert.equal(routes.get('ab').toPort.side, 'top');
    assert.equal(routes.get('ac'), undefined);

    nodes[2] = {...nodes[2], measured: {width: 40, height: 40}};
    routes = routing.sync(nodes, edges, internals);
    assert.equal(routes.get('ac').routed, true);

    routes = routing.sync(nodes.slice(0, 2), edges, internals);
    assert.equal(routes.get('ac'), undefined);
    assert.deepEqual(routing.lastReport.removed, ['ac']);
    assert.equal(routing.diagram.measures().streams, 1);
    routing.dispose();
});

test('corners are rounded by at most half the shorter segment', () => {
    assert.equal(routePath([[0, 0], [10, 0], [10, 10]]), 'M 0 0 L 10 0 L 10 10');
    assert.equal(routePath([[0, 0], [10, 0], [10, 10]], 4), 'M 0 0 L 6 0 Q 10 0 10 4 L 10 10');
    assert.equal(routePath([[0, 0], [4, 0], [4, 10]], 4), 'M 0 0 L 2 0 Q 4 0 4 2 L 4 10');
});

// The diagram of absolute boxes, each nested in its `parent`, routed from nothing.
function nestedDiagram(width, height, blocks, links) {
    const diagram = router.createDiagram({width, height, scale: 2});
    const added = new Set();
    const add = (block) => {
        if (added.has(block.id)) return;
        if (block.parent) add(blocks.find((each) => each.id === block.parent));
        diagram.addBlock(block);
        added.add(block.id);
    };
    blocks.forEach(add);
    for (const {id, source, target} of links) diagram.addStream({id, from: {block: source}, to: {block: target}});
    diagram.update();
    return diagram;
}

test('a group node contains its children: routes as the diagram nested the same way, through re-parenting too', () => {
    const errors = [];
    const routing = new FlowRouting(router, {width: 1000, height: 600, scale: 2, onError: (e) => errors.push(e.message)});
    const box = (id, x, y, width, height, parentId) => ({id, position: {x, y}, measured: {width, height}, parentId});
    const edges = [{id: 'ab', source: 'a', target: 'b'}, {id: 'ac', source: 'a', target: 'c'},
                   {id: 'cd', source: 'c', target: 'd'}, {id: 'ba', source: 'b', target: 'a'},
                   {id: 'ed', source: 'e', target: 'd'}, {id: 'ce', source: 'c', target: 'e'}];
    // Each step: the flow's nodes (children placed relative to their parents), and the
    // diagram that routes alike: absolute boxes and the parents that hold them. React
    // Flow lets a child lie outside its parent (e, at first): its block is then nested
    // in the next container out that holds it, and in its own parent once it fits.
    const pool = box('P', 20, 20, 960, 560);
    const group = box('G', 180, 80, 500, 300, 'P');
    const steps = [
        ['a and b in the group, the group in the pool, e outside its group',
         [pool, group, box('a', 40, 60, 80, 40, 'G'), box('b', 300, 200, 80, 40, 'G'), box('c', 820, 120, 80, 40, 'P'),
          box('d', 60, 480, 80, 40), box('e', -150, 350, 60, 40, 'G')],
         {P: [20, 20, 960, 560], G: [200, 100, 500, 300, 'P'], a: [240, 160, 80, 40, 'G'], b: [500, 300, 80, 40, 'G'],
          c: [840, 140, 80, 40, 'P'], d: [60, 480, 80, 40], e: [50, 450, 60, 40, 'P']}],
        ['b taken out of the group into the pool, e dragged into its group',
         [pool, group, box('a', 40, 60, 80, 40, 'G'), box('b', 700, 420, 80, 40, 'P'), box('c', 820, 120, 80, 40, 'P'),
          box('d', 60, 480, 80, 40), box('e', 60, 200, 60, 40, 'G')],
         {P: [20, 20, 960, 560], G: [200, 100, 500, 300, 'P'], a: [240, 160, 80, 40, 'G'], b: [720, 440, 80, 40, 'P'],
          c: [840, 140, 80, 40, 'P'], d: [60, 480, 80, 40], e: [260, 300, 60, 40, 'G']}],
        ['the pool removed: its children nested in none',
         [box('G', 200, 100, 500, 300), box('a', 40, 60, 80, 40, 'G'), box('b', 720, 440, 80, 40),
          box('c', 840, 140, 80, 40), box('d', 60, 480, 80, 40), box('e', 60, 200, 60, 40, 'G')],
         {G: [200, 100, 500, 300], a: [240, 160, 80, 40, 'G'], b: [720, 440, 80, 40], c: [840, 140, 80, 40],
          d: [60, 480, 80, 40], e: [260, 300, 60, 40, 'G']}],
    ];
    for (const [what, nodes, expected] of steps) {
        const routes = routing.sync(nodes, edges);
        const blocks = Object.entries(expected).map(([id, [x, y, width, height, parent]]) => ({id, x, y, width, height, parent}));
        const fresh = nestedDiagram(1000, 600, blocks, edges);
        for (const {id} of edges) assert.deepEqual(routes.get(id), fresh.stream(id), `${what}: ${id}`);
        const parents = (diagram) => Object.fromEntries(JSON.parse(diagram.drawingJSON()).blocks.map((b) => [b.id, b.parent]));
        assert.deepEqual(parents(routing.diagram), parents(fresh), what);
        fresh.dispose();
    }
    assert.deepEqual(errors, []);
    routing.dispose();
});

// Random drags of nodes and of their group nodes and moves from group to
// group, each child inside its parent: after every sync the routes are those
// of the diagram nested as the flow is, built from nothing.
test('random drags and re-parentings route as the diagram of the flow built from nothing', () => {
    for (const seed of [1, 2, 3]) {
        const random = randomSource(seed);
        const even = (low, high) => 2 * random.int(low / 2, high / 2);  // whole cells at scale 2
        const groups = [{id: 'G1', position: {x: 20, y: 20}}, {id: 'G2', position: {x: 600, y: 40}}]
            .map((group) => ({...group, measured: {width: 500, height: 400}}));
        const inside = () => ({x: even(4, 436), y: even(4, 356)});
        const children = Array.from({length: 8}, (_, i) => ({id: `c${i}`, parentId: random.pick(['G1', 'G2']),
                                                             position: inside(), measured: {width: 60, height: 40}}));
        const edges = Array.from({length: 10}, (_, i) => ({id: `e${i}`, source: `c${random.int(0, 7)}`,
                                                           target: `c${random.int(0, 7)}`}))
            .filter((edge) => edge.source !== edge.target);
        const routing = new FlowRouting(router, {width: 1200, height: 600, scale: 2});
        for (let step = 0; step < 15; step++) {
            const op = random.int(0, 2);
            if (op === 0) {
                children[random.int(0, 7)].position = inside();
            } else if (op === 1) {
                const group = random.pick(groups);
                group.position = {x: group.id === 'G1' ? even(0, 60) : even(580, 640), y: even(0, 100)};
            } else {
                Object.assign(children[random.int(0, 7)], {parentId: random.pick(['G1', 'G2']), position: inside()});
            }
            // New objects for what changed, as React Flow gives them.
            const nodes = [...groups, ...children].map((node) => ({...node, position: {...node.position}}));
            const routes = routing.sync(nodes, edges);
            const at = new Map(groups.map((group) => [group.id, group.position]));
            const blocks = [...groups.map((group) => ({id: group.id, ...group.position, width: 500, height: 400})),
                            ...children.map(({id, parentId, position}) => ({id, parent: parentId, width: 60, height: 40,
                                                                          x: at.get(parentId).x + position.x,
                                                                          y: at.get(parentId).y + position.y}))];
            const fresh = nestedDiagram(1200, 600, blocks, edges);
            for (const {id} of edges) assert.deepEqual(routes.get(id), fresh.stream(id), `seed ${seed}, step ${step}: ${id}`);
            fresh.dispose();
        }
        routing.dispose();
    }
});
