#!/usr/bin/env python3
"""Writes the seed corpus of the interface fuzzer (fuzz/corpus/area_fuzzer).

Each seed is a short script of calls, encoded the way fuzz_input.h and the
harness decode their input, so that the fuzzer starts from meaningful
drawings, routes and list shapes instead of from random bytes. Run it from
anywhere; it rewrites the seed files it owns and leaves other files alone.
"""

import os

# Top-level call kinds: the first byte of every call (see area_fuzzer.cpp).
POOL, AREA, UTIL, NEW_AREA, HUGE = 0, 100, 244, 250, 255

# Area operations (AreaDriver::Step) and node operations (NodePool::Step).
CELL, OBSTACLE, QUERY, PROFILE, STATS, PORT, CHILDREN = 0, 2, 4, 5, 6, 7, 8
INSTALL, SEARCH, OPEN_LIST, TAG = 9, 11, 13, 14
NEW_NODE, LINK, UNLINK, QUERY_LIST, COPY_LIST, DUMP, POSITION, PATH_OP, PATH_COPY = range(9)

FREE = -61


class Seed:
    def __init__(self):
        self.data = bytearray()

    def byte(self, v):
        self.data.append(v & 0xFF)

    def below(self, n, v):
        assert 0 <= v < n
        if n > 256:
            self.byte(v >> 8)
        self.byte(v)

    def between(self, lo, hi, v):
        self.below(hi - lo + 1, v - lo)

    def coord(self, span, v):
        if -2 <= v <= span + 1:
            self.byte(0)
            self.between(-2, span + 1, v)
        else:
            self.byte(200)
            self.between(-200, 200, v)

    def any_coord(self, span, v):
        self.byte(0)
        self.coord(span, v)

    def any_int(self, v):
        self.byte(0)
        self.between(-8, 64, v)

    # --- calls ---
    def area(self, w, h):
        self.below(16, 2)
        self.between(0, 64, w)
        self.between(0, 64, h)

    def new_area(self, w, h):
        self.byte(NEW_AREA)
        self.area(w, h)

    def op(self, code):
        self.byte(AREA)
        self.below(16, code)

    def solid_rect(self, w, h, x_min, x_max, y_max, y_min):
        self.op(OBSTACLE)
        self.below(8, 0)
        for v, span in ((x_min, w), (x_max, w), (y_max, h), (y_min, h)):
            self.any_coord(span, v)

    def ortho_line(self, w, h, x1, y1, x2, y2, clear=False):
        self.op(OBSTACLE)
        self.below(8, 3)
        for v, span in ((x1, w), (y1, h), (x2, w), (y2, h)):
            self.any_coord(span, v)
        self.byte(0 if clear else 1)

    def polyline(self, w, h, points, remove=False):
        self.op(OBSTACLE)
        self.below(8, 5)
        self.below(9, len(points))
        for x, y in points:
            self.any_coord(w, x)
            self.any_coord(h, y)
        self.below(8, 1)  # real arrays
        self.between(-2, len(points), len(points))
        self.byte(0 if remove else 1)

    def end_coord(self, span, v):
        if 0 <= v < span:
            self.below(8, 0)
            self.between(0, max(span - 1, 0), v)
        else:
            self.below(8, 6)
            self.coord(span, v)

    def install(self, w, h, x1, y1, x2, y2):
        self.op(INSTALL)
        free = 3 if y1 == FREE and y2 == FREE else 1 if y1 == FREE else 2 if y2 == FREE else 0
        self.below(8, free)
        self.end_coord(w, x1)
        if y1 != FREE:
            self.end_coord(h, y1)
        self.end_coord(w, x2)
        if y2 != FREE:
            self.end_coord(h, y2)

    def search(self, max_points):
        self.op(SEARCH)
        if max_points <= 12:
            self.byte(1)
            self.between(-3, 12, max_points)
        else:
            self.byte(0)
            self.between(13, 1000, max_points)
        self.below(16, 1)  # real arrays

    def tag(self, w, h, points, size_a=None, size_b=None, leftward=False, rightward=False):
        self.op(TAG)
        self.below(9, len(points))
        for x, y in points:
            self.any_coord(w, x)
            self.any_coord(h, y)
        self.below(16, 1)
        self.between(-2, len(points), len(points))
        if size_a is None:
            self.byte(1)
        else:
            self.byte(0)
            self.any_int(size_a)
            self.any_int(size_b)
            self.byte(int(leftward))
            self.byte(int(rightward))

    def pool(self, code):
        self.byte(POOL)
        self.below(9, code)

    def new_position(self, x, y):
        self.pool(NEW_NODE)
        self.below(6, 4)
        self.below(8, 1)
        self.any_coord(64, x)
        self.any_coord(64, y)

    def new_path(self):
        self.pool(NEW_NODE)
        self.below(6, 5)

    def link(self, lists, list_index, loose, loose_index, how, new_list=False, after=None):
        """how: 0 AddHead, 1 AddTail, 2 AddTailCirc, 3 AddAfter."""
        self.pool(LINK)
        if lists < 4:
            self.below(4, 0 if new_list else 1)
        self.below(lists + (1 if new_list else 0) + 1, list_index)
        self.below(8, 1)
        self.below(loose, loose_index)
        self.below(4, how)

    def delete_after(self, lists, list_index, length, after_index):
        self.pool(UNLINK)
        self.below(lists + 1, list_index)
        self.below(4, 2)
        self.below(8, 1)
        self.below(length, after_index)

    def query_list(self, lists, list_index, n, length):
        self.pool(QUERY_LIST)
        self.below(lists + 1, list_index)
        self.between(-1, length + 1, n)

    def copy_list(self, lists, list_index):
        self.pool(COPY_LIST)
        self.below(lists + 1, list_index)

    def path_op(self, paths, path_index, code, tail=b""):
        self.pool(PATH_OP)
        self.below(paths + 1, path_index)
        self.below(8, code)
        self.data += tail

    def add_node(self, paths, path_index, x, y, area=True):
        self.pool(PATH_OP)
        self.below(paths + 1, path_index)
        self.below(8, 0)
        self.below(8, 1)
        self.coord(64, x)
        self.coord(64, y)
        self.byte(int(area))


