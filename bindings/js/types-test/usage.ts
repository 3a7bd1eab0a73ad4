// The package's types as a host program uses them: compiled with
// `npm run test:types` (tsc --noEmit), never run.
import {createRouter, type Drawing, type Edit, type StreamResult, type Warning} from 'gridroute';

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
