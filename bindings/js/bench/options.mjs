// npm run bench:options: the routing options an adapter could route with by
// default, side by side in one run on the adapters' generated scene (200
// nodes, 300 links, 4000 x 3000 px, scale 2 as the examples route it), for
// seeds 1, 2 and 3: per option set the bends per route, the length laid on
// top of each other, the routes through nodes, the links routed, and a drag
// step (a node with three links or more moved 5 x 3 px, 30 times: the
// update's median time and searches). In Node; a benchmark, not a test: it
// asserts nothing about time.
import {createRouter} from 'gridroute';

import {routeFigures, scene} from '../../../web/examples/scene.mjs';

const seeds = [1, 2, 3];
const sets = [{}, {removeJogs: true}, {routeEveryStream: true}, {improveDrawing: true}, {clearTags: true},
              {removeJogs: true, routeEveryStream: true}, {removeJogs: true, improveDrawing: true},
              {routeEveryStream: true, improveDrawing: true}, {improve: true}];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const router = await createRouter();

// One seed routed with `options`: its figures and its drag.
function measure(seed, options) {
    const {width, height, nodes, links} = scene({seed});
    const node = nodes.find((each) => links.filter((link) => link.source === each.id || link.target === each.id).length >= 3);
    const diagram = router.createDiagram({width, height, scale: 2});
    diagram.setOptions(options);
    for (const each of nodes) diagram.addBlock(each);
    for (const {id, source, target} of links) diagram.addStream({id, from: {block: source}, to: {block: target}});
    const first = diagram.update().ms;
    const streams = links.map(({id}) => diagram.stream(id));
    const figures = routeFigures(links.map(({source, target}, i) => ({source, target, points: streams[i].points})), nodes, 4);
    const steps = [];
    const searches = [];
    for (let i = 1; i <= 30; i++) {
        diagram.moveBlock(node.id, node.x + 5 * i, node.y + 3 * i);
        const report = diagram.update();
        steps.push(report.ms);
        searches.push(report.searches);
    }
    diagram.dispose();
    return {first, ...figures, routed: streams.filter((stream) => stream.routed).length, drag: median(steps),
            searches: median(searches)};
}

console.log(`Option sets on the adapters' scene (${seeds.length} seeds, scale 2); drag: medians of 30 steps`);
console.log('| options | bends per route (seeds) | overlap [px] (seeds) | through | routed | first [ms] | drag [ms] | searches |');
console.log('|---|---|---|---|---|---|---|---|');
for (const options of sets) {
    const rows = seeds.map((seed) => measure(seed, options));
    const each = (key, digits) => rows.map((row) => row[key].toFixed(digits)).join(' / ');
    const middle = (key, digits) => median(rows.map((row) => row[key])).toFixed(digits);
    const name = Object.keys(options).join(' + ') || 'none';
    console.log(`| ${name} | ${each('bendsPerRoute', 2)} | ${each('overlap', 0)} | ${each('through', 0)} | ` +
                `${each('routed', 0)} | ${middle('first', 0)} | ${middle('drag', 1)} | ${middle('searches', 0)} |`);
}
