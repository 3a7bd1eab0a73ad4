"""gridroute.Diagram: every edit through the handle interface routes as the
drawing component routes the same drawing; refused edits, stale handles,
values, options, progress and threads."""

import json
import threading

import pytest

import gridroute
from gridroute import End
from conftest import EXAMPLES, random_edits


class DiagramOfDrawing:
    """A drawing file's drawing rebuilt through the Diagram's own edits, by id."""

    def __init__(self, drawing):
        self.diagram = gridroute.Diagram(drawing["grid"]["width"], drawing["grid"]["height"])
        self.blocks, self.lines, self.streams = {}, {}, {}
        for block in drawing["blocks"]:
            self.apply({"op": "add_block", **block})
        for line in drawing.get("existing_streams", []):
            self.apply({"op": "add_existing", **line})
        for stream in drawing["streams"]:
            self.apply({"op": "add_stream", **stream})

    def end(self, end):
        if "block" not in end:
            return End.column(end["x"]) if end["y"] == "free" else End.point(end["x"], end["y"])
        block = self.blocks[end["block"]]
        if "side" not in end:
            return End.floating(block)
        if end.get("offset") == "auto":
            return End.floating_on_side(block, end["side"])
        return End.port(block, end["side"], end.get("offset"))

    @staticmethod
    def tag(tag):
        return tag if tag is None or isinstance(tag, str) else gridroute.Tag(tag["text"], tag.get("size"))

    def apply(self, edit):
        d, op = self.diagram, edit["op"]
        if op == "add_block":
            parent = self.blocks[edit["parent"]] if "parent" in edit else None
            self.blocks[edit["id"]] = d.add_block(edit["x"], edit["y"], edit["width"], edit["height"],
                                                  edit.get("shape", "rectangle"), parent=parent)
        elif op == "move_block":
            d.move_block(self.blocks[edit["id"]], edit["x"], edit["y"])
        elif op == "resize_block":
            d.resize_block(self.blocks[edit["id"]], edit["width"], edit["height"])
        elif op == "remove_block":
            d.remove_block(self.blocks.pop(edit["id"]))
        elif op == "add_stream":
            self.streams[edit["id"]] = d.add_stream(self.end(edit["from"]), self.end(edit["to"]),
                                                    self.tag(edit.get("tag")))
        elif op == "remove_stream":
            d.remove_stream(self.streams[edit["id"]])
        elif op == "set_ends":
            d.set_ends(self.streams[edit["id"]], self.end(edit["from"]), self.end(edit["to"]))
        elif op == "add_existing":
            self.lines[edit["id"]] = d.add_fixed_line([tuple(p) for p in edit["points"]])
        elif op == "remove_existing":
            d.remove_fixed_line(self.lines.pop(edit["id"]))

    def ids(self, handles):
        names = {handle: name for name, handle in self.streams.items()}
        return [names[h] for h in handles]


def same_result(a, b):
    return (a.status, a.points, a.tag_anchor, a.tag_box, a.length, a.bends, a.from_port, a.to_port) == (
        b.status, b.points, b.tag_anchor, b.tag_box, b.length, b.bends, b.from_port, b.to_port)


@pytest.mark.parametrize("example", EXAMPLES, ids=lambda p: p.stem)
def test_every_edit_routes_as_the_drawing_component_routes_it(example):
    source = json.loads(example.read_text())
    edits = random_edits(source, 24, {"flowsheet": 21, "editor": 2}[example.stem])
    drawing = gridroute.load_drawing(source)
    mine = DiagramOfDrawing(source)
    for edit in [None, *edits]:
        if edit:
            drawing.apply_edit(edit)
            mine.apply(edit)
        expected, report = drawing.update(), mine.diagram.update()
        assert (mine.ids(report.changed), mine.ids(report.removed), report.searches) == (
            expected.changed, expected.removed, expected.searches)
        for stream in drawing.drawing()["streams"]:
            assert same_result(mine.diagram.result(mine.streams[stream["id"]]), drawing.result(stream["id"]))
        assert [h.value for h in mine.diagram.order()] == [mine.streams[s["id"]].value
                                                            for s in drawing.drawing()["streams"]]


