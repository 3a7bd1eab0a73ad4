// The playground page: loads the example flowsheet (or a drawing file dropped
// on the page), routes it with the gridroute package, and re-routes on every
// move of a dragged block, reporting the time and searches of each update.
import {DrawingView} from './drawing-view.mjs';

const status = document.getElementById('status');
const stage = document.getElementById('stage');
const view = new DrawingView(document.getElementById('drawing'), {onMove: moveBlock, onDragEnd: reportWarnings});
let current = null;  // {name, file, drawing, routed: the ids of the streams with a route}
let router = null;  // once the package is loaded

function report(message, isError = false) {
    status.textContent = message;
    status.classList.toggle('error', isError);
}

const warningsLine = document.getElementById('warnings');

function reportUpdate(update) {
    for (const id of update.changed) {
        if (current.drawing.stream(id).routed) {
            current.routed.add(id);
        } else {
            current.routed.delete(id);
        }
    }
    const streams = current.file.streams?.length ?? 0;
    report(`${current.name}: ${current.routed.size} of ${streams} streams routed · last update ` +
           `${update.ms.toFixed(2)} ms, ${update.searches} searches, ${update.changed.length} changed`);
}

// The warnings wait for the end of a drag: finding them reads every block.
function reportWarnings() {
    const warnings = current.drawing.warnings();
    warningsLine.textContent = warnings.length ? `${warnings.length} warnings (hover for the list)` : '';
    warningsLine.title = warnings.map((warning) => warning.message).join('\n');
}

function load(text, name) {
    let drawing;
    try {
        drawing = router.loadDrawing(text);
    } catch (error) {
        report(`${name}: ${error.message}`, true);
        return;
    }
    current?.drawing.dispose();
    current = {name, file: JSON.parse(text), drawing, routed: new Set()};
    const update = drawing.update();
    view.show(current.file, drawing);
    reportUpdate(update);
    reportWarnings();
    document.body.dataset.loaded = name;
}

function moveBlock(id, x, y) {
    const block = current.file.blocks.find((candidate) => candidate.id === id);
    try {
        current.drawing.moveBlock(id, x, y);
    } catch (error) {
        report(`${current.name}: ${error.message}`, true);
        return false;
    }
    Object.assign(block, {x, y});
    const update = current.drawing.update();
    view.refresh(update.changed, block);
    reportUpdate(update);
    return true;
}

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
