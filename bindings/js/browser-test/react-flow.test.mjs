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