@pytest.fixture
def small():
    """Two blocks and a stream between them, routed."""
    d = gridroute.Diagram(100, 60)
    a, b = d.add_block(10, 10, 10, 10), d.add_block(60, 30, 10, 10)
    s = d.add_stream(End.port(a, "right"), End.floating(b), "feed")
    d.update()
    return d, a, b, s


REFUSED = [
    (lambda d, a, b, s: d.add_block(95, 0, 10, 10), "the rectangle is empty or reaches outside the grid"),
    (lambda d, a, b, s: d.add_block(0, 0, 0, 3), "the rectangle is empty or reaches outside the grid"),
    (lambda d, a, b, s: d.move_block(a, -1, 0), "the rectangle is empty or reaches outside the grid"),
    (lambda d, a, b, s: d.resize_block(a, 10, 60), "the rectangle is empty or reaches outside the grid"),
    (lambda d, a, b, s: d.set_ends(s, End.port(a, "left", 10), End.point(1, 1)),
     "an end of no kind, a port of no side, or an offset off its side"),
    (lambda d, a, b, s: (d.set_ends(s, End.port(a, "left", 9), End.point(1, 1)), d.resize_block(a, 10, 5)),
     "an end of no kind, a port of no side, or an offset off its side"),
    (lambda d, a, b, s: d.add_fixed_line([(0, 0)]), "fewer than two points, a point outside the grid, or a slanted segment"),
    (lambda d, a, b, s: d.add_fixed_line([(0, 0), (5, 5)]), "fewer than two points, a point outside the grid, or a slanted segment"),
    (lambda d, a, b, s: d.add_fixed_line([(0, 0), (100, 0)]), "fewer than two points, a point outside the grid, or a slanted segment"),
    (lambda d, a, b, s: d.move_in_order(s, 1), "a place in the order below 0 or beyond the last stream"),
    (lambda d, a, b, s: d.add_block(30, 30, 5, 5, "oval"), 'no shape "oval": rectangle, ellipse or diamond'),
    (lambda d, a, b, s: d.set_shape(a, "Ellipse"), 'no shape "Ellipse": rectangle, ellipse or diamond'),
]


@pytest.mark.parametrize("edit, message", REFUSED)
def test_a_refused_edit_raises_value_error_and_changes_nothing(small, edit, message):
    d, a, b, s = small
    before = (d.blocks(), d.block(a), d.shape(a), d.stream(s).from_end, d.fixed_lines(), d.order())
    with pytest.raises(ValueError) as error:
        edit(d, a, b, s)
    assert str(error.value) == message
    after = (d.blocks(), d.block(a), d.shape(a), d.stream(s).from_end, d.fixed_lines(), d.order())
    assert after == before or edit is REFUSED[5][0]
    assert d.block(a) == gridroute.Rect(10, 10, 10, 10)


def test_a_stale_handle_raises_key_error_with_the_layers_message(small):
    d, a, b, s = small
    line = d.add_fixed_line([(0, 50), (30, 50)])
    d.remove_fixed_line(line)
    d.remove_block(b)  # takes the stream with it
    assert d.update().removed == [s]
    calls = [
        (lambda: d.move_block(b, 1, 1), "the block handle names no block of the diagram"),
        (lambda: d.block(b), "the block handle names no block of the diagram"),
        (lambda: d.shape(b), "the block handle names no block of the diagram"),
        (lambda: d.set_shape(b, "ellipse"), "the block handle names no block of the diagram"),
        (lambda: d.add_stream(End.floating(b), End.point(1, 1)), "the block handle names no block of the diagram"),
        (lambda: d.fixed_line(line), "the line handle names no fixed line of the diagram"),
        (lambda: d.remove_fixed_line(line), "the line handle names no fixed line of the diagram"),
        (lambda: d.result(s), "the stream handle names no stream of the diagram"),
        (lambda: d.set_tag(s, "x"), "the stream handle names no stream of the diagram"),
        (lambda: d.stream(gridroute.StreamId(0)), "the stream handle names no stream of the diagram"),
    ]
    for call, message in calls:
        with pytest.raises(KeyError) as error:
            call()
        assert error.value.args == (message,)
    with pytest.raises(TypeError):
        d.move_block(s, 1, 1)  # a stream's handle is not a block's


