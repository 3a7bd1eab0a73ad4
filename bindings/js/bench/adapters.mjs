// npm run bench:adapters: the JointJS example in headless Chromium, routed
// by gridroute and by JointJS's own `manhattan`, side by side in one run on
// the generated scene (200 nodes, 300 links, 4000 x 3000 px) of three seeds:
// the first routing (building the paper), the length of routes laid on top
// of each other, bends per route, routes through nodes, and a drag step
// (a node moved 5 px right and 3 down, the router's update and the paper's
// redraw) as its median over 30 steps with the median of the updates in
// them, and a mouse drag's frame. Then the React Flow example's drag frame
// with the adapter's share of it (its sync and the router's update), the
// bpmn-js example's move of a task, and the worker example: the first
// routing with every option on and the longest task on the page's thread
// meanwhile. Build the package and the examples first. A benchmark, not a
// test: it asserts nothing about time. Beside react-flow-smart-edge too, in
// Node (below).
import {getFloatingEdgeParams, getSmartEdge, pathfindingJumpPointNoDiagonal, svgDrawStraightLinePath}
    from '@tisoap/react-flow-smart-edge';
import {createRouter} from 'gridroute';

import {routeFigures, scene} from '../../../web/examples/scene.mjs';
import {launchChromium} from '../browser-test/chromium.mjs';
import {startExamplesServer} from '../browser-test/examples.mjs';

const seeds = [1, 2, 3];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// In Node, on the same scenes: gridroute's diagram as the React Flow adapter
// drives it (scale 2), and react-flow-smart-edge's getSmartEdge as its edge
// component calls it, per edge, between the nodes' floating edge points,
// orthogonal (jump point search, straight segments). A drag step moves a
// node 5 x 3 px: gridroute's update, or smart-edge's re-routing of the
// node's own edges (React Flow renders no other edge again).
const router = await createRouter();
const sideBySide = {gridroute: [], smartEdge: []};
for (const seed of seeds) {
    const {width, height, nodes, links} = scene({seed});
    const node = nodes.find((each) => links.filter((link) => link.source === each.id || link.target === each.id).length >= 3);
    const own = links.filter((link) => link.source === node.id || link.target === node.id);

    const diagram = router.createDiagram({width, height, scale: 2});
    for (const each of nodes) diagram.addBlock(each);
    for (const {id, source, target} of links) diagram.addStream({id, from: {block: source}, to: {block: target}});
    const first = diagram.update().ms;
    const figures = routeFigures(links.map(({id, source, target}) => ({source, target, points: diagram.stream(id).points})),
                                 nodes, 4);
    const steps = [];
    for (let i = 1; i <= 30; i++) {
        diagram.moveBlock(node.id, node.x + 5 * i, node.y + 3 * i);
        steps.push(diagram.update().ms);
    }
    diagram.dispose();
    sideBySide.gridroute.push({first, ...figures, drag: median(steps)});

    const flowNodes = nodes.map(({id, x, y, width: w, height: h}) => ({id, position: {x, y}, measured: {width: w, height: h},
                                                                     internals: {positionAbsolute: {x, y}}, data: {}}));
    const byId = new Map(flowNodes.map((each) => [each.id, each]));
    const smartRoute = ({source, target}) => {
        const at = getFloatingEdgeParams(byId.get(source), byId.get(target));
        const result = getSmartEdge({nodes: flowNodes, sourceX: at.sx, sourceY: at.sy, targetX: at.tx, targetY: at.ty,
                                     sourcePosition: at.sourcePos, targetPosition: at.targetPos,
                                     options: {generatePath: pathfindingJumpPointNoDiagonal, drawEdge: svgDrawStraightLinePath}});
        // No path found: the component draws a straight line.
        const inner = result instanceof Error ? [] : result.points;
        return {source, target, points: [[at.sx, at.sy], ...inner, [at.tx, at.ty]]};
    };
    const start = performance.now();
    const smart = links.map(smartRoute);
    const smartFirst = performance.now() - start;
    const smartSteps = [];
    const moving = byId.get(node.id);
    for (let i = 1; i <= 30; i++) {
        const stepStart = performance.now();
        moving.position = moving.internals.positionAbsolute = {x: node.x + 5 * i, y: node.y + 3 * i};
        own.forEach(smartRoute);
        smartSteps.push(performance.now() - stepStart);
    }
    sideBySide.smartEdge.push({first: smartFirst, ...routeFigures(smart, nodes, 1), drag: median(smartSteps)});
}

const server = await startExamplesServer();
const browser = await launchChromium();
const base = `http://127.0.0.1:${server.address().port}`;

