// The router in a Web Worker: the generated scene routed with every option
// on (?plain for the plain rule) while the page stays responsive, its
// progress shown as the worker reports it. Unbundled: the import map names
// the package's browser entry.
import {createRouter} from 'gridroute';

import {scene} from '../scene.mjs';

const drawing = scene();
const status = document.getElementById('status');
const progress = document.getElementById('progress');

// A spinner turned on every frame: it stops when the page's thread is busy.
let frames = 0;
const spinner = document.getElementById('spinner');
(function turn() {
    spinner.style.transform = `rotate(${(frames++ * 6) % 360}deg)`;
    requestAnimationFrame(turn);
})();

const router = await createRouter({worker: true});
const diagram = await router.createDiagram({width: drawing.width, height: drawing.height, scale: 'auto',
                                            blocks: drawing.nodes});
if (!new URLSearchParams(location.search).has('plain')) diagram.setOptions({improve: true});
for (const {id, source, target} of drawing.links) diagram.addStream({id, from: {block: source}, to: {block: target}});

const framesBefore = frames;
const report = await diagram.update({progress: (done, total) => {
    progress.max = total;
    progress.value = done;
}});
const measures = await diagram.measures();
status.textContent = `${measures.routed} of ${measures.streams} links routed in ${report.ms.toFixed(0)} ms ` +
                     `(${frames - framesBefore} frames drawn meanwhile), ${measures.sharedCells} cells shared`;

const svg = document.getElementById('drawing');
const ns = 'http://www.w3.org/2000/svg';
for (const {x, y, width, height} of drawing.nodes) {
    const rect = document.createElementNS(ns, 'rect');
    for (const [name, value] of Object.entries({x, y, width, height})) rect.setAttribute(name, value);
    svg.append(rect);
}
const streams = await Promise.all(drawing.links.map(({id}) => diagram.stream(id)));
for (const stream of streams) {
    const line = document.createElementNS(ns, 'polyline');
    line.setAttribute('points', stream.points.map((point) => point.join(',')).join(' '));
    line.dataset.link = stream.id;
    svg.append(line);
}

window.gridrouteExample = {router, diagram, report, measures, progress: [progress.value, progress.max]};
document.body.dataset.loaded = 'true';
