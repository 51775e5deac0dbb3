"""The board's geometry and pictures, as the game draws them at its start settings."""

CELL = 20  # a cell's side in pixels, at the start and in every preset
PANEL = 39  # the panel's height above the board
START_CLIENT = (231, 292)  # the client area at the start, before the first new game

WHITE, BLACK, GRAY, FACE = (255, 255, 255), (0, 0, 0), (128, 128, 128), (240, 240, 240)
RED = (255, 0, 0)


def cell_origin(origin, cx, cy, size=CELL):
    """The screen position of cell (cx, cy)'s top-left, 1-based, for a client area at `origin`."""
    ox, oy = origin
    return ox + (cx - 1) * size, oy + PANEL + (cy - 1) * size


def closed_cell(i, j):
    """A closed cell at the cell size CELL, by pixel inside the cell."""
    if j == 0 or i == 0 or (i == 19 and j <= 1) or (j == 19 and i <= 1):
        return BLACK
    if (j == 1 and i <= 18) or (i == 1 and j <= 18):
        return WHITE
    if 3 <= i <= 16 and 3 <= j <= 16:
        return FACE
    return GRAY


FLAG_RUNS = {3: (7, 8, RED), 4: (5, 8, RED), 5: (4, 8, RED), 6: (5, 8, RED), 7: (7, 8, RED), 8: (8, 8, BLACK),
             9: (8, 8, BLACK), 10: (6, 9, BLACK), 11: (4, 11, BLACK), 12: (4, 11, BLACK)}


def flagged_cell(i, j):
    run_ = FLAG_RUNS.get(j - 2)
    if run_ and run_[0] <= i - 2 <= run_[1]:
        return run_[2]
    return closed_cell(i, j)


def opened_cell(i, j):
    return BLACK if i == 0 or j == 0 else FACE