// Runs in the page: the figures of the drawn polylines.
async function drawnFigures() {
    const {routeFigures} = await import('../scene.mjs');
    const {graph, paper, routing} = window.gridrouteExample;
    // A route may end up to two cells inside its own node: a moved block keeps its size in cells.
    const margin = 2 * (routing ? routing.diagram.scale : 1);
    const nodes = graph.getElements().map((element) => ({id: element.id, ...element.getBBox()}));
    return routeFigures(graph.getLinks().map((link) => {
        const view = paper.findViewByModel(link);
        const points = [view.sourcePoint, ...view.route, view.targetPoint].map(({x, y}) => [x, y]);
        return {source: link.source().id, target: link.target().id, points};
    }), nodes, margin);
}

// Runs in the page: the medians of 30 drag steps of a node with links and
// of the router's updates in them [ms]; the node goes back to its place after.
function dragSteps() {
    const {graph, routing} = window.gridrouteExample;
    const node = graph.getElements().find((element) => graph.getConnectedLinks(element).length >= 3);
    const steps = [];
    const updates = [];
    for (let i = 0; i < 30; i++) {
        const start = performance.now();
        node.translate(5, 3);
        routing?.flush();
        steps.push(performance.now() - start);
        updates.push(routing?.lastReport.ms ?? 0);
    }
    node.translate(-5 * 30, -3 * 30);
    routing?.flush();
    const middle = (values) => values.sort((a, b) => a - b)[15];
    return {drag: middle(steps), update: middle(updates)};
}

// A mouse drag of the node at the middle of `selector`'s first match with
// links, 30 moves of 5 x 3 px: the median time from a pointer move to the
// end of the frame after it (the router's update, the framework's render,
// layout and paint) [ms].
async function dragFrames(page, nodeSelector) {
    // A point of the node that no link covers.
    const where = (selector) => {
        const node = document.querySelector(selector);
        const rect = node.getBoundingClientRect();
        for (let i = 1; i < 25; i++) {
            const x = rect.x + (rect.width * ((i % 5) + 0.5)) / 5;
            const y = rect.y + (rect.height * (Math.floor(i / 5) + 0.5)) / 5;
            if (node.contains(document.elementFromPoint(x, y))) return {x, y};
        }
        return {x: rect.x + rect.width / 2, y: rect.y + rect.height / 2};
    };
    const box = await page.evaluate(where, nodeSelector);
    const start = await page.evaluate((selector) => document.querySelector(selector).getBoundingClientRect().x, nodeSelector);
    await page.evaluate(() => {
        window.dragFrames = [];
        window.addEventListener('pointermove', () => {
            const start = performance.now();
            requestAnimationFrame(() => setTimeout(() => window.dragFrames.push(performance.now() - start)));
        }, {capture: true});
    });
    await page.mouse.move(box.x, box.y);
    await page.mouse.down();
    for (let step = 1; step <= 30; step++) {
        await page.mouse.move(box.x + step * 5, box.y + step * 3);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    }
    await page.mouse.up();
    const end = await page.evaluate((selector) => document.querySelector(selector).getBoundingClientRect().x, nodeSelector);
    if (Math.abs(end - start - 150) > 10) throw new Error(`the drag of ${nodeSelector} did not move it: ${JSON.stringify([box, end])}`);
    return median(await page.evaluate(() => window.dragFrames));
}

