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

// Two pools, the first with two lanes and an expanded subprocess, message
// flows between them: each block as its shape and the container the
// router nests it in (lanes reach across their pool, its header too).
const pools = {
    blocks: [
        {id: 'A', type: 'participant', x: 100, y: 80, width: 900, height: 400},
        {id: 'L1', type: 'lane', x: 130, y: 80, width: 870, height: 200, parent: 'A', box: [100, 80, 900, 200]},
        {id: 'L2', type: 'lane', x: 130, y: 280, width: 870, height: 200, parent: 'A', box: [100, 280, 900, 200]},
        {id: 't1', type: 'task', x: 200, y: 140, width: 100, height: 80, parent: 'L1'},
        {id: 'S', type: 'subProcess', x: 550, y: 100, width: 300, height: 160, parent: 'L1'},
        {id: 'e1', type: 'startEvent', x: 580, y: 162, width: 36, height: 36, parent: 'S'},
        {id: 't3', type: 'task', x: 680, y: 140, width: 100, height: 80, parent: 'S'},
        {id: 't2', type: 'task', x: 400, y: 340, width: 100, height: 80, parent: 'L2'},
        {id: 't4', type: 'task', x: 800, y: 340, width: 100, height: 80, parent: 'L2'},
        {id: 'B', type: 'participant', x: 100, y: 560, width: 900, height: 200},
        {id: 'u1', type: 'task', x: 300, y: 620, width: 100, height: 80, parent: 'B'},
        {id: 'u2', type: 'task', x: 700, y: 620, width: 100, height: 80, parent: 'B'},
    ],
    flows: [['f1', 't1', 't2'], ['f2', 't2', 'S'], ['f3', 'e1', 't3'], ['f4', 'S', 't4'], ['f5', 'u1', 'u2'],
            ['m1', 't2', 'u1', 'message'], ['m2', 'u2', 't1', 'message']],
};

function poolsXml({blocks, flows}) {
    const inPool = (pool) => blocks.filter((b) => !['participant', 'lane'].includes(b.type) &&
                                                 [b.parent, blocks.find((p) => p.id === b.parent)?.parent].includes(pool));
    const node = (b) => (b.type === 'subProcess'
        ? `<bpmn:subProcess id="${b.id}">${blocks.filter((c) => c.parent === b.id).map(node).join('')}` +
          `${flows.filter(([, s]) => blocks.find((c) => c.id === s).parent === b.id).map(sequence).join('')}</bpmn:subProcess>`
        : `<bpmn:${b.type} id="${b.id}"/>`);
    const sequence = ([id, source, target]) => `<bpmn:sequenceFlow id="${id}" sourceRef="${source}" targetRef="${target}"/>`;
    const top = (pool) => inPool(pool).filter((b) => blocks.find((p) => p.id === b.parent).type !== 'subProcess');
    const lanes = blocks.filter((b) => b.type === 'lane');
    const process = (pool) => `<bpmn:process id="P_${pool}">` +
        (lanes.some((l) => l.parent === pool)
            ? `<bpmn:laneSet id="LS_${pool}">${lanes.filter((l) => l.parent === pool).map((l) => `<bpmn:lane id="${l.id}">` +
              blocks.filter((b) => b.parent === l.id).map((b) => `<bpmn:flowNodeRef>${b.id}</bpmn:flowNodeRef>`).join('') +
              '</bpmn:lane>').join('')}</bpmn:laneSet>` : '') +
        top(pool).map(node).join('') +
        flows.filter(([, s, , kind]) => !kind && top(pool).some((b) => b.id === s)).map(sequence).join('') + '</bpmn:process>';
    const shape = (b) => `<bpmndi:BPMNShape id="${b.id}_di" bpmnElement="${b.id}"${b.type === 'participant' || b.type === 'lane' ? ' isHorizontal="true"' : ''}` +
        `${b.type === 'subProcess' ? ' isExpanded="true"' : ''}><dc:Bounds x="${b.x}" y="${b.y}" width="${b.width}" height="${b.height}"/></bpmndi:BPMNShape>`;
    const centre = (id) => {
        const b = blocks.find((each) => each.id === id);
        return `<di:waypoint x="${b.x + b.width / 2}" y="${b.y + b.height / 2}"/>`;
    };
    return `<?xml version="1.0" encoding="UTF-8"?>
<bpmn:definitions xmlns:bpmn="http://www.omg.org/spec/BPMN/20100524/MODEL" xmlns:bpmndi="http://www.omg.org/spec/BPMN/20100524/DI"
  xmlns:dc="http://www.omg.org/spec/DD/20100524/DC" xmlns:di="http://www.omg.org/spec/DD/20100524/DI" id="pools" targetNamespace="http://bpmn.io/schema/bpmn">
  <bpmn:collaboration id="C">
    <bpmn:participant id="A" processRef="P_A"/><bpmn:participant id="B" processRef="P_B"/>
    ${flows.filter(([, , , kind]) => kind).map(([id, s, t]) => `<bpmn:messageFlow id="${id}" sourceRef="${s}" targetRef="${t}"/>`).join('')}
  </bpmn:collaboration>
  ${process('A')}${process('B')}
  <bpmndi:BPMNDiagram id="D"><bpmndi:BPMNPlane id="plane" bpmnElement="C">
    ${blocks.map(shape).join('\n    ')}
    ${flows.map(([id, s, t]) => `<bpmndi:BPMNEdge id="${id}_di" bpmnElement="${id}">${centre(s)}${centre(t)}</bpmndi:BPMNEdge>`).join('\n    ')}
  </bpmndi:BPMNPlane></bpmndi:BPMNDiagram>
</bpmn:definitions>`;
}

