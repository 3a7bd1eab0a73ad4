// The examples' generated scene, which the adapters' tests and measures
// share: its links join nodes near each other, so that a drag re-routes the
// links about the node and not some that cross the whole area.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {scene} from '../../../web/examples/scene.mjs';

test('the scene links nodes at most two columns and rows apart, none round the area\'s sides', () => {
    for (const size of [{}, {nodes: 30, links: 45, width: 1200, height: 900}]) {
        for (const seed of [1, 2, 3, 7]) {
            const {width, height, nodes, links} = scene({...size, seed});
            // The nodes' grid: as many columns as make its cells about square.
            const columns = Math.ceil(Math.sqrt((nodes.length * width) / height));
            const rows = Math.ceil(nodes.length / columns);
            const byId = new Map(nodes.map((node) => [node.id, node]));
            const centre = (id) => [byId.get(id).x + byId.get(id).width / 2, byId.get(id).y + byId.get(id).height / 2];
            for (const {id, source, target} of links) {
                const [[x0, y0], [x1, y1]] = [centre(source), centre(target)];
                // Two cells apart and the jitter within them: less than three cells.
                assert.ok(Math.abs(x1 - x0) < (3 * width) / columns, `${id} of seed ${seed}: ${source} to ${target}`);
                assert.ok(Math.abs(y1 - y0) < (3 * height) / rows, `${id} of seed ${seed}: ${source} to ${target}`);
            }
        }
    }
});