def test_shapes_are_kept_by_block_and_a_change_waits_for_the_update(small):
    d, a, b, s = small
    c = d.add_block(40, 5, 9, 9, shape="diamond")
    d.update()
    assert [d.shape(x) for x in (a, b, c)] == ["rectangle", "rectangle", "diamond"]
    d.set_shape(b, "ellipse")
    assert d.shape(b) == "ellipse" and d.needs_update
    d.update()
    d.set_shape(b, "ellipse")  # the shape it has: nothing to route again
    assert not d.needs_update
    assert d.block(b) == gridroute.Rect(60, 30, 10, 10)


def test_handles_compare_and_hash_by_kind_and_value(small):
    d, a, b, s = small
    assert a == gridroute.BlockId(a.value) and a != b and a < b
    assert len({a, gridroute.BlockId(a.value), b}) == 2
    assert gridroute.StreamId(a.value) != a and repr(a) == f"BlockId({a.value})"
    assert d.blocks() == [a, b] and d.order() == [s]


def test_ends_and_tags_are_values(small):
    d, a, b, s = small
    cases = [
        (End.port(a, "top", 3), ("port", a, "top", 3, None, None)),
        (End.port(a, "left"), ("port", a, "left", None, None, None)),
        (End.point(4, 5), ("point", None, None, None, 4, 5)),
        (End.column(7), ("column", None, None, None, 7, None)),
        (End.floating(b), ("floating", b, None, None, None, None)),
        (End.floating_on_side(b, "bottom"), ("floating_on_side", b, "bottom", None, None, None)),
    ]
    for end, fields in cases:
        assert (end.kind, end.block, end.side, end.offset, end.x, end.y) == fields
        assert end == eval(repr(end), {"End": End, "BlockId": gridroute.BlockId})
    assert End.floating(a) != End.floating(b) and End.point(1, 2) != End.column(1)
    with pytest.raises(ValueError, match='no side "middle"'):
        End.port(a, "middle")
    d.set_tag(s, gridroute.Tag("hot feed", size=4))
    d.set_ends(s, End.port(a, "bottom"), End.column(90))
    spec = d.stream(s)
    assert (spec.from_end, spec.to_end, spec.tag) == (End.port(a, "bottom"), End.column(90), gridroute.Tag("hot feed", 4))
    d.set_tag(s, None)
    assert d.stream(s).tag is None


def test_a_result_tells_points_status_ports_and_tag(small):
    d, a, b, s = small
    r = d.result(s)
    assert (r.status, r.routed, r.reason) == ("routed", True, "routed")
    assert r.points[0] == (19, 15) and r.from_port.cell == (19, 15) and r.from_port.side == "right"
    assert r.to_port.side in ("left", "top") and r.points[-1] == r.to_port.cell
    assert r.length == sum(abs(x1 - x0) + abs(y1 - y0) for (x0, y0), (x1, y1) in zip(r.points, r.points[1:]))
    assert r.tag_anchor is not None and r.tag_box.x == r.tag_anchor[0]
    walled = d.add_stream(End.point(150, 5), End.point(1, 1))
    assert d.result(walled).status == "pending"
    d.update()
    assert (d.result(walled).status, d.result(walled).reason) == (
        "end_outside_grid", "refused: a point or a column end lies outside the grid")
    m = d.measures()
    assert (m.streams, m.routed, m.refused, m.length, m.bends) == (2, 1, 1, r.length, r.bends)


def test_points_array_is_a_read_only_view_of_the_result():
    numpy = pytest.importorskip("numpy")
    d = gridroute.Diagram(100, 60)
    a = d.add_block(10, 10, 10, 10)
    s = d.add_stream(End.port(a, "right"), End.point(80, 50))
    d.update()
    result = d.result(s)
    array = result.points_array()
    del result
    assert array.dtype == numpy.int32 and array.shape == (len(d.result(s).points), 2)
    assert [tuple(p) for p in array.tolist()] == d.result(s).points
    with pytest.raises(ValueError):
        array[0, 0] = 1
    assert d.result(d.add_stream(End.point(1, 1), End.point(2, 2))).points_array().shape == (0, 2)