test('pools, lanes and subprocesses contain their flow nodes: the flows are laid out as the diagram nested alike', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.goto(`${session.origin()}/bpmn-js/index.html?nodes=4&links=2`);
    await page.waitForSelector('body[data-loaded]');
    const laidOutPools = (scene) => page.evaluate(async ({blocks, flows, xml}) => {
        const {modeler, router, layout} = window.gridrouteExample;
        if (xml) await modeler.importXML(xml);
        const registry = modeler.get('elementRegistry');
        const fresh = router.createDiagram({width: 4000, height: 3000, scale: layout.diagram.scale});
        for (const {id, type, parent, box} of blocks) {
            const {x, y, width, height} = registry.get(id);
            const [bx, by, bw, bh] = box ?? [x, y, width, height];
            fresh.addBlock({id, x: bx, y: by, width: bw, height: bh, parent,
                            shape: type.endsWith('Event') ? 'ellipse' : 'rectangle'});
        }
        for (const [id, source, target] of flows) fresh.addStream({id, from: {block: source}, to: {block: target}});
        fresh.update();
        const out = {nesting: JSON.parse(layout.diagram.drawingJSON()).blocks.map(({id, parent}) => [id, parent ?? null]),
                     flows: {}};
        for (const [id] of flows) {
            out.flows[id] = {waypoints: registry.get(id).waypoints.map(({x, y}) => [x, y]), fresh: fresh.stream(id).points,
                             routed: fresh.stream(id).routed};
        }
        fresh.dispose();
        return out;
    }, scene);
    const check = (what, {nesting, flows}) => {
        assert.deepEqual(Object.fromEntries(nesting), Object.fromEntries(pools.blocks.map(({id, parent}) => [id, parent ?? null])), what);
        for (const [id, flow] of Object.entries(flows)) {
            assert.ok(flow.routed, `${what}: ${id}`);
            assert.deepEqual(flow.waypoints, flow.fresh, `${what}: ${id}`);
        }
    };
    check('opened', await laidOutPools({...pools, xml: poolsXml(pools)}));
    // A task moved inside its lane, then the whole pool B moved down with its tasks.
    await page.evaluate(() => {
        const {modeler} = window.gridrouteExample;
        const registry = modeler.get('elementRegistry');
        modeler.get('modeling').moveElements([registry.get('t2')], {x: -120, y: 20});
        modeler.get('modeling').moveElements([registry.get('B')], {x: 0, y: 60});
    });
    check('moved', await laidOutPools(pools));
    assert.deepEqual(problems, []);
    await page.close();
});

