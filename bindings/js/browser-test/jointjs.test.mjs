// The JointJS example in headless Chromium: the paper draws exactly the
// diagram's routes, none through a node; a mouse drag of a node re-routes
// its links and the ones they disturb, and the drawing stays the diagram's;
// a drag step draws each link it re-routes once; nothing is logged as an
// error. Takes a screenshot, written to
// $GRIDROUTE_SCREENSHOT_DIR (default: the system's temporary folder).
import assert from 'node:assert/strict';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {examplesSession, watchedPage} from './examples.mjs';

const session = examplesSession();

// Per link: the polyline the paper draws, the diagram's route, and the
// nodes the drawn polyline passes through.
const drawnLinks = (page) => page.evaluate(async () => {
    const {nodesCrossed} = await import('../scene.mjs');
    const {graph, paper, routing} = window.gridrouteExample;
    const diagram = routing.diagram;
    // A route may end up to two cells inside its own node: a moved block keeps its size in cells.
    const margin = 2 * diagram.scale;
    const nodes = graph.getElements().map((element) => ({id: element.id, ...element.getBBox()}));
    const out = {};
    for (const link of graph.getLinks()) {
        const view = paper.findViewByModel(link);
        const drawn = [view.sourcePoint, ...view.route, view.targetPoint].map(({x, y}) => [x, y]);
        const stream = diagram.stream(link.id);
        out[link.id] = {drawn, routed: stream.routed, points: stream.points,
                        crossed: nodesCrossed(drawn, nodes, {source: link.source().id, target: link.target().id, margin})};
    }
    return out;
});

test('dragging a node in the JointJS example re-routes every link it disturbs', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.goto(`${session.origin()}/jointjs/index.html`);
    await page.waitForSelector('body[data-loaded]');
    assert.match(await page.textContent('#status'), /^300 of 300 links routed/);

    const before = await drawnLinks(page);
    for (const [id, link] of Object.entries(before)) {
        assert.deepEqual(link.drawn, link.points, id);
        assert.deepEqual(link.crossed, [], id);
    }

    // A node near the top left with links, dragged down and right in ten steps.
    const target = await page.evaluate(() => {
        const {graph, paper} = window.gridrouteExample;
        const node = graph.getElements().find((element) => graph.getConnectedLinks(element).length >= 3);
        const {x, y, width, height} = node.getBBox();
        const at = paper.localToClientPoint(x + width / 2, y + height / 2);
        return {id: node.id, x: at.x, y: at.y, links: graph.getConnectedLinks(node).map((link) => link.id)};
    });
    await page.mouse.move(target.x, target.y);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) {
        await page.mouse.move(target.x + step * 4, target.y + step * 3);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    }
    await page.mouse.up();
    const afterDrag = await drawnLinks(page);
    const moved = Object.keys(afterDrag).filter((id) => JSON.stringify(afterDrag[id].drawn) !== JSON.stringify(before[id].drawn));
    for (const id of target.links) assert.ok(moved.includes(id), id);
    for (const [id, link] of Object.entries(afterDrag)) {
        assert.equal(link.routed, true, id);
        assert.deepEqual(link.drawn, link.points, id);
        assert.deepEqual(link.crossed, [], id);
    }
    await page.screenshot({path: join(process.env.GRIDROUTE_SCREENSHOT_DIR ?? tmpdir(), 'gridroute-jointjs.png')});
    assert.deepEqual(problems, []);
    await page.close();
});

test('a drag step in the JointJS example draws each link it re-routes once, and no other', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.goto(`${session.origin()}/jointjs/index.html`);
    await page.waitForSelector('body[data-loaded]');
    const steps = await page.evaluate(() => {
        const {graph, paper, routing} = window.gridrouteExample;
        const node = graph.getElements().find((element) => graph.getConnectedLinks(element).length >= 3);
        const router = paper.options.defaultRouter;
        let drawn = [];
        paper.options.defaultRouter = (vertices, args, linkView) => {
            drawn.push(linkView.model.id);
            return router(vertices, args, linkView);
        };
        const out = [];
        for (let step = 0; step < 5; step++) {
            drawn = [];
            node.translate(6, 4);
            routing.flush();
            out.push({drawn: [...drawn].sort(), changed: [...routing.lastReport.changed].sort()});
        }
        return out;
    });
    for (const [step, {drawn, changed}] of steps.entries()) {
        assert.ok(changed.length >= 3, `step ${step}`);
        assert.deepEqual(drawn, changed, `step ${step}`);
    }
    for (const [id, link] of Object.entries(await drawnLinks(page))) assert.deepEqual(link.drawn, link.points, id);
    assert.deepEqual(problems, []);
    await page.close();
});
