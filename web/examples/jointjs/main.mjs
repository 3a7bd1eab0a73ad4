// A JointJS paper whose links gridroute routes: the generated scene of 200
// nodes and 300 links (?nodes=N&links=M&seed=S to change it, ?improve for
// the routing options, ?router=manhattan for JointJS's own router instead).
import {dia, shapes} from '@joint/core';
import {createRouter} from 'gridroute';
import {JointRouting} from 'gridroute/jointjs';

import {scene} from '../scene.mjs';

const params = new URLSearchParams(location.search);
const number = (name, fallback) => (params.has(name) ? Number(params.get(name)) : fallback);
const drawing = scene({nodes: number('nodes', 200), links: number('links', 300), seed: number('seed', 1)});
const own = params.get('router') === 'manhattan';

const graph = new dia.Graph({}, {cellNamespace: shapes});
graph.resetCells([
    ...drawing.nodes.map(({id, x, y, width, height}) => new shapes.standard.Rectangle({
        id, position: {x, y}, size: {width, height},
        attrs: {body: {fill: '#eef3fb', stroke: '#4a6fa5'}, label: {text: id, fontSize: 12}},
    })),
    ...drawing.links.map(({id, source, target}) => new shapes.standard.Link({
        id, source: {id: source}, target: {id: target},
        attrs: {line: {stroke: '#333', strokeWidth: 1.5, targetMarker: {d: 'M 6 -3 0 0 6 3 z'}}},
    })),
]);

const start = performance.now();
const routing = own ? null : new JointRouting(await createRouter(), graph, {
    width: drawing.width, height: drawing.height, options: params.has('improve') ? {improve: true} : undefined,
});
const paper = new dia.Paper({
    el: document.getElementById('paper'),
    model: graph,
    width: drawing.width,
    height: drawing.height,
    cellViewNamespace: shapes,
    interactive: {linkMove: false, labelMove: false},
    ...(own ? {defaultRouter: {name: 'manhattan'}, defaultConnector: {name: 'normal'}} : routing.paperOptions),
});
const ms = performance.now() - start;
const routed = routing ? routing.diagram.measures() : null;
document.getElementById('status').textContent = routed
    ? `${routed.routed} of ${routed.streams} links routed in ${ms.toFixed(0)} ms, scale ${routing.diagram.scale}`
    : `JointJS manhattan: ${drawing.links.length} links in ${ms.toFixed(0)} ms`;
paper.on('element:pointerup', () => {
    if (routing?.lastReport) {
        const {changed, ms: last} = routing.lastReport;
        document.getElementById('status').textContent = `last update ${last.toFixed(1)} ms, ${changed.length} changed`;
    }
});

// For the tests and the measures.
window.gridrouteExample = {graph, paper, routing, scene: drawing};
document.body.dataset.loaded = 'true';
