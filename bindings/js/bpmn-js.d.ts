// Types of gridroute/bpmn-js: a diagram-js module that lays out a bpmn-js
// modeler's sequence and message flows with gridroute.
import type {Diagram, DiagramOptions, Router, UpdateResult} from './index.js';

/** The modeler's `gridroute` option. */
export interface BpmnRoutingSettings {
    router: Router;
    /** The area the shapes stay in [diagram units]. */
    width: number;
    height: number;
    /** Diagram units per cell of the router's grid; default 1. */
    scale?: number;
    /** Routing options, as Diagram.setOptions takes them; none by default (the plain rule). */
    options?: DiagramOptions;
    /** Called with an edit the router refused (a shape moved out of the area); default: console.warn. */
    onError?: (error: Error) => void;
}

/** The module's service, modeler.get('gridrouteLayout'). */
export interface GridrouteLayout {
    /** The diagram behind the canvas, as of the last command; null before an import. */
    readonly diagram: Diagram | null;
    readonly lastReport: UpdateResult | null;
}

/** additionalModules: [gridrouteModule]. */
declare const gridrouteModule: {__init__: string[]; [service: string]: unknown};
export default gridrouteModule;