def test_fixed_lines_and_the_order_change_routes(small):
    d, a, b, s = small
    line = d.add_fixed_line([(30, 15), (50, 15)])  # along the route
    assert d.fixed_line(line) == [(30, 15), (50, 15)] and d.needs_update
    assert d.update().changed == [s] and not d.needs_update
    assert d.result(s).points[1] == (30, 15) and d.occupied(40, 15) and d.occupied(-1, 0)
    t = d.add_stream(End.port(a, "bottom"), End.port(b, "bottom"))
    d.move_in_order(t, 0)
    assert d.order() == [t, s]
    assert d.update().changed == [t]  # s is kept: t's route lies outside what s's search read


def test_options_and_warnings(small):
    d, a, b, s = small
    assert d.options == gridroute.RoutingOptions()
    every = gridroute.RoutingOptions(improve=True)
    assert (every.route_every_stream, every.improve_drawing, every.remove_jogs, every.clear_tags) == (True,) * 4
    assert gridroute.RoutingOptions(remove_jogs=True).remove_jogs
    with pytest.raises(TypeError):
        gridroute.RoutingOptions(True)
    d.options = every
    assert d.options == every and d.needs_update
    d.update()
    assert d.moves() == []
    c = d.add_block(15, 15, 10, 10)
    overlap, inside = d.warnings()
    assert (overlap.kind, overlap.block, overlap.other_block, overlap.stream) == ("blocks_overlap", a, c, None)
    assert (inside.kind, inside.block, inside.stream, inside.message) == (
        "end_inside_block", c, s, "stream 1: its first end (19, 15) lies inside block 3")


def test_progress_is_called_with_the_gil_and_its_exception_raised_after_the_update(small):
    d, a, b, s = small
    calls = []
    d.move_block(a, 12, 12)
    d.update(lambda done, total: calls.append((done, total)))
    assert calls == [(1, 1)]

    def busy(done, total):
        d.order()

    d.move_block(a, 14, 14)
    with pytest.raises(RuntimeError, match="in the middle of an update"):
        d.update(busy)
    assert not d.needs_update and d.result(s).points[0] == (23, 19)


def build_grid(count):
    """A diagram of `count` streams between the blocks of a row."""
    d = gridroute.Diagram(400, 200)
    blocks = [d.add_block(10 + 40 * i, 20 + (i % 3) * 50, 20, 20) for i in range(9)]
    for i in range(count):
        d.add_stream(End.floating(blocks[i % 9]), End.floating(blocks[(i * 4 + 1) % 9]))
    return d


def test_separate_diagrams_update_in_separate_threads():
    expected = build_grid(30)
    expected.update()
    diagrams = [build_grid(30) for _ in range(4)]
    threads = [threading.Thread(target=d.update) for d in diagrams]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for d in diagrams:
        assert [d.result(s).points for s in d.order()] == [expected.result(s).points for s in expected.order()]


def test_another_thread_is_refused_while_a_diagram_updates():
    d = build_grid(30)
    inside, leave = threading.Event(), threading.Event()

    def wait(done, total):
        inside.set()
        leave.wait()

    thread = threading.Thread(target=d.update, args=(wait,))
    thread.start()
    inside.wait()
    try:
        with pytest.raises(RuntimeError):
            d.move_block(gridroute.BlockId(1), 0, 0)
    finally:
        leave.set()
        thread.join()
    assert not d.needs_update


def test_nested_blocks_route_inside_their_container_and_refuse_a_bad_nesting():
    d = gridroute.Diagram(200, 120)
    pool = d.add_block(60, 20, 80, 80)
    task = d.add_block(70, 40, 10, 10, parent=pool)
    assert d.parent(task) == pool and d.parent(pool) is None
    with pytest.raises(ValueError):
        d.add_block(10, 10, 10, 10, parent=pool)
    with pytest.raises(ValueError):
        d.set_parent(pool, task)
    out = d.add_stream(End.port(task, "right"), End.point(180, 45))
    past = d.add_stream(End.point(20, 60), End.point(180, 60))
    d.update()
    # Out of its pool straight through the frame; past the pool around it.
    assert d.result(out).points == [(79, 45), (180, 45)]
    corners = d.result(past).points
    cells = [(x, y) for (x1, y1), (x2, y2) in zip(corners, corners[1:])
             for x in range(min(x1, x2), max(x1, x2) + 1) for y in range(min(y1, y2), max(y1, y2) + 1)]
    assert cells and all(not (60 <= x < 140 and 20 <= y < 100) for x, y in cells)
