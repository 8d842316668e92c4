#pragma once

// Which way the guide finger points; the scripts pass the numbers.
enum class CursorDirection : int {
    TOP_LEFT = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_RIGHT = 4,
};
