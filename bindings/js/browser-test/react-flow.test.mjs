// The React Flow example in headless Chromium: every edge is drawn along
// its route, none through a node; a mouse drag of a node re-routes its
// edges, and the drawing stays the routes'; nothing is logged as an error.
// Takes a screenshot, written to $GRIDROUTE_SCREENSHOT_DIR (default: the
// system's temporary folder).
import assert from 'node:assert/strict';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {examplesSession, watchedPage} from './examples.mjs';

const session = examplesSession();

// Per edge: the path drawn, the path of its route, and the nodes the route
// passes through. A route may end up to two cells (4 px) inside its own
// node: a moved block keeps its size in cells.
const drawnEdges = (page) => page.evaluate(async () => {
    const {nodesCrossed} = await import('../scene.mjs');
    const {routePath} = window.gridrouteAdapter;
    const {nodes, edges} = window.gridrouteExample;
    const boxes = nodes.map((node) => ({id: node.id, ...node.position, width: node.width, height: node.height}));
    const out = {};
    for (const edge of edges) {
        const stream = edge.data.gridroute;
        const drawn = document.querySelector(`[data-edge="${CSS.escape(edge.id)}"] path.react-flow__edge-path`)?.getAttribute('d');
        out[edge.id] = {drawn, expected: stream?.routed ? routePath(stream.points) : null,
                        crossed: stream ? nodesCrossed(stream.points, boxes, {source: edge.source, target: edge.target, margin: 4}) : null};
    }
    return out;
});

test('dragging a node in the React Flow example re-routes its edges', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.goto(`${session.origin()}/react-flow/index.html?nodes=60&links=90`);
    await page.waitForSelector('body[data-loaded]');
    assert.match(await page.textContent('#status'), /^90 of 90 edges routed/);
    const before = await drawnEdges(page);
    for (const [id, edge] of Object.entries(before)) {
        assert.equal(edge.drawn, edge.expected, id);
        assert.deepEqual(edge.crossed, [], id);
    }

    const target = await page.evaluate(() => {
        const {nodes, edges} = window.gridrouteExample;
        const node = nodes.find((each) => edges.filter((edge) => edge.source === each.id || edge.target === each.id).length >= 3);
        const box = document.querySelector(`.react-flow__node[data-id="${node.id}"]`).getBoundingClientRect();
        return {id: node.id, x: box.x + box.width / 2, y: box.y + box.height / 2,
                edges: edges.filter((edge) => edge.source === node.id || edge.target === node.id).map((edge) => edge.id)};
    });
    await page.mouse.move(target.x, target.y);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) {
        await page.mouse.move(target.x + step * 4, target.y + step * 3);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    }
    await page.mouse.up();
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    const afterDrag = await drawnEdges(page);
    for (const id of target.edges) assert.notEqual(afterDrag[id].drawn, before[id].drawn, id);
    for (const [id, edge] of Object.entries(afterDrag)) {
        assert.equal(edge.drawn, edge.expected, id);
        assert.deepEqual(edge.crossed, [], id);
    }
    await page.screenshot({path: join(process.env.GRIDROUTE_SCREENSHOT_DIR ?? tmpdir(), 'gridroute-react-flow.png')});
    assert.deepEqual(problems, []);
    await page.close();
});

// With a group node around a quarter of the scene, its nodes its children:
// every edge is drawn along the route of the diagram built from nothing with
// the children nested in the group, before and after a drag of a child.
const nestedEdges = (page) => page.evaluate(() => {
    const {routePath} = window.gridrouteAdapter;
    const {nodes, edges, router, settings} = window.gridrouteExample;
    const byId = new Map(nodes.map((node) => [node.id, node]));
    const fresh = router.createDiagram({width: settings.width, height: settings.height, scale: settings.scale});
    for (const node of nodes) {
        const parent = byId.get(node.parentId);
        fresh.addBlock({id: node.id, x: node.position.x + (parent?.position.x ?? 0), y: node.position.y + (parent?.position.y ?? 0),
                        width: node.measured?.width ?? node.width, height: node.measured?.height ?? node.height,
                        parent: node.parentId});
    }
    for (const {id, source, target} of edges) fresh.addStream({id, from: {block: source}, to: {block: target}});
    fresh.update();
    const out = {children: nodes.filter((node) => node.parentId).map((node) => node.id), edges: {}};
    for (const {id} of edges) {
        const stream = fresh.stream(id);
        out.edges[id] = {drawn: document.querySelector(`[data-edge="${CSS.escape(id)}"] path.react-flow__edge-path`)?.getAttribute('d'),
                         expected: stream.routed ? routePath(stream.points) : null};
    }
    fresh.dispose();
    return out;
});

test('in a group node, edges are drawn along the routes of the nested diagram, through a drag of a child', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.goto(`${session.origin()}/react-flow/index.html?nodes=40&links=60&group`);
    await page.waitForSelector('body[data-loaded]');
    assert.match(await page.textContent('#status'), /^60 of 60 edges routed/);
    const before = await nestedEdges(page);
    assert.ok(before.children.length >= 5, before.children.join());
    for (const [id, edge] of Object.entries(before.edges)) assert.equal(edge.drawn, edge.expected, `before: ${id}`);

    const target = await page.evaluate((children) => {
        const {edges} = window.gridrouteExample;
        const id = children.find((each) => edges.filter((edge) => edge.source === each || edge.target === each).length >= 2);
        const box = document.querySelector(`.react-flow__node[data-id="${id}"]`).getBoundingClientRect();
        return {id, x: box.x + box.width / 2, y: box.y + box.height / 2};
    }, before.children);
    await page.mouse.move(target.x, target.y);
    await page.mouse.down();
    // Even moves, so that the moved child's box covers as many cells as the diagram built anew gives it.
    for (let step = 1; step <= 8; step++) {
        await page.mouse.move(target.x + step * 2, target.y + step * 2);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    }
    await page.mouse.up();
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    const after = await nestedEdges(page);
    assert.ok(Object.entries(after.edges).some(([id, edge]) => edge.drawn !== before.edges[id].drawn), 'the drag re-routed');
    for (const [id, edge] of Object.entries(after.edges)) assert.equal(edge.drawn, edge.expected, id);
    assert.deepEqual(problems, []);
    await page.close();
});
