// The package's types as a host program uses them: compiled with
// `npm run test:types` (tsc --noEmit), never run.
import {dia, shapes} from '@joint/core';
import {JointRouting} from 'gridroute/jointjs';
import gridrouteModule, {type BpmnRoutingSettings} from 'gridroute/bpmn-js';
import {FlowRouting, GridrouteEdge, routePath, useGridrouteEdges} from 'gridroute/react-flow';
import {createRouter, type Diagram, type DiagramStream, type Drawing, type Edit, type StreamResult, type UpdateResult,
        type Warning, type WorkerDiagram, type WorkerRouter} from 'gridroute';

const router = await createRouter();
const drawing: Drawing = router.loadDrawing({
    grid: {width: 400, height: 300},
    blocks: [{id: 'T1', x: 40, y: 120, width: 60, height: 40}],
    streams: [{id: 'S1', from: {block: 'T1', side: 'right'}, to: {x: 380, y: 'free'}, tag: 'Feed'}],
});
const first = drawing.update();
const changed: string[] = [...first.changed, ...first.removed];
const ms: number = first.ms + first.searches;

const edits: Edit[] = [
    {op: 'move_block', id: 'T1', x: 50, y: 120},
    {op: 'add_stream', id: 'S2', from: {x: 10, y: 10}, to: {block: 'T1', side: 'top', offset: 3},
     tag: {text: 'Vent', size: 8}},
    {op: 'add_existing', id: 'L1', points: [[0, 200], [399, 200]]},
];
for (const edit of edits) drawing.applyEdit(edit);
drawing.applyEdit('{"op": "remove_stream", "id": "S2"}');
drawing.moveBlock('T1', 60, 120);
drawing.setEnds('S1', {x: 20, y: 20}, {block: 'T1', side: 'left'});

const result: StreamResult | null = drawing.stream('S1');
if (result !== null && !result.routed) {
    const why: 'pending' | 'end_outside_grid' | 'both_ends_free' | 'no_way_out' | 'no_route' | 'gave_up' | null =
        result.reason;
    const [x, y] = result.ends[1];
    console.log(why, x, y ?? 'free', result.points.length, result.tag?.[0], result.length, result.bends);
}
const warnings: Warning[] = drawing.warnings();
console.log(changed, ms, warnings.map((w) => `${w.kind}: ${w.message} ${w.blocks} ${w.streams}`));
console.log(drawing.routesJSON().length + drawing.toSVG().length + drawing.drawingJSON().length, router.version);
drawing.dispose();

// @ts-expect-error an edit without its fields
drawing.applyEdit({op: 'move_block', id: 'T1'});
// @ts-expect-error a side that does not exist
drawing.setEnds('S1', {block: 'T1', side: 'middle'}, {x: 1, y: 1});

// The diagram API, and the same in a worker.
const diagram: Diagram = router.createDiagram({width: 800, height: 600, scale: 'auto',
                                               blocks: [{id: 'A', x: 40, y: 40, width: 120, height: 80}]});
diagram.addBlock({id: 'B', x: 400, y: 40, width: 120, height: 80, shape: 'ellipse'});
diagram.setShape('B', 'diamond');
// @ts-expect-error a shape that does not exist
diagram.setShape('B', 'circle');
diagram.addBlock({id: 'C', x: 420, y: 50, width: 40, height: 40, parent: 'B'});
diagram.setParent('C', null);
drawing.applyEdit({op: 'set_parent', id: 'T1', parent: 'W'});
// @ts-expect-error a parent is a block's id or null
diagram.setParent('C', 3);
diagram.addStream({id: 'AB', from: {block: 'A'}, to: {block: 'B', side: 'left', offset: 'auto'}, tag: 'ab'});
diagram.addFixedLine('L', [[0, 500], [799, 500]]);
diagram.setOptions({improve: true, clearTags: false});
const report: UpdateResult = diagram.update({progress: (done: number, total: number) => void (done / total)});
const ab: DiagramStream | null = diagram.stream('AB');
if (ab?.routed) {
    const [[x0, y0]] = ab.points;
    const side: 'left' | 'right' | 'top' | 'bottom' | undefined = ab.toPort?.side;
    void [x0, y0, side, ab.tag?.x, report.ms];
}
const shared: number = diagram.measures().sharedCells;
void shared;

const remote: WorkerRouter = await createRouter({worker: true});
const far: WorkerDiagram = await remote.createDiagram({width: 800, height: 600});
await far.addBlock({id: 'A', x: 40, y: 40, width: 120, height: 80});
const farReport: UpdateResult = await far.update({progress: () => {}});
const farStream: DiagramStream | null = await far.stream('A');
void [farReport, farStream, far.scale];
remote.terminate();

// The JointJS adapter.
const graph = new dia.Graph({}, {cellNamespace: shapes});
const routing = new JointRouting(router, graph, {width: 4000, height: 3000, options: {improve: true},
                                                 shapeOf: (element) => (element.prop('type') === 'standard.Circle' ? 'ellipse' : undefined)});
const paper = new dia.Paper({model: graph, width: 4000, height: 3000, ...routing.paperOptions});
const last: UpdateResult | null = routing.lastReport;
void [paper, last, routing.diagram.measures().sharedCells];

// The React Flow adapter.
const flow = new FlowRouting(router, {width: 4000, height: 3000, scale: 2,
                                      shapeOf: (node) => (node.type === 'decision' ? 'diamond' : undefined)});
const flowRoutes: Map<string, DiagramStream> = flow.sync([{id: 'a', position: {x: 0, y: 0}, data: {}}], []);
const edgeTypes = {gridroute: GridrouteEdge};
void [flowRoutes, edgeTypes, routePath([[0, 0], [4, 0]], 2), useGridrouteEdges];

// The bpmn-js module.
const modules = [gridrouteModule];
const bpmnSettings: BpmnRoutingSettings = {router, width: 4000, height: 3000};
void [modules, bpmnSettings];
