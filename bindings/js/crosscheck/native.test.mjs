// The module routes exactly as the native build: its routes file and its
// picture equal those of the native `gridroute route` command, byte for byte
// but the routing time, on the two examples and on random drawings, and after
// every update of random edit sequences on the drawing as edited.
// GRIDROUTE_COMMAND names the native command (default: build/tools/gridroute
// of the repository).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {createRouter} from 'gridroute';

import {randomDrawing, randomEdit, randomSource} from './random-drawing.mjs';

const repository = fileURLToPath(new URL('../../../', import.meta.url));
const command = process.env.GRIDROUTE_COMMAND ?? join(repository, 'build', 'tools', 'gridroute');
const work = mkdtempSync(join(tmpdir(), 'gridroute-crosscheck-'));

let router;
before(async () => {
    router = await createRouter();
});
after(() => rmSync(work, {recursive: true, force: true}));

// The routes file with its one varying number, the routing time, blanked.
const withoutTime = (routes) => routes.replace(/"routing_seconds": [0-9.e+-]+/, '"routing_seconds": _');

function native(drawingPath) {
    const routes = join(work, 'routes.json');
    const svg = join(work, 'picture.svg');
    const run = spawnSync(command, ['route', drawingPath, '--out', routes, '--svg', svg], {encoding: 'utf8'});
    if (run.error) throw new Error(`${command}: ${run.error.message} (set GRIDROUTE_COMMAND)`);
    assert.equal(run.status, 0, run.stderr);
    return {routes: readFileSync(routes, 'utf8'), svg: readFileSync(svg, 'utf8')};
}

// The module's routes and picture of `drawing` equal the command's for the
// drawing file at `drawingPath`.
function assertRoutedAsNative(drawing, drawingPath) {
    const expected = native(drawingPath);
    assert.equal(withoutTime(drawing.routesJSON()), withoutTime(expected.routes), drawingPath);
    assert.equal(drawing.toSVG(), expected.svg, drawingPath);
}

function assertSameAsNative(drawingPath) {
    const drawing = router.loadDrawing(readFileSync(drawingPath, 'utf8'));
    drawing.update();
    assertRoutedAsNative(drawing, drawingPath);
    drawing.dispose();
}

test('the examples route as with the native command', () => {
    for (const example of ['flowsheet.json', 'large.json']) {
        assertSameAsNative(join(repository, 'examples', example));
    }
});

test('random drawings route as with the native command', () => {
    for (let seed = 1; seed <= 40; seed++) {
        const path = join(work, `random-${seed}.json`);
        writeFileSync(path, JSON.stringify(randomDrawing(seed)));
        assertSameAsNative(path);
    }
});

test('after random edits, each update routes as the command routes the edited drawing', () => {
    let accepted = 0;
    for (let seed = 1; seed <= 20; seed++) {
        const random = randomSource(1000 + seed);
        const drawing = router.loadDrawing(randomDrawing(seed));
        drawing.update();
        let serial = 0;
        for (let round = 0; round < 12; round++) {
            // One to three edits per update, as a drag step or a paste makes them.
            for (let edits = random.int(1, 3); edits > 0; edits--) {
                const edit = randomEdit(random, JSON.parse(drawing.drawingJSON()), serial++);
                try {
                    drawing.applyEdit(edit);
                    accepted++;
                } catch {
                    // a refused edit changes nothing
                }
            }
            drawing.update();
            const path = join(work, `edited-${seed}.json`);
            writeFileSync(path, drawing.drawingJSON());
            assertRoutedAsNative(drawing, path);
        }
        drawing.dispose();
    }
    assert.ok(accepted > 300, `only ${accepted} edits were accepted`);
});