def drawing_routes():
    """A block between two ends, a stream beside it, and three routes."""
    s = Seed()
    w, h = 60, 50
    s.area(w, h)
    s.solid_rect(w, h, 20, 35, 30, 15)
    s.ortho_line(w, h, 5, 40, 55, 40)
    s.install(w, h, 10, 20, 50, 25)
    s.search(40)
    s.install(w, h, 12, FREE, 45, 10)
    s.search(40)
    s.install(w, h, 8, 8, 52, FREE)
    s.search(2)
    return s


def refused_requests():
    """Ends outside the grid, both ends free, and a search with nothing installed."""
    s = Seed()
    w, h = 30, 30
    s.area(w, h)
    s.search(10)
    s.install(w, h, -5, 3, 10, 10)
    s.search(10)
    s.install(w, h, 4, FREE, 20, FREE)
    s.search(10)
    s.install(w, h, 40, FREE, 10, 10)
    s.search(10)
    s.install(w, h, 5, 5, 5, 5)
    s.search(-2)
    return s


def small_areas():
    """Areas of 0 and 1 cells a side with routes, marks and tags."""
    s = Seed()
    s.area(1, 1)
    s.install(1, 1, 0, 0, 0, 0)
    s.search(4)
    s.solid_rect(1, 1, -3, 5, 5, -3)
    s.new_area(0, 7)
    s.ortho_line(0, 7, 0, 0, 0, 6)
    s.tag(0, 7, [(0, 0), (0, 6)], 3, 4)
    s.new_area(9, 1)
    s.install(9, 1, 0, FREE, 8, 0)
    s.search(3)
    return s


def marks_and_clears():
    """Crossing streams, a polyline added and removed, and a cleared block."""
    s = Seed()
    w, h = 40, 40
    s.area(w, h)
    s.ortho_line(w, h, 2, 20, 38, 20)
    s.ortho_line(w, h, 20, 2, 20, 38)
    s.ortho_line(w, h, 2, 20, 38, 20, clear=True)
    s.polyline(w, h, [(5, 5), (30, 5), (30, 35)])
    s.polyline(w, h, [(5, 5), (30, 5), (30, 35)], remove=True)
    s.solid_rect(w, h, -10, 100, 100, -10)
    s.op(QUERY)
    s.below(4, 0)
    s.any_coord(w, 10)
    s.any_coord(h, 10)
    return s


def ring_with_head():
    """A ring of three positions, a node added at its head, then the node
    after the ring's last one deleted, walked and copied."""
    s = Seed()
    s.area(16, 16)
    for i in range(4):
        s.new_position(i, i)
    s.link(0, 0, 4, 0, 2, new_list=True)
    s.link(1, 0, 3, 0, 2)
    s.link(1, 0, 2, 0, 2)
    s.link(1, 0, 1, 0, 0)
    s.delete_after(1, 0, 4, 3)
    s.query_list(1, 0, 1, 3)
    s.copy_list(1, 0)
    return s


def path_building():
    """A path grown step by step on an area, copied, reversed and emptied."""
    s = Seed()
    w, h = 64, 64
    s.area(w, h)
    s.ortho_line(w, h, 10, 30, 50, 30)
    s.new_path()
    for x, y in ((5, 5), (25, 5), (40, 5), (40, 45), (10, 45)):
        s.add_node(1, 0, x, y)
    s.path_op(1, 0, 1)  # Copy
    s.path_op(2, 1, 2)  # ReversePath
    s.path_op(2, 0, 4, bytes([0, 1, 5]))  # GetSolutionPath
    s.path_op(2, 0, 3)  # DeleteChildren
    s.add_node(2, 0, 3, 3)
    s.path_op(2, 0, 4, bytes([1, 8]))
    return s


def tags():
    """Both tag forms on a horizontal route and on a vertical one."""
    s = Seed()
    w, h = 64, 64
    s.area(w, h)
    s.tag(w, h, [(0, 50), (50, 50)])
    s.tag(w, h, [(0, 50), (50, 50)], 10, 5)
    s.tag(w, h, [(50, 50), (0, 50), (0, 10)], 10, 5, leftward=True)
    s.tag(w, h, [(5, 10), (5, 51)], 2, 2, rightward=True)
    return s


SEEDS = {
    "drawing_routes": drawing_routes,
    "refused_requests": refused_requests,
    "small_areas": small_areas,
    "marks_and_clears": marks_and_clears,
    "ring_with_head": ring_with_head,
    "path_building": path_building,
    "tags": tags,
}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "area_fuzzer")
    os.makedirs(out, exist_ok=True)
    for name, make in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bytes(make().data))


if __name__ == "__main__":
    main()
