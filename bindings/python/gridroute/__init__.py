"""Orthogonal routing of the streams (connection lines) of block diagrams.

Two ways in:

* ``Diagram(width, height)``: blocks, fixed lines and streams on a grid of
  cells, edited by handle; ``update()`` routes what the edits changed and
  ``result(stream)`` gives each route.
* ``load_drawing(source)``: a drawing file (a dict, its JSON text or a path)
  routed as the ``gridroute route`` command routes it, edited with the
  command's edit lines, written back as the routes file, a picture or the
  drawing file.

Coordinates and sizes are grid cells: x the column from the left, y the row
from the top.
"""

from ._gridroute import (
    BlockId,
    Diagram,
    DiagramWarning,
    DrawingError,
    DrawingUpdate,
    DrawingWarning,
    End,
    LineId,
    load_drawing,
    Measures,
    PortAt,
    Rect,
    RoutedDrawing,
    RoutingOptions,
    StreamId,
    StreamMove,
    StreamResult,
    StreamSpec,
    Tag,
    UpdateReport,
    __version__,
)

__all__ = [
    "BlockId",
    "Diagram",
    "DiagramWarning",
    "DrawingError",
    "DrawingUpdate",
    "DrawingWarning",
    "End",
    "LineId",
    "load_drawing",
    "Measures",
    "PortAt",
    "Rect",
    "RoutedDrawing",
    "RoutingOptions",
    "StreamId",
    "StreamMove",
    "StreamResult",
    "StreamSpec",
    "Tag",
    "UpdateReport",
]
