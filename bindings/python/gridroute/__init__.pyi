"""Types of gridroute: orthogonal routing of the streams of block diagrams.

Coordinates and sizes are grid cells: x the column from the left, y the row
from the top.
"""

from __future__ import annotations

import os
from typing import Any, Callable, Dict, Iterable, List, Literal, Optional, Tuple, Union

import numpy

__version__: str

Side = Literal["left", "right", "top", "bottom"]
Shape = Literal["rectangle", "ellipse", "diamond"]
Cell = Tuple[int, int]
Progress = Optional[Callable[[int, int], object]]

class BlockId:
    """The handle of a block of a diagram."""
    value: int
    def __init__(self, value: int) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...
    def __lt__(self, other: BlockId) -> bool: ...
    def __hash__(self) -> int: ...

class LineId:
    """The handle of a fixed line of a diagram."""
    value: int
    def __init__(self, value: int) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...
    def __lt__(self, other: LineId) -> bool: ...
    def __hash__(self) -> int: ...

class StreamId:
    """The handle of a stream of a diagram."""
    value: int
    def __init__(self, value: int) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...
    def __lt__(self, other: StreamId) -> bool: ...
    def __hash__(self) -> int: ...

class Rect:
    """A block's rectangle: its top-left cell and its size."""
    x: int
    y: int
    width: int
    height: int
    def __init__(self, x: int, y: int, width: int, height: int) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...

class End:
    """One end of a stream."""
    kind: Literal["port", "point", "column", "floating", "floating_on_side"]
    block: Optional[BlockId]
    side: Optional[Side]
    offset: Optional[int]
    x: Optional[int]
    y: Optional[int]
    @staticmethod
    def port(block: BlockId, side: Side, offset: Optional[int] = None) -> End: ...
    @staticmethod
    def point(x: int, y: int) -> End: ...
    @staticmethod
    def column(x: int) -> End: ...
    @staticmethod
    def floating(block: BlockId) -> End: ...
    @staticmethod
    def floating_on_side(block: BlockId, side: Side) -> End: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...

class Tag:
    """The tag (label) of a stream; its size (the height of its characters)
    is 1 to 1000 cells, or None."""
    text: str
    size: Optional[int]
    def __init__(self, text: str, size: Optional[int] = None) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class RoutingOptions:
    """Options of routing, all off by default (the plain rule)."""
    route_every_stream: bool
    improve_drawing: bool
    remove_jogs: bool
    clear_tags: bool
    def __init__(
        self,
        *,
        improve: bool = False,
        route_every_stream: bool = False,
        improve_drawing: bool = False,
        remove_jogs: bool = False,
        clear_tags: bool = False,
    ) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...

class StreamSpec:
    """What a stream asks for: its ends and its tag."""
    from_end: End
    to_end: End
    tag: Optional[Tag]

class PortAt:
    """The port at which a route meets its block."""
    side: Side
    offset: int
    cell: Cell
    def __eq__(self, other: object) -> bool: ...

RouteStatus = Literal[
    "pending", "routed", "end_outside_grid", "both_ends_free", "no_way_out", "no_route", "gave_up"
]

class StreamResult:
    """The result of routing one stream, as of the last update."""
    status: RouteStatus
    reason: str
    routed: bool
    points: List[Cell]
    tag_anchor: Optional[Cell]
    tag_box: Optional[Rect]
    length: int
    bends: int
    from_port: Optional[PortAt]
    to_port: Optional[PortAt]
    def points_array(self) -> numpy.ndarray: ...

WarningKind = Literal["blocks_overlap", "end_inside_block", "shared_port", "child_outside_parent"]

class DiagramWarning:
    """Something odd about the drawing that is routed anyway."""
    kind: WarningKind
    message: str
    block: Optional[BlockId]
    other_block: Optional[BlockId]
    stream: Optional[StreamId]
    other_stream: Optional[StreamId]

class StreamMove:
    """A stream that route_every_stream routed ahead of its place."""
    stream: StreamId
    in_order: RouteStatus
    before: List[StreamId]