const rows = {gridroute: [], manhattan: [], reactFlow: [], bpmn: []};
// The JointJS node a mouse drags: the first with three links or more in the window.
const jointNode = '[model-id="' + 'NODE' + '"]';
for (const seed of seeds) {
    for (const [name, query] of [['gridroute', ''], ['manhattan', '&router=manhattan']]) {
        const page = await browser.newPage();
        await page.goto(`${base}/jointjs/index.html?seed=${seed}${query}`);
        await page.waitForSelector('body[data-loaded]', {timeout: 300000});
        const first = Number(/in (\d+) ms/.exec(await page.textContent('#status'))[1]);
        const figures = await page.evaluate(drawnFigures);
        const {drag, update} = await page.evaluate(dragSteps);
        const node = await page.evaluate(() => {
            const {graph} = window.gridrouteExample;
            return graph.getElements().find((element) => graph.getConnectedLinks(element).length >= 3 &&
                                                         element.position().x < 900 && element.position().y < 500).id;
        });
        rows[name].push({first, ...figures, drag, update, frame: await dragFrames(page, jointNode.replace('NODE', node))});
        await page.close();
    }
    const page = await browser.newPage();
    await page.goto(`${base}/react-flow/index.html?seed=${seed}`);
    await page.waitForSelector('body[data-loaded]', {timeout: 300000});
    const node = await page.evaluate(() => {
        const {nodes, edges} = window.gridrouteExample;
        return nodes.find((each) => edges.filter((edge) => edge.source === each.id || edge.target === each.id).length >= 3 &&
                                    each.position.x < 900 && each.position.y < 500).id;
    });
    // The adapter's share of each render that routed a drag step (its sync and the router's update).
    await page.evaluate(() => { window.gridrouteRenders = []; });
    const frame = await dragFrames(page, `.react-flow__node[data-id="${node}"]`);
    const adapter = median(await page.evaluate(() => window.gridrouteRenders.filter((ms) => ms > 1)));
    rows.reactFlow.push({frame, adapter});
    await page.close();
    const modelerPage = await browser.newPage();
    await modelerPage.goto(`${base}/bpmn-js/index.html?seed=${seed}`);
    await modelerPage.waitForSelector('body[data-loaded]', {timeout: 300000});
    // diagram-js moves a shape when it is dropped: the drop's command, with the layout inside it.
    rows.bpmn.push(await modelerPage.evaluate(() => {
        const {modeler, layout} = window.gridrouteExample;
        const task = modeler.get('elementRegistry').filter((element) => element.type === 'bpmn:Task')
            .find((element) => element.incoming.length + element.outgoing.length >= 3);
        const steps = [];
        const updates = [];
        for (let i = 0; i < 30; i++) {
            const start = performance.now();
            modeler.get('modeling').moveElements([task], {x: 5, y: 3});
            steps.push(performance.now() - start);
            updates.push(layout.lastReport.ms);
        }
        const middle = (values) => values.sort((a, b) => a - b)[15];
        return {frame: middle(steps), update: middle(updates)};
    }));
    await modelerPage.close();
}

const page = await browser.newPage();
await page.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((entry) => entry.duration)))
        .observe({type: 'longtask'});
});
await page.goto(`${base}/worker/index.html`);
await page.waitForSelector('body[data-loaded]', {timeout: 300000});
const worker = await page.evaluate(() => {
    const {report, measures} = window.gridrouteExample;
    return {ms: report.ms, longest: Math.max(0, ...window.longTasks), bends: measures.bends / measures.routed,
            shared: measures.sharedCells};
});
await browser.close();
server.close();

console.log(`JointJS example, medians of seeds ${seeds.join(', ')}:`);
console.log('| | gridroute | JointJS manhattan |');
console.log('|---|---|---|');
const figure = (name, key, digits) => median(rows[name].map((row) => row[key])).toFixed(digits);
for (const [label, key, digits] of [['first routing (paper built) [ms]', 'first', 0],
                                    ['length laid on top of each other [px]', 'overlap', 0],
                                    ['bends per route', 'bendsPerRoute', 2], ['routes through nodes', 'through', 0],
                                    ['drag step (update and redraw) [ms]', 'drag', 1],
                                    ['of which the router\'s update [ms]', 'update', 1],
                                    ['drag frame (pointer move to the end of the next frame) [ms]', 'frame', 1]]) {
    console.log(`| ${label} | ${figure('gridroute', key, digits)} | ${figure('manhattan', key, digits)} |`);
}
const bySeed = (name) => rows[name].map((row) => row.bendsPerRoute.toFixed(2)).join(' / ');
console.log(`Bends per route by seed: gridroute ${bySeed('gridroute')}, JointJS manhattan ${bySeed('manhattan')}`);
const besides = (name, key, digits) => median(sideBySide[name].map((row) => row[key])).toFixed(digits);
console.log(`In Node, beside react-flow-smart-edge (getSmartEdge per edge), medians of seeds ${seeds.join(', ')}:`);
console.log('| | gridroute | react-flow-smart-edge |');
console.log('|---|---|---|');
for (const [label, key, digits] of [['first routing [ms]', 'first', 0],
                                    ['length laid on top of each other [px]', 'overlap', 0],
                                    ['bends per route', 'bendsPerRoute', 2], ['routes through nodes', 'through', 0],
                                    ['drag step [ms]', 'drag', 2]]) {
    console.log(`| ${label} | ${besides('gridroute', key, digits)} | ${besides('smartEdge', key, digits)} |`);
}
console.log(`React Flow example: drag frame ${figure('reactFlow', 'frame', 1)} ms, ` +
            `of which the adapter's sync with the router's update ${figure('reactFlow', 'adapter', 1)} ms; ` +
            `bpmn-js example: a task's move (its command, layout included) ${figure('bpmn', 'frame', 1)} ms, ` +
            `of which the router's update ${figure('bpmn', 'update', 1)} ms`);
console.log(`Worker example: first routing with every option on ${worker.ms.toFixed(0)} ms, ` +
            `longest task on the page's thread meanwhile ${worker.longest.toFixed(0)} ms; ` +
            `${worker.bends.toFixed(2)} bends per route, ${worker.shared} cells shared (seed 1)`);
