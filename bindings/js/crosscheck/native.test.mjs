// The module routes exactly as the native build: its routes file and its
// picture equal those of the native `gridroute route` command, byte for byte
// but the routing time, on the two examples and on random drawings; after a
// random edit sequence they equal the command's replay of the same edit file,
// update for update, and a refused edit is refused by the command with the
// same message; and after every update they equal the command's routes of the
// drawing as edited.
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

// The command's replay of `lines` on the drawing file at `drawingPath`: its
// exit status, standard error, routes file (written to standard output), picture
// and trace lines.
function nativeReplay(drawingPath, lines) {
    const edits = join(work, 'edits.jsonl');
    const svg = join(work, 'replay.svg');
    const trace = join(work, 'trace.jsonl');
    writeFileSync(edits, lines.map((line) => line + '\n').join(''));
    rmSync(svg, {force: true});
    const run = spawnSync(command, ['route', drawingPath, '--edits', edits, '--out', '-', '--svg', svg,
                                    '--trace', trace], {encoding: 'utf8', maxBuffer: 1 << 28});
    if (run.error) throw new Error(`${command}: ${run.error.message} (set GRIDROUTE_COMMAND)`);
    if (run.status !== 0) return {status: run.status, stderr: run.stderr, edits};
    const traced = readFileSync(trace, 'utf8').trimEnd().split('\n').map((line) => JSON.parse(line));
    return {status: 0, routes: run.stdout, svg: readFileSync(svg, 'utf8'), trace: traced, edits};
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

test('a random edit sequence routes as the command replays its edit file', () => {
    const drawings = [join(repository, 'examples', 'flowsheet.json'), join(repository, 'examples', 'large.json')];
    for (let seed = 1; seed <= 16; seed++) {
        drawings.push(join(work, `replayed-${seed}.json`));
        writeFileSync(drawings.at(-1), JSON.stringify(randomDrawing(200 + seed)));
    }
    let refusals = 0;
    drawings.forEach((drawingPath, index) => {
        const random = randomSource(3000 + index);
        const drawing = router.loadDrawing(readFileSync(drawingPath, 'utf8'));
        const updates = [drawing.update()];
        const lines = [];
        let refused = null;  // the first refused edit, after the lines made before it
        for (let step = 0; step < 30; step++) {
            const line = JSON.stringify(randomEdit(random, JSON.parse(drawing.drawingJSON()), step));
            try {
                drawing.applyEdit(line);
            } catch (error) {
                refused ??= {before: lines.length, line, message: error.message};
                continue;
            }
            lines.push(line);
            updates.push(drawing.update());
        }
        const replay = nativeReplay(drawingPath, lines);
        assert.equal(replay.status, 0, replay.stderr);
        assert.equal(withoutTime(drawing.routesJSON()), withoutTime(replay.routes), drawingPath);
        assert.equal(drawing.toSVG(), replay.svg, drawingPath);
        assert.deepEqual(replay.trace.map(({line, changed, removed, searches}) => [line, changed, removed, searches]),
                         updates.map(({changed, removed, searches}, line) => [line, changed, removed, searches]),
                         drawingPath);
        drawing.dispose();
        if (refused === null) return;
        refusals++;
        const refusal = nativeReplay(drawingPath, [...lines.slice(0, refused.before), refused.line]);
        assert.equal(refusal.status, 2, refused.line);
        assert.equal(refusal.stderr, `gridroute: error: ${refusal.edits}:${refused.before + 1}: ${refused.message}\n`);
    });
    assert.ok(refusals > 3, `only ${refusals} sequences had a refused edit`);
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
