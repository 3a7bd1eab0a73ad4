// Edits of any shape a host can pass: each is made or refused with an Error
// of one line, never anything else, and after every update the routes equal
// those of the edited drawing loaded and routed anew.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {createRouter} from 'gridroute';

import {randomDrawing, randomEdit, randomSource} from './random-drawing.mjs';

const ops = ['move_block', 'resize_block', 'add_block', 'remove_block', 'add_stream', 'remove_stream',
             'set_ends', 'add_existing', 'remove_existing', 'jump', ''];
const fields = ['op', 'id', 'x', 'y', 'width', 'height', 'label', 'from', 'to', 'tag', 'points', 'offset'];

// A value of any JSON kind, now and then one that nearly fits a field.
function anyValue(random, document) {
    const ids = [...(document.blocks ?? []), ...(document.streams ?? []), ...(document.existing_streams ?? [])]
        .map((object) => object.id);
    return random.pick([
        () => random.int(-5, 2000),
        () => 2 ** random.int(20, 60) * random.pick([1, -1]),
        () => random.int(0, 100) + 0.5,
        () => random.pick(ids.length ? ids : ['none']),
        () => '',
        () => 'free',
        () => null,
        () => random.next() < 0.5,
        () => [random.int(0, 50), random.int(0, 50)],
        () => [[random.int(0, 50), 5], [random.int(0, 50), 5]],
        () => ({block: random.pick(ids.length ? ids : ['none']), side: random.pick(['left', 'top', 'up'])}),
        () => ({x: random.int(-1, 900), y: random.pick([random.int(-1, 600), 'free', 'fixed'])}),
        () => ({}),
    ])();
}

// A good edit with one field broken or added, or a jumble of fields.
function anyEdit(random, document, serial) {
    const edit = randomEdit(random, document, serial);
    const roll = random.next();
    if (roll < 0.4) return edit;
    if (roll < 0.7) return {...edit, [random.pick(Object.keys(edit))]: anyValue(random, document)};
    if (roll < 0.8) return {...edit, [random.pick(fields)]: anyValue(random, document)};
    if (roll < 0.9) {
        const jumble = {op: random.pick(ops)};
        for (let i = random.int(0, 5); i > 0; i--) jumble[random.pick(fields)] = anyValue(random, document);
        return jumble;
    }
    return random.pick([() => JSON.stringify(edit).slice(0, random.int(0, 30)), () => '[]', () => '7',
                        () => 'null', () => '{"op": "move_block", "op": "remove_block"}'])();
}

const routesOf = (drawing) =>
    drawing.routesJSON().replace(/"routing_seconds": [0-9.e+-]+/, '"routing_seconds": _');

test('edits of any shape are made or refused with a message, and routes stay exact', async () => {
    const router = await createRouter();
    let made = 0;
    let refused = 0;
    for (let seed = 1; seed <= 15; seed++) {
        const random = randomSource(5000 + seed);
        const drawing = router.loadDrawing(randomDrawing(100 + seed));
        drawing.update();
        for (let step = 0; step < 40; step++) {
            const edit = anyEdit(random, JSON.parse(drawing.drawingJSON()), step);
            const before = drawing.drawingJSON();
            try {
                drawing.applyEdit(edit);
                made++;
            } catch (error) {
                refused++;
                assert.ok(error instanceof Error, `${JSON.stringify(edit)} threw ${error}`);
                assert.doesNotMatch(error.message, /\n|out of memory/, JSON.stringify(edit));
                assert.ok(error.message.length > 0);
                assert.equal(drawing.drawingJSON(), before, JSON.stringify(edit));
            }
            if (step % 4 === 3) {
                drawing.update();
                const anew = router.loadDrawing(drawing.drawingJSON());
                anew.update();
                assert.equal(routesOf(drawing), routesOf(anew), `seed ${seed}, step ${step}`);
                anew.dispose();
            }
        }
        drawing.dispose();
    }
    assert.ok(made > 100 && refused > 100, `${made} made, ${refused} refused`);
});
