// A React Flow app whose edges gridroute routes: the generated scene of 200
// nodes and 300 edges (?nodes=N&links=M&seed=S to change it, ?improve for
// the routing options, ?group for a group node around the nodes of the
// scene's upper left quarter, its children). Nodes have a hidden handle of
// each type, which the edges name not, so their ends float: the router
// chooses sides and ports.
import {Handle, Position, ReactFlow, ReactFlowProvider, useNodesState} from '@xyflow/react';
import '@xyflow/react/dist/style.css';
import {createRouter} from 'gridroute';
import {GridrouteEdge, routePath, useGridrouteEdges} from 'gridroute/react-flow';
import {createElement as h, useEffect, useState} from 'react';
import {createRoot} from 'react-dom/client';

import {scene} from '../scene.mjs';

const params = new URLSearchParams(location.search);
const number = (name, fallback) => (params.has(name) ? Number(params.get(name)) : fallback);
const drawing = scene({nodes: number('nodes', 200), links: number('links', 300), seed: number('seed', 1)});
const settings = {width: drawing.width, height: drawing.height, scale: 2,
                  options: params.has('improve') ? {improve: true} : undefined};

function Box({data}) {
    return h('div', {className: 'box'}, data.label,
             h(Handle, {type: 'target', position: Position.Top}), h(Handle, {type: 'source', position: Position.Bottom}));
}
const nodeTypes = {box: Box};
const edgeTypes = {gridroute: GridrouteEdge};
// The group's box, and the nodes inside it placed relative to it.
const group = params.has('group')
    ? {id: 'group', type: 'group', position: {x: 10, y: 10}, width: drawing.width / 2 - 20, height: drawing.height / 2 - 20,
       data: {}}
    : null;
const inGroup = ({x, y, width, height}) => group !== null && x >= group.position.x + 20 && y >= group.position.y + 20 &&
    x + width <= group.position.x + group.width - 20 && y + height <= group.position.y + group.height - 20;
const initialNodes = [
    ...(group ? [group] : []),
    ...drawing.nodes.map((node) => ({
        id: node.id, type: 'box', width: node.width, height: node.height, data: {label: node.id},
        ...(inGroup(node) ? {parentId: 'group', position: {x: node.x - group.position.x, y: node.y - group.position.y}}
                          : {position: {x: node.x, y: node.y}}),
    })),
];
const edges = drawing.links.map(({id, source, target}) => ({id, source, target, markerEnd: {type: 'arrowclosed'}}));

function Flow({router}) {
    const [nodes, , onNodesChange] = useNodesState(initialNodes);
    // The adapter's share of a render: its edits, the router's update, the edges given back.
    const start = performance.now();
    const routed = useGridrouteEdges(router, nodes, edges, settings);
    window.gridrouteRenders?.push(performance.now() - start);
    useEffect(() => {
        const done = routed.filter((edge) => edge.data?.gridroute?.routed).length;
        document.getElementById('status').textContent = `${done} of ${routed.length} edges routed`;
        window.gridrouteExample = {nodes, edges: routed, scene: drawing, router, settings};
        if (done > 0) document.body.dataset.loaded = 'true';
    }, [routed]);
    return h(ReactFlow, {nodes, edges: routed, onNodesChange, nodeTypes, edgeTypes,
                         defaultViewport: {x: 0, y: 0, zoom: 1}, minZoom: 0.1, nodesConnectable: false});
}

function App() {
    const [router, setRouter] = useState(null);
    useEffect(() => {
        createRouter().then(setRouter);
    }, []);
    return h(ReactFlowProvider, null, h(Flow, {router}));
}

// For the tests and the measures.
window.gridrouteAdapter = {routePath};
createRoot(document.getElementById('app')).render(h(App));
