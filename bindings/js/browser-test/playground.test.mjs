// The playground in headless Chromium, as a person would try it: the page
// loads the flowsheet, a mouse drag of a block re-routes the streams on it,
// routed in a worker it draws the same, and nothing is logged as an error. Takes a screenshot, written to
// $GRIDROUTE_SCREENSHOT (default: the system's temporary folder).
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {createRouter} from '../lib/node.mjs';
import {playgroundFolders, startServer} from '../../../web/serve.mjs';
import {launchChromium} from './chromium.mjs';
import {watchedPage} from './examples.mjs';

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

// Drags the block down by two and a half of its heights, a frame per step.
async function dragBlock(page, id) {
    const box = await page.locator(`[data-block="${id}"] rect`).boundingBox();
    const start = {x: box.x + box.width / 2, y: box.y + box.height / 2};
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) {
        await page.mouse.move(start.x, start.y + step * box.height / 4);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    }
    await page.mouse.up();
}

test('dragging a block in the playground re-routes its streams', async () => {
    const {page, problems} = await watchedPage(browser, {width: 1280, height: 920});
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-loaded="flowsheet.json"]');
    assert.match(await page.textContent('#status'), /19 of 19 streams routed/);

    const before = await drawnStreams(page);
    assert.equal(Object.keys(before).length, 19);
    await dragBlock(page, 'P-101');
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

test('routed in a worker, the playground draws the same streams, before and after a drag', async () => {
    const {page, problems} = await watchedPage(browser, {width: 1280, height: 920});
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-routing="page"][data-loaded="flowsheet.json"]');
    const onPage = await page.innerHTML('#streams');

    await page.check('#in-worker');
    await page.waitForSelector('body[data-routing="worker"]');
    assert.match(await page.textContent('#status'), /^flowsheet\.json: 19 of 19 streams routed .* in the worker$/);
    assert.equal(await page.innerHTML('#streams'), onPage);
    const before = await drawnStreams(page);

    await dragBlock(page, 'P-101');
    await page.waitForFunction(() => document.body.dataset.updating === '0');
    const afterDrag = await drawnStreams(page);
    assert.notEqual(afterDrag.S2, before.S2);
    assert.notEqual(afterDrag.S3, before.S3);
    assert.match(await page.textContent('#status'), /last update [\d.]+ ms, \d+ searches, \d+ changed in the worker$/);
    const inWorker = await page.innerHTML('#streams');

    // The dragged drawing routed again on the page.
    await page.uncheck('#in-worker');
    await page.waitForSelector('body[data-routing="page"]');
    assert.equal(await page.innerHTML('#streams'), inWorker);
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

// The picture writes sizes with two decimals.
const size = (text) => Math.round(Number(text) * 100) / 100;

// Each block's label lines and font size, by block id: in the page, the
// `<text>`s of each block's `<g>`; in the picture, those after its `<rect>`.
const pageLabels = async (page) => Object.fromEntries(Object.entries(
    await page.$$eval('#blocks > g', (groups) => Object.fromEntries(groups.map((group) => [
        group.dataset.block,
        [...group.querySelectorAll('text')].map((text) => [text.textContent, text.getAttribute('font-size')])]))))
    .map(([id, lines]) => [id, lines.map(([line, fontSize]) => [line, size(fontSize)])]));

function pictureLabels(svg) {
    const labels = {};
    for (const [, id, texts] of svg.matchAll(/<title>([^<]*)<\/title><\/rect>\n((?:<text [^>]*>[^<]*<\/text>\n)*)/g)) {
        labels[id] = [...texts.matchAll(/font-size="([^"]*)"[^>]*>([^<]*)</g)].map(([, fontSize, line]) => [line, size(fontSize)]);
    }
    return labels;
}

test('block labels are wrapped and sized as the command\'s picture draws them', async () => {
    const flowsheet = readFileSync(new URL('../../../examples/flowsheet.json', import.meta.url), 'utf8');
    const drawing = (await createRouter()).loadDrawing(flowsheet);
    drawing.update();
    const picture = pictureLabels(drawing.toSVG());
    drawing.dispose();

    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-loaded="flowsheet.json"]');
    const shown = await pageLabels(page);
    assert.deepEqual(shown, picture);
    assert.deepEqual(shown['K-101'].map(([line]) => line), ['Recycle', 'compressor']);
    await page.close();
});

test('the page stays put when the warnings line fills', async () => {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-loaded="flowsheet.json"]');
    assert.equal(await page.textContent('#warnings'), '');
    const top = (await page.locator('#stage').boundingBox()).y;
    await dropFile(page, 'overlap.json', JSON.stringify({
        grid: {width: 200, height: 100},
        blocks: [{id: 'A', x: 20, y: 20, width: 40, height: 40}, {id: 'B', x: 50, y: 30, width: 40, height: 40}],
    }));
    await page.waitForSelector('body[data-loaded="overlap.json"]');
    assert.match(await page.textContent('#warnings'), /^1 warnings/);
    assert.equal((await page.locator('#stage').boundingBox()).y, top);
    await page.close();
});

test('served before the package is built, the page says how to build it', async () => {
    const empty = mkdtempSync(join(tmpdir(), 'gridroute-unbuilt-'));
    const folders = playgroundFolders.map(([prefix, folder]) => [prefix, prefix === '/gridroute/dist/' ? empty : folder]);
    const unbuilt = await startServer(0, folders);
    try {
        const page = await browser.newPage();
        await page.goto(`http://127.0.0.1:${unbuilt.address().port}/`);
        await page.waitForSelector('#status.error');
        assert.match(await page.textContent('#status'),
                     /^the router is not built yet: run cd bindings\/js && npm ci && npm run build, then reload/);
        await page.close();
    } finally {
        unbuilt.close();
        rmSync(empty, {recursive: true, force: true});
    }
});
