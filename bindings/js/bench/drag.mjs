// npm run bench: the module against the native build, side by side in one
// run. On each example, a block is dragged along 50 moves of one to five
// cells, each move one edit and one update; the same edits replay natively
// through the same drawing session (bench/replay.cpp). After a warm-up, the
// rounds alternate native and module; the table gives per drawing the first
// update and the median and worst drag step, and the module's size gzipped.
// A benchmark, not a test: it asserts nothing about time.
//
//   npm run bench [-- --rounds N]
// The native program is built into build-native/ unless $GRIDROUTE_REPLAY
// names it; $GRIDROUTE_SOURCE_DIR names the library's sources as for the build.
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {availableParallelism, tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {createRouter} from 'gridroute';

import {randomSource} from '../crosscheck/random-drawing.mjs';
import {printSizes} from './size.mjs';

const packageDir = fileURLToPath(new URL('..', import.meta.url));
const repository = join(packageDir, '..', '..');
const roundsAt = process.argv.indexOf('--rounds');
const rounds = roundsAt > 0 ? Number(process.argv[roundsAt + 1]) : 5;
const moves = 50;

function nativeReplay() {
    if (process.env.GRIDROUTE_REPLAY) return process.env.GRIDROUTE_REPLAY;
    const build = join(packageDir, 'build-native');
    const sources = process.env.GRIDROUTE_SOURCE_DIR ?? repository;
    execFileSync('cmake', ['-S', packageDir, '-B', build, '-DCMAKE_BUILD_TYPE=Release',
                           `-DGRIDROUTE_SOURCE_DIR=${sources}`], {stdio: 'ignore'});
    execFileSync('cmake', ['--build', build, '--target', 'gridroute_js_replay', '--parallel',
                           String(process.env.CMAKE_BUILD_PARALLEL_LEVEL ?? availableParallelism())], {stdio: 'ignore'});
    return join(build, 'gridroute_js_replay');
}

// The block with the most stream ends on its ports, dragged along a seeded
// walk of moves the drawing accepts.
function dragLines(router, text) {
    const file = JSON.parse(text);
    const ends = new Map();
    for (const stream of file.streams ?? []) {
        for (const end of [stream.from, stream.to]) {
            if (end.block) ends.set(end.block, (ends.get(end.block) ?? 0) + 1);
        }
    }
    const block = file.blocks.reduce((best, candidate) =>
        (ends.get(candidate.id) ?? 0) > (ends.get(best.id) ?? 0) ? candidate : best);
    const drawing = router.loadDrawing(text);
    const random = randomSource(7);
    const lines = [];
    let [x, y] = [block.x, block.y];
    let heading = [1, 0];
    while (lines.length < moves) {
        if (random.next() < 0.2) heading = random.pick([[1, 0], [-1, 0], [0, 1], [0, -1]]);
        const step = random.int(1, 5);
        const line = JSON.stringify({op: 'move_block', id: block.id, x: x + heading[0] * step,
                                     y: y + heading[1] * step});
        try {
            drawing.applyEdit(line);
        } catch {
            heading = [-heading[0], -heading[1]];  // against the grid's edge: turn back
            continue;
        }
        [x, y] = [x + heading[0] * step, y + heading[1] * step];
        lines.push(line);
    }
    drawing.dispose();
    return {block: block.id, lines};
}

function moduleRound(router, text, lines) {
    const start = performance.now();
    const drawing = router.loadDrawing(text);
    drawing.update();
    const first = performance.now() - start;
    const steps = lines.map((line) => {
        const stepStart = performance.now();
        drawing.applyEdit(line);
        const {searches} = drawing.update();
        return [performance.now() - stepStart, searches];
    });
    drawing.dispose();
    return {first, steps};
}

function nativeRound(replay, drawingPath, editsPath) {
    const run = spawnSync(replay, [drawingPath, editsPath], {encoding: 'utf8'});
    if (run.status !== 0) throw new Error(`${replay}: ${run.stderr || run.error}`);
    const {first_ms: first, steps} = JSON.parse(run.stdout);
    return {first, steps};
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

function summary(results) {
    const steps = results.flatMap((result) => result.steps);
    return {
        first: median(results.map((result) => result.first)),
        median: median(steps.map(([ms]) => ms)),
        worst: Math.max(...steps.map(([ms]) => ms)),
        searches: median(steps.map(([, searches]) => searches)),
    };
}

const router = await createRouter();
const replay = nativeReplay();
const work = mkdtempSync(join(tmpdir(), 'gridroute-bench-'));
const rows = [];
try {
    for (const example of ['flowsheet.json', 'large.json']) {
        const drawingPath = join(repository, 'examples', example);
        const text = readFileSync(drawingPath, 'utf8');
        const {block, lines} = dragLines(router, text);
        const editsPath = join(work, 'drag.jsonl');
        writeFileSync(editsPath, lines.join('\n') + '\n');
        for (let warmUp = 0; warmUp < 3; warmUp++) moduleRound(router, text, lines);
        nativeRound(replay, drawingPath, editsPath);
        const native = [];
        const module = [];
        for (let round = 0; round < rounds; round++) {
            native.push(nativeRound(replay, drawingPath, editsPath));
            module.push(moduleRound(router, text, lines));
        }
        rows.push({example, block, native: summary(native), module: summary(module)});
    }
} finally {
    rmSync(work, {recursive: true, force: true});
}

const ms = (value) => value.toFixed(3);
console.log(`Drag of ${moves} moves, ${rounds} rounds after warm-up; times in ms per update.\n`);
console.log('| drawing | dragged block | build | first update | drag step median | drag step worst | searches per step (median) |');
console.log('|---|---|---|---:|---:|---:|---:|');
for (const {example, block, native, module} of rows) {
    for (const [build, s] of [['native', native], ['wasm', module]]) {
        console.log(`| ${example} | ${block} | ${build} | ${ms(s.first)} | ${ms(s.median)} | ${ms(s.worst)} | ${s.searches} |`);
    }
    console.log(`| ${example} | | wasm / native | ${(module.first / native.first).toFixed(2)}× | ` +
                `${(module.median / native.median).toFixed(2)}× | ${(module.worst / native.worst).toFixed(2)}× | |`);
}

console.log('');
printSizes();
