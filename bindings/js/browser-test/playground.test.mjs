// The playground in headless Chromium, as a person would try it: the page
// loads the flowsheet, a mouse drag of a block re-routes the streams on it,
// and nothing is logged as an error. Takes a screenshot, written to
// $GRIDROUTE_SCREENSHOT (default: the system's temporary folder).
import assert from 'node:assert/strict';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {startServer} from '../../../web/serve.mjs';
import {launchChromium} from './chromium.mjs';

let server;
let browser;
before(async () => {
    server = await startServer(0);
    browser = await launchChromium();
});
after(async () => {
    await browser?.close();
    server?.close();
});

// The points of every drawn stream, by id.
const drawnStreams = (page) => page.$$eval('#streams > g', (groups) => Object.fromEntries(
    groups.map((group) => [group.dataset.stream, group.querySelector('.stream')?.getAttribute('points')])));

test('dragging a block in the playground re-routes its streams', async () => {
    const page = await browser.newPage({viewport: {width: 1280, height: 920}});
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error') problems.push(message.text());
    });
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-loaded="flowsheet.json"]');
    assert.match(await page.textContent('#status'), /19 of 19 streams routed/);

    const before = await drawnStreams(page);
    assert.equal(Object.keys(before).length, 19);
    const box = await page.locator('[data-block="P-101"] rect').boundingBox();
    const start = {x: box.x + box.width / 2, y: box.y + box.height / 2};
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) {
        await page.mouse.move(start.x, start.y + step * box.height / 4);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    }
    await page.mouse.up();
    const afterDrag = await drawnStreams(page);

    // S2 runs into the pump and S3 out of it; streams elsewhere stay put.
    assert.notEqual(afterDrag.S2, before.S2);
    assert.notEqual(afterDrag.S3, before.S3);
    assert.equal(afterDrag.S12, before.S12);
    assert.match(await page.textContent('#status'), /last update [\d.]+ ms, \d+ searches, \d+ changed/);
    await page.screenshot({path: process.env.GRIDROUTE_SCREENSHOT ?? join(tmpdir(), 'gridroute-playground.png')});
    assert.deepEqual(problems, []);
    await page.close();
});

// Drops a file with this text on the page's stage.
async function dropFile(page, name, text) {
    const transfer = await page.evaluateHandle(([fileName, fileText]) => {
        const data = new DataTransfer();
        data.items.add(new File([fileText], fileName));
        return data;
    }, [name, text]);
    await page.dispatchEvent('#stage', 'drop', {dataTransfer: transfer});
}

test('a dropped drawing replaces the flowsheet, or is refused with its message', async () => {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-loaded="flowsheet.json"]');

    await dropFile(page, 'bad.json', '{"grid": {"width": 0, "height": 5}}');
    await page.waitForSelector('#status.error');
    assert.match(await page.textContent('#status'), /^bad\.json: grid\.width: /);
    assert.equal(Object.keys(await drawnStreams(page)).length, 19);

    // The goal deep inside a large block: the search gives up on "into".
    await dropFile(page, 'trapped.json', JSON.stringify({
        grid: {width: 2000, height: 2000},
        blocks: [{id: 'Big', x: 500, y: 500, width: 1000, height: 1000}],
        streams: [{id: 'into', from: {x: 20, y: 20}, to: {x: 1000, y: 1000}},
                  {id: 'along', from: {x: 20, y: 1980}, to: {x: 1980, y: 1980}}],
    }));
    await page.waitForSelector('body[data-loaded="trapped.json"]');
    assert.match(await page.textContent('#status'), /^trapped\.json: 1 of 2 streams routed/);
    assert.match(await page.textContent('[data-stream="into"]:has(.stream.failed) > title'), /^into: the search gave up$/);
    assert.equal(await page.locator('[data-stream="along"] .stream.failed').count(), 0);
    await page.close();
});
