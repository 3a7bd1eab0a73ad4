// A bpmn-js modeler whose sequence flows gridroute lays out: it opens a
// process diagram made from the generated scene (?nodes=N&links=M&seed=S):
// tasks, events (every seventh node) and gateways (every fifth), each at
// its scene node's centre, and a sequence flow per link.
import 'bpmn-js/dist/assets/diagram-js.css';
import 'bpmn-js/dist/assets/bpmn-js.css';
import 'bpmn-js/dist/assets/bpmn-font/css/bpmn.css';
import BpmnModeler from 'bpmn-js/lib/Modeler';
import {createRouter} from 'gridroute';
import gridrouteModule from 'gridroute/bpmn-js';

import {scene} from '../scene.mjs';

const params = new URLSearchParams(location.search);
const number = (name, fallback) => (params.has(name) ? Number(params.get(name)) : fallback);
const drawing = scene({nodes: number('nodes', 200), links: number('links', 300), seed: number('seed', 1)});

// The process diagram of the scene, as BPMN 2.0 XML.
function processXml({nodes, links}) {
    const kinds = nodes.map((node, i) => (i % 7 === 3 ? ['intermediateThrowEvent', 36, 36]
                                          : i % 5 === 2 ? ['exclusiveGateway', 50, 50] : ['task', 100, 80]));
    const shapes = nodes.map((node, i) => {
        const [, width, height] = kinds[i];
        const x = Math.round(node.x + node.width / 2 - width / 2);
        const y = Math.round(node.y + node.height / 2 - height / 2);
        return {id: node.id, x, y, width, height};
    });
    const centre = (id) => {
        const {x, y, width, height} = shapes[Number(id.slice(1))];
        return [x + width / 2, y + height / 2];
    };
    return `<?xml version="1.0" encoding="UTF-8"?>
<bpmn:definitions xmlns:bpmn="http://www.omg.org/spec/BPMN/20100524/MODEL" xmlns:bpmndi="http://www.omg.org/spec/BPMN/20100524/DI"
  xmlns:dc="http://www.omg.org/spec/DD/20100524/DC" xmlns:di="http://www.omg.org/spec/DD/20100524/DI" id="scene" targetNamespace="http://bpmn.io/schema/bpmn">
  <bpmn:process id="process" isExecutable="false">
${nodes.map((node, i) => `    <bpmn:${kinds[i][0]} id="${node.id}" name="${node.id}"/>`).join('\n')}
${links.map(({id, source, target}) => `    <bpmn:sequenceFlow id="${id}" sourceRef="${source}" targetRef="${target}"/>`).join('\n')}
  </bpmn:process>
  <bpmndi:BPMNDiagram id="diagram"><bpmndi:BPMNPlane id="plane" bpmnElement="process">
${shapes.map(({id, x, y, width, height}) => `    <bpmndi:BPMNShape id="${id}_di" bpmnElement="${id}"><dc:Bounds x="${x}" y="${y}" width="${width}" height="${height}"/></bpmndi:BPMNShape>`).join('\n')}
${links.map(({id, source, target}) => {
        const [[x0, y0], [x1, y1]] = [centre(source), centre(target)];
        return `    <bpmndi:BPMNEdge id="${id}_di" bpmnElement="${id}"><di:waypoint x="${x0}" y="${y0}"/><di:waypoint x="${x1}" y="${y1}"/></bpmndi:BPMNEdge>`;
    }).join('\n')}
  </bpmndi:BPMNPlane></bpmndi:BPMNDiagram>
</bpmn:definitions>`;
}

const router = await createRouter();
const modeler = new BpmnModeler({
    container: '#canvas',
    additionalModules: [gridrouteModule],
    gridroute: {router, width: drawing.width, height: drawing.height,
                options: params.has('improve') ? {improve: true} : undefined},
});
const start = performance.now();
await modeler.importXML(processXml(drawing));
const layout = modeler.get('gridrouteLayout');
const measures = layout.diagram.measures();
document.getElementById('status').textContent =
    `${measures.routed} of ${measures.streams} flows laid out in ${(performance.now() - start).toFixed(0)} ms`;
modeler.get('eventBus').on('commandStack.changed', () => {
    const report = layout.lastReport;
    if (report) document.getElementById('status').textContent = `last update ${report.ms.toFixed(1)} ms, ${report.changed.length} changed`;
});

// For the tests and the measures.
window.gridrouteExample = {modeler, layout, router, scene: drawing};
document.body.dataset.loaded = 'true';
