// The loader's own part (emcc --post-js): the module's `Drawing` class and
// `version()` over the C functions of module.cpp, in the loader's scope
// (HEAPU8, _malloc and the exports). A Drawing owns its side in the module
// until delete(); its answers are strings, plain objects and views of the
// module's memory valid until the next call.

// The progress function of the update running, for ReportProgress.
var gridrouteProgress = null;
var gridrouteDecoder = new TextDecoder();

// The text of the answer at `pointer`.
function gridrouteAnswer(pointer) {
    return gridrouteDecoder.decode(HEAPU8.subarray(pointer, pointer + _gridroute_answer_size()));
}

// call(pointer, size) with `text` as UTF-8 in the module's memory for the call.
function gridrouteWithText(text, call) {
    if (typeof text !== 'string') throw new TypeError('expected a string');
    var size = lengthBytesUTF8(text);
    var pointer = _malloc(size + 1);
    stringToUTF8(text, pointer, size + 1);
    try {
        return call(pointer, size);
    } finally {
        _free(pointer);
    }
}

// The module's side of a drawing not deleted yet.
function gridrouteLive(drawing) {
    if (drawing.pointer === 0) throw new Error('the drawing was deleted');
    return drawing.pointer;
}

class GridrouteDrawing {
    constructor(text) {
        this.pointer = gridrouteWithText(text, _gridroute_load);
    }

    delete() {
        _gridroute_free(gridrouteLive(this));
        this.pointer = 0;
    }

    isDeleted() {
        return this.pointer === 0;
    }

    loadError() {
        return gridrouteAnswer(_gridroute_load_error(gridrouteLive(this)));
    }

    applyEdit(line) {
        var drawing = gridrouteLive(this);
        return gridrouteWithText(line, (text, size) => gridrouteAnswer(_gridroute_apply_edit(drawing, text, size)));
    }

    update() {
        return JSON.parse(gridrouteAnswer(_gridroute_update(gridrouteLive(this), 0)));
    }

    updateWithProgress(progress) {
        var drawing = gridrouteLive(this);
        gridrouteProgress = progress;
        try {
            return JSON.parse(gridrouteAnswer(_gridroute_update(drawing, 1)));
        } finally {
            gridrouteProgress = null;
        }
    }

    setOptions(routeEveryStream, improveDrawing, removeJogs, tagsOnClearGround) {
        _gridroute_set_options(gridrouteLive(this), routeEveryStream ? 1 : 0, improveDrawing ? 1 : 0,
                               removeJogs ? 1 : 0, tagsOnClearGround ? 1 : 0);
    }

    scale() {
        return _gridroute_scale(gridrouteLive(this));
    }

    stream(id) {
        var drawing = gridrouteLive(this);
        var raw = JSON.parse(gridrouteWithText(id, (text, size) => gridrouteAnswer(_gridroute_stream(drawing, text, size))));
        if (raw !== null) {
            var at = _gridroute_points(drawing) >> 2;
            raw.points = HEAP32.subarray(at, at + _gridroute_points_size(drawing));
        }
        return raw;
    }

    streamInUnits(id) {
        var drawing = gridrouteLive(this);
        var raw = JSON.parse(gridrouteWithText(id, (text, size) => gridrouteAnswer(_gridroute_stream_in_units(drawing, text, size))));
        if (raw !== null) {
            var at = _gridroute_unit_points(drawing) >> 3;
            raw.points = HEAPF64.subarray(at, at + _gridroute_unit_points_size(drawing));
        }
        return raw;
    }

    measures() {
        return JSON.parse(gridrouteAnswer(_gridroute_measures(gridrouteLive(this))));
    }

    warnings() {
        return JSON.parse(gridrouteAnswer(_gridroute_warnings(gridrouteLive(this))));
    }

    blockLabels() {
        return JSON.parse(gridrouteAnswer(_gridroute_block_labels(gridrouteLive(this))));
    }

    routesJson() {
        return gridrouteAnswer(_gridroute_routes_json(gridrouteLive(this)));
    }

    svg() {
        return gridrouteAnswer(_gridroute_svg(gridrouteLive(this)));
    }

    drawingJson() {
        return gridrouteAnswer(_gridroute_drawing_json(gridrouteLive(this)));
    }
}

Module['Drawing'] = GridrouteDrawing;
Module['version'] = () => gridrouteAnswer(_gridroute_version());
