// The bpmn-js example in headless Chromium: the flows of the opened process
// diagram are laid out along the diagram's routes, exactly as the
// package's own diagram of the same shapes routes them (events as ellipses,
// gateways as diamonds), none through a shape, each meeting an event's
// circle and a gateway's diamond on its outline; a mouse drag of a task
// re-lays its flows, the export's DI holds the new waypoints, and one undo
// takes the move and its layout back. Nothing is logged as an error. Takes a screenshot, written to
// $GRIDROUTE_SCREENSHOT_DIR (default: the system's temporary folder).
import assert from 'node:assert/strict';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {examplesSession, watchedPage} from './examples.mjs';

const session = examplesSession();

// Per flow: its waypoints, the route of a diagram built from nothing of the
// canvas's shapes, the shapes its waypoints pass through (a route may end
// up to two cells inside its own shape: a moved block keeps its size in
// cells; an end on an event or a gateway counts from where its segment
// leaves the box), and for each end on an event or a gateway how far it lies
// off the outline: (|dx| / rx)^p + (|dy| / ry)^p - 1 from the box's centre,
// p = 2 for the ellipse and 1 for the diamond.
const laidOut = (page) => page.evaluate(async () => {
    const {nodesCrossed} = await import('../scene.mjs');
    const {modeler, router, scene, layout} = window.gridrouteExample;
    const registry = modeler.get('elementRegistry');
    const shapes = registry.filter((element) => element.type !== 'label' && !element.waypoints && element.parent &&
                                                element.type !== 'bpmn:Process');
    const flows = registry.filter((element) => element.type === 'bpmn:SequenceFlow');
    const shapeOf = ({type}) => (type.endsWith('Event') ? 'ellipse' : type.endsWith('Gateway') ? 'diamond' : 'rectangle');
    const fresh = router.createDiagram({width: scene.width, height: scene.height, scale: layout.diagram.scale});
    for (const shape of shapes) {
        const {id, x, y, width, height} = shape;
        fresh.addBlock({id, x, y, width, height, shape: shapeOf(shape)});
    }
    const offOutline = (element, [px, py]) => {
        const power = {ellipse: 2, diamond: 1}[shapeOf(element)];
        if (power === undefined) return null;
        const [rx, ry] = [element.width / 2, element.height / 2];
        return Math.abs((px - element.x - rx) / rx) ** power + Math.abs((py - element.y - ry) / ry) ** power - 1;
    };
    // An end on the outline of a round shape moved along its segment to the box's side.
    const toBox = (element, [px, py], [qx, qy]) => {
        if (shapeOf(element) === 'rectangle') return [px, py];
        if (px === qx) return [px, qy > py ? element.y + element.height : element.y];
        return [qx > px ? element.x + element.width : element.x, py];
    };
    for (const {id, source, target} of flows) fresh.addStream({id, from: {block: source.id}, to: {block: target.id}});
    fresh.update();
    const out = {};
    for (const flow of flows) {
        const waypoints = flow.waypoints.map(({x, y}) => [x, y]);
        out[flow.id] = {waypoints, fresh: fresh.stream(flow.id).points,
                        crossed: nodesCrossed([toBox(flow.source, waypoints[0], waypoints[1]), ...waypoints.slice(1, -1),
                                               toBox(flow.target, waypoints.at(-1), waypoints.at(-2))],
                                              shapes, {source: flow.source.id, target: flow.target.id, margin: 2}),
                        offOutline: [offOutline(flow.source, waypoints[0]), offOutline(flow.target, waypoints.at(-1))]};
    }
    fresh.dispose();
    return out;
});

function assertLaidOut(flows) {
    for (const [id, flow] of Object.entries(flows)) {
        assert.deepEqual(flow.waypoints, flow.fresh, id);
        assert.deepEqual(flow.crossed, [], id);
    }
}

test('moving a task in the bpmn-js example re-lays its flows, and undo takes it back', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.goto(`${session.origin()}/bpmn-js/index.html?nodes=40&links=60`);
    await page.waitForSelector('body[data-loaded]');
    assert.match(await page.textContent('#status'), /^60 of 60 flows laid out/);
    const before = await laidOut(page);
    assertLaidOut(before);
    // The scene's events and gateways are met on their outlines.
    const rounded = Object.values(before).flatMap((flow) => flow.offOutline).filter((off) => off !== null);
    assert.ok(rounded.length > 20, `${rounded.length} ends on events and gateways`);
    for (const off of rounded) assert.ok(Math.abs(off) < 0.02, `${off} off the outline`);

    const target = await page.evaluate(() => {
        const registry = window.gridrouteExample.modeler.get('elementRegistry');
        const task = registry.filter((element) => element.type === 'bpmn:Task')
            .find((element) => element.incoming.length + element.outgoing.length >= 3 && element.x < 900 && element.y < 500);
        const box = registry.getGraphics(task).getBoundingClientRect();
        return {id: task.id, x: box.x + box.width / 2, y: box.y + 10,
                flows: [...task.incoming, ...task.outgoing].map((flow) => flow.id)};
    });
    await page.mouse.move(target.x, target.y);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) {
        await page.mouse.move(target.x + step * 6, target.y + step * 4);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    }
    await page.mouse.up();
    const afterMove = await laidOut(page);
    assertLaidOut(afterMove);
    for (const id of target.flows) assert.notDeepEqual(afterMove[id].waypoints, before[id].waypoints, id);

    // The export's DI holds the waypoints drawn.
    const exported = await page.evaluate(async (id) => (await window.gridrouteExample.modeler.saveXML()).xml, target.flows[0]);
    const edge = new RegExp(`<bpmndi:BPMNEdge id="${target.flows[0]}_di"[^>]*>([\\s\\S]*?)</bpmndi:BPMNEdge>`).exec(exported)[1];
    const points = [...edge.matchAll(/<di:waypoint x="([-\d.]+)" y="([-\d.]+)"/g)].map((m) => [Number(m[1]), Number(m[2])]);
    assert.deepEqual(points, afterMove[target.flows[0]].waypoints);
    await page.screenshot({path: join(process.env.GRIDROUTE_SCREENSHOT_DIR ?? tmpdir(), 'gridroute-bpmn-js.png')});

    await page.evaluate(() => window.gridrouteExample.modeler.get('commandStack').undo());
    const undone = await laidOut(page);
    for (const id of Object.keys(before)) assert.deepEqual(undone[id].waypoints, before[id].waypoints, id);
    assert.deepEqual(problems, []);
    await page.close();
});