class Measures:
    """The measures of a routed drawing."""
    streams: int
    routed: int
    failed: int
    refused: int
    no_way_out: int
    no_route: int
    gave_up: int
    pending: int
    length: int
    bends: int
    crossings: int
    shared_cells: int
    cells_near_blocks: int
    detour: int
    long_detours: int
    tags: int
    tags_crossed: int
    tags_on_block: int
    tags_on_tag: int

class UpdateReport:
    """What one Diagram.update() did."""
    changed: List[StreamId]
    removed: List[StreamId]
    searches: int
    seconds: float

class Diagram:
    """Blocks, fixed lines and streams on a grid, edited by handle and routed by update()."""
    width: int
    height: int
    needs_update: bool
    options: RoutingOptions
    def __init__(self, width: int, height: int) -> None: ...
    def add_block(self, x: int, y: int, width: int, height: int, shape: Shape = "rectangle",
                  parent: Optional[BlockId] = None) -> BlockId: ...
    def set_parent(self, block: BlockId, parent: Optional[BlockId]) -> None: ...
    def parent(self, block: BlockId) -> Optional[BlockId]: ...
    def move_block(self, block: BlockId, x: int, y: int) -> None: ...
    def resize_block(self, block: BlockId, width: int, height: int) -> None: ...
    def set_shape(self, block: BlockId, shape: Shape) -> None: ...
    def shape(self, block: BlockId) -> Shape: ...
    def remove_block(self, block: BlockId) -> None: ...
    def block(self, block: BlockId) -> Rect: ...
    def blocks(self) -> List[BlockId]: ...
    def add_fixed_line(self, points: Iterable[Cell]) -> LineId: ...
    def remove_fixed_line(self, line: LineId) -> None: ...
    def fixed_line(self, line: LineId) -> List[Cell]: ...
    def fixed_lines(self) -> List[LineId]: ...
    def add_stream(
        self, from_end: End, to_end: End, tag: Union[None, str, Tag] = None
    ) -> StreamId: ...
    def remove_stream(self, stream: StreamId) -> None: ...
    def set_ends(self, stream: StreamId, from_end: End, to_end: End) -> None: ...
    def set_tag(self, stream: StreamId, tag: Union[None, str, Tag]) -> None: ...
    def move_in_order(self, stream: StreamId, position: int) -> None: ...
    def stream(self, stream: StreamId) -> StreamSpec: ...
    def order(self) -> List[StreamId]: ...
    def update(self, progress: Progress = None) -> UpdateReport: ...
    def result(self, stream: StreamId) -> StreamResult: ...
    def warnings(self) -> List[DiagramWarning]: ...
    def occupied(self, x: int, y: int) -> bool: ...
    def moves(self) -> List[StreamMove]: ...
    def measures(self) -> Measures: ...

class DrawingError(ValueError):
    """A bad drawing file or edit, with the gridroute command's one-line message."""

class DrawingUpdate:
    """What one RoutedDrawing.update() did."""
    changed: List[str]
    removed: List[str]
    searches: int
    seconds: float

class DrawingWarning:
    """A warning about a drawing, naming blocks and streams by id."""
    kind: WarningKind
    message: str
    blocks: List[str]
    streams: List[str]

class RoutedDrawing:
    """A drawing file's drawing routed by the library, edited with edit lines."""
    options: RoutingOptions
    def apply_edit(self, edit: Union[Dict[str, Any], str]) -> None: ...
    def update(self, progress: Progress = None) -> DrawingUpdate: ...
    def routes(self) -> Dict[str, Any]: ...
    def to_svg(self) -> str: ...
    def drawing(self) -> Dict[str, Any]: ...
    def result(self, id: str) -> StreamResult: ...
    def warnings(self) -> List[DrawingWarning]: ...

def load_drawing(
    source: Union[Dict[str, Any], str, "os.PathLike[str]"], options: RoutingOptions = ...
) -> RoutedDrawing: ...
