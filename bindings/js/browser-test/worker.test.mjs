// The router in a Web Worker, in headless Chromium: the first routing of
// the generated scene with every option on runs in the worker (the page's
// own thread never compiles the module), reports its progress, and answers
// with the routes; a refused call rejects its promise with the router's
// message, and a terminated router rejects every later call. The page's
// long tasks while the worker routes are printed as a figure, not checked:
// they depend on the machine.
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
        // Every module compiled on the page's own thread.
        window.modulesOnPage = 0;
        for (const name of ['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming']) {
            const original = WebAssembly[name];
            WebAssembly[name] = (...args) => {
                window.modulesOnPage += 1;
                return original.apply(WebAssembly, args);
            };
        }
    });
    await page.goto(`${session.origin()}/worker/index.html`);
    await page.waitForSelector('body[data-loaded]', {timeout: 120000});
    const {measures, report, progress, longTasks, modulesOnPage, polylines} = await page.evaluate(() => ({
        ...window.gridrouteExample, router: undefined, diagram: undefined,
        longTasks: window.longTasks, modulesOnPage: window.modulesOnPage,
        polylines: document.querySelectorAll('polyline').length,
    }));
    assert.equal(modulesOnPage, 0);
    assert.equal(measures.routed, 300);
    assert.equal(measures.sharedCells, 0);
    assert.equal(polylines, 300);
    assert.deepEqual(progress, [300, 300]);
    // The page's tasks while the worker routed: from the update's start to its answer.
    const routingEnd = await page.evaluate(() => performance.now());
    const during = longTasks.filter((task) => task.start > routingEnd - report.ms - 50);
    const longest = Math.max(0, ...during.map((task) => task.ms));
    console.log(`# worker: the page's longest task while it routed: ${longest.toFixed(0)} ms (routing ${report.ms.toFixed(0)} ms)`);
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
