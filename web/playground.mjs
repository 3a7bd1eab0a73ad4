// The playground page: loads the example flowsheet (or a drawing file dropped
// on the page), routes it with the gridroute package, and re-routes on every
// move of a dragged block, reporting the time and searches of each update.
// With "route in a worker" checked the routing runs in a Web Worker through
// the package's diagram API (createRouter({worker: true})); the page's own
// drawing then only checks the edits and lays out the labels.
import {DrawingView} from './drawing-view.mjs';

const status = document.getElementById('status');
const stage = document.getElementById('stage');
const inWorker = document.getElementById('in-worker');
const view = new DrawingView(document.getElementById('drawing'), {onMove: moveBlock, onDragEnd: reportWarnings});
// {name, file, drawing, routes: what the view draws, remote: the worker's
// diagram or null, routed: the ids of the streams with a route}
let current = null;
let router = null;  // once the package is loaded
let workerRouter = null;  // once a drawing is routed in a worker
let loads = 0;  // the loads begun: a later one makes an earlier one stale
let updating = 0;  // the worker's updates not answered yet

function report(message, isError = false) {
    status.textContent = message;
    status.classList.toggle('error', isError);
}

const warningsLine = document.getElementById('warnings');

function reportUpdate(update) {
    for (const id of update.changed) {
        if (current.routes.stream(id).routed) {
            current.routed.add(id);
        } else {
            current.routed.delete(id);
        }
    }
    const streams = current.file.streams?.length ?? 0;
    report(`${current.name}: ${current.routed.size} of ${streams} streams routed · last update ` +
           `${update.ms.toFixed(2)} ms, ${update.searches} searches, ${update.changed.length} changed` +
           (current.remote ? ' in the worker' : ''));
}

// The warnings wait for the end of a drag: finding them reads every block.
async function reportWarnings() {
    const shown = current;
    const warnings = shown.remote ? await shown.remote.warnings() : shown.drawing.warnings();
    if (shown !== current) return;
    warningsLine.textContent = warnings.length ? `${warnings.length} warnings (hover for the list)` : '';
    warningsLine.title = warnings.map((warning) => warning.message).join('\n');
}

// The streams as the worker's diagram last gave them, in the form the
// page's drawing gives them to the view; a failed stream's ends come from
// the page's drawing, which follows the same edits.
class WorkerRoutes {
    #drawing;
    #streams = new Map();

    constructor(drawing) {
        this.#drawing = drawing;
    }

    async fetch(remote, ids) {
        const streams = await Promise.all(ids.map((id) => remote.stream(id)));
        streams.forEach((stream, index) => this.#streams.set(ids[index], stream));
    }

    stream(id) {
        const {routed, reason, points, tag, length, bends} = this.#streams.get(id);
        return {routed, reason, points, tag: tag && [tag.x, tag.y], length, bends,
                ends: this.#drawing.stream(id).ends};
    }

    blockLabels() {
        return this.#drawing.blockLabels();
    }
}

// The worker's diagram of a drawing file, routed.
async function routedInWorker(file, drawing) {
    workerRouter ??= await (await import('gridroute')).createRouter({worker: true});
    const remote = await workerRouter.createDiagram({width: file.grid.width, height: file.grid.height,
                                                     scale: file.scale, blocks: file.blocks});
    for (const line of file.existing_streams ?? []) remote.addFixedLine(line.id, line.points);
    for (const stream of file.streams ?? []) remote.addStream(stream);
    const update = await remote.update();
    const routes = new WorkerRoutes(drawing);
    await routes.fetch(remote, (file.streams ?? []).map((stream) => stream.id));
    return {remote, routes, update};
}

async function load(text, name) {
    const loading = ++loads;
    let drawing;
    try {
        drawing = router.loadDrawing(text);
    } catch (error) {
        report(`${name}: ${error.message}`, true);
        return;
    }
    const file = JSON.parse(text);
    let routed;
    try {
        routed = inWorker.checked ? await routedInWorker(file, drawing)
                                  : {remote: null, routes: drawing, update: drawing.update()};
    } catch (error) {
        drawing.dispose();
        report(`${name}: ${error.message}`, true);
        return;
    }
    if (loading !== loads) {
        routed.remote?.dispose();
        drawing.dispose();
        return;
    }
    current?.drawing.dispose();
    current?.remote?.dispose();
    current = {name, file, drawing, routes: routed.routes, remote: routed.remote, routed: new Set()};
    view.show(current.file, current.routes);
    reportUpdate(routed.update);
    reportWarnings();
    document.body.dataset.routing = routed.remote ? 'worker' : 'page';
    document.body.dataset.loaded = name;
}

function moveBlock(id, x, y) {
    const shown = current;
    const block = shown.file.blocks.find((candidate) => candidate.id === id);
    try {
        shown.drawing.moveBlock(id, x, y);
    } catch (error) {
        report(`${shown.name}: ${error.message}`, true);
        return false;
    }
    Object.assign(block, {x, y});
    if (shown.remote) {
        updateInWorker(shown, block, () => shown.remote.moveBlock(id, x, y));
        return true;
    }
    const update = shown.drawing.update();
    view.refresh(update.changed, block);
    reportUpdate(update);
    return true;
}

// Makes the edit in the worker and draws what its update changed, in the
// order the edits were made (the worker answers in that order).
async function updateInWorker(shown, block, edit) {
    document.body.dataset.updating = String(++updating);
    try {
        edit();
        const update = await shown.remote.update();
        await shown.routes.fetch(shown.remote, update.changed);
        if (shown !== current) return;
        view.refresh(update.changed, block);
        reportUpdate(update);
    } catch (error) {
        if (shown === current) report(`${shown.name}: ${error.message}`, true);
    } finally {
        document.body.dataset.updating = String(--updating);
    }
}

// The drawing as it stands, routed again on the page or in the worker.
inWorker.addEventListener('change', () => {
    if (current && router) load(JSON.stringify(current.file), current.name);
});

// A drawing file dropped anywhere on the page replaces the drawing.
stage.addEventListener('dragover', (event) => {
    event.preventDefault();
    stage.classList.add('dropping');
});
stage.addEventListener('dragleave', () => stage.classList.remove('dropping'));
stage.addEventListener('drop', async (event) => {
    event.preventDefault();
    stage.classList.remove('dropping');
    const file = event.dataTransfer.files[0];
    if (file && router) load(await file.text(), file.name);
});

// The package is imported here rather than above, so that the page can say
// when it is not built (its module is missing) instead of loading for ever.
async function loadRouter() {
    try {
        return await (await import('gridroute')).createRouter();
    } catch (error) {
        report('the router is not built yet: run cd bindings/js && npm ci && npm run build, then reload ' +
               `the page (${error.message})`, true);
        return null;
    }
}

router = await loadRouter();
const example = 'flowsheet.json';
const response = router && await fetch(`examples/${example}`);
if (response?.ok) {
    load(await response.text(), example);
} else if (response) {
    report(`${example}: ${response.status} ${response.statusText}; drop a drawing file on the page`, true);
}
