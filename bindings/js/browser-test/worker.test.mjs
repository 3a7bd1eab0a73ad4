// The router in a Web Worker, in headless Chromium: the first routing of
// the generated scene with every option on leaves the page's thread free
// (no task over 50 ms while it runs), reports its progress, and answers
// with the routes; a refused call rejects its promise with the router's
// message, and a terminated router rejects every later call.
import assert from 'node:assert/strict';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {examplesSession, watchedPage} from './examples.mjs';

const session = examplesSession();

test('a first routing in the worker leaves the page responsive', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.addInitScript(() => {
        window.longTasks = [];
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) window.longTasks.push({start: entry.startTime, ms: entry.duration});
        }).observe({type: 'longtask'});
    });
    await page.goto(`${session.origin()}/worker/index.html`);
    await page.waitForSelector('body[data-loaded]', {timeout: 120000});
    const {measures, report, progress, longTasks, polylines} = await page.evaluate(() => ({
        ...window.gridrouteExample, router: undefined, diagram: undefined,
        longTasks: window.longTasks, polylines: document.querySelectorAll('polyline').length,
    }));
    assert.equal(measures.routed, 300);
    assert.equal(measures.sharedCells, 0);
    assert.equal(polylines, 300);
    assert.deepEqual(progress, [300, 300]);
    // The tasks while the worker routed: from the update's start to its answer.
    const routingEnd = await page.evaluate(() => performance.now());
    const during = longTasks.filter((task) => task.start > routingEnd - report.ms - 50);
    assert.deepEqual(during.filter((task) => task.ms > 50), []);
    await page.screenshot({path: join(process.env.GRIDROUTE_SCREENSHOT_DIR ?? tmpdir(), 'gridroute-worker.png')});
    assert.deepEqual(problems, []);
    await page.close();
});

test('the worker\'s refusals reject, and a terminated router rejects every call', async () => {
    const {page, problems} = await watchedPage(session.browser);
    await page.goto(`${session.origin()}/worker/index.html?plain`);
    await page.waitForSelector('body[data-loaded]');
    const outcome = await page.evaluate(async () => {
        const {router, diagram} = window.gridrouteExample;
        const messages = [];
        const rejected = (promise) => promise.then(() => 'resolved', (error) => `${error.name}: ${error.message}`);
        messages.push(await rejected(diagram.moveBlock('nobody', 1, 1)));
        messages.push(await rejected(diagram.setOptions({improv: true})));
        messages.push(await rejected(diagram.update({progress: 3})));
        await diagram.moveBlock('n0', 10, 10);
        const {changed} = await diagram.update();
        const version = router.version;
        router.terminate();
        messages.push(await rejected(diagram.stream('e0')));
        return {messages, changed: changed.length, version};
    });
    assert.match(outcome.messages[0], /^Error: .*nobody/);
    assert.match(outcome.messages[1], /^TypeError: unknown option improv/);
    assert.match(outcome.messages[2], /^TypeError: progress is a function/);
    assert.match(outcome.messages[3], /terminated/);
    assert.ok(outcome.changed > 0);
    assert.match(outcome.version, /^\d+\.\d+\.\d+/);
    assert.deepEqual(problems, []);
    await page.close();
});