// A collapsed subprocess C whose inside, a plane of its own, has a task
// where the main plane's flow a -> C runs: each plane is laid out with its
// own shapes only, the inside once it is opened.
const planesXml = `<?xml version="1.0" encoding="UTF-8"?>
<bpmn:definitions xmlns:bpmn="http://www.omg.org/spec/BPMN/20100524/MODEL" xmlns:bpmndi="http://www.omg.org/spec/BPMN/20100524/DI"
  xmlns:dc="http://www.omg.org/spec/DD/20100524/DC" xmlns:di="http://www.omg.org/spec/DD/20100524/DI" id="planes" targetNamespace="http://bpmn.io/schema/bpmn">
  <bpmn:process id="P">
    <bpmn:task id="a"/><bpmn:task id="b"/>
    <bpmn:subProcess id="C"><bpmn:task id="i1"/><bpmn:task id="i2"/><bpmn:sequenceFlow id="fi" sourceRef="i1" targetRef="i2"/></bpmn:subProcess>
    <bpmn:sequenceFlow id="f1" sourceRef="a" targetRef="C"/><bpmn:sequenceFlow id="f2" sourceRef="C" targetRef="b"/>
  </bpmn:process>
  <bpmndi:BPMNDiagram id="D1"><bpmndi:BPMNPlane id="plane1" bpmnElement="P">
    <bpmndi:BPMNShape id="a_di" bpmnElement="a"><dc:Bounds x="100" y="100" width="100" height="80"/></bpmndi:BPMNShape>
    <bpmndi:BPMNShape id="C_di" bpmnElement="C" isExpanded="false"><dc:Bounds x="500" y="100" width="100" height="80"/></bpmndi:BPMNShape>
    <bpmndi:BPMNShape id="b_di" bpmnElement="b"><dc:Bounds x="500" y="400" width="100" height="80"/></bpmndi:BPMNShape>
    <bpmndi:BPMNEdge id="f1_di" bpmnElement="f1"><di:waypoint x="200" y="140"/><di:waypoint x="500" y="140"/></bpmndi:BPMNEdge>
    <bpmndi:BPMNEdge id="f2_di" bpmnElement="f2"><di:waypoint x="550" y="180"/><di:waypoint x="550" y="400"/></bpmndi:BPMNEdge>
  </bpmndi:BPMNPlane></bpmndi:BPMNDiagram>
  <bpmndi:BPMNDiagram id="D2"><bpmndi:BPMNPlane id="plane2" bpmnElement="C">
    <bpmndi:BPMNShape id="i1_di" bpmnElement="i1"><dc:Bounds x="300" y="60" width="100" height="160"/></bpmndi:BPMNShape>
    <bpmndi:BPMNShape id="i2_di" bpmnElement="i2"><dc:Bounds x="300" y="400" width="100" height="80"/></bpmndi:BPMNShape>
    <bpmndi:BPMNEdge id="fi_di" bpmnElement="fi"><di:waypoint x="350" y="220"/><di:waypoint x="350" y="400"/></bpmndi:BPMNEdge>
  </bpmndi:BPMNPlane></bpmndi:BPMNDiagram>
</bpmn:definitions>`;

test('each plane is laid out with its own shapes: a collapsed subprocess\'s inside once it is opened', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.goto(`${session.origin()}/bpmn-js/index.html?nodes=4&links=2`);
    await page.waitForSelector('body[data-loaded]');
    // The blocks the layout holds, and per flow its waypoints and the route of the plane's shapes alone.
    const plane = (shapes, flows) => page.evaluate(({shapes, flows}) => {
        const {modeler, router, layout} = window.gridrouteExample;
        const registry = modeler.get('elementRegistry');
        const fresh = router.createDiagram({width: 4000, height: 3000, scale: layout.diagram.scale});
        for (const id of shapes) {
            const {x, y, width, height} = registry.get(id);
            fresh.addBlock({id, x, y, width, height});
        }
        for (const [id, source, target] of flows) fresh.addStream({id, from: {block: source}, to: {block: target}});
        fresh.update();
        const out = {blocks: JSON.parse(layout.diagram.drawingJSON()).blocks.map((block) => block.id), flows: {}};
        for (const [id] of flows) {
            out.flows[id] = {waypoints: registry.get(id).waypoints.map(({x, y}) => [x, y]), fresh: fresh.stream(id).points};
        }
        fresh.dispose();
        return out;
    }, {shapes, flows});
    await page.evaluate((xml) => window.gridrouteExample.modeler.importXML(xml), planesXml);
    const main = await plane(['a', 'b', 'C'], [['f1', 'a', 'C'], ['f2', 'C', 'b']]);
    assert.deepEqual(main.blocks.sort(), ['C', 'a', 'b']);
    for (const [id, flow] of Object.entries(main.flows)) assert.deepEqual(flow.waypoints, flow.fresh, id);
    assert.equal(main.flows.f1.waypoints.length, 2, 'a -> C runs straight: the inside of C is not in its way');

    await page.evaluate(() => {
        const {modeler} = window.gridrouteExample;
        const registry = modeler.get('elementRegistry');
        modeler.get('canvas').setRootElement(registry.get('C_plane'));
        modeler.get('modeling').moveElements([registry.get('i2')], {x: 200, y: 0});
    });
    const inside = await plane(['i1', 'i2'], [['fi', 'i1', 'i2']]);
    assert.deepEqual(inside.blocks.sort(), ['i1', 'i2']);
    assert.deepEqual(inside.flows.fi.waypoints, inside.flows.fi.fresh);
    assert.deepEqual(problems, []);
    await page.close();
});
