// The Rivers path: two matching tiles may go only when a line of at most three straight segments
// over empty places joins them. The search walks rays two cells a step on level 1, so it visits the
// places of the Rivers rectangle and the empty lanes around it (columns 2 and 32, rows 1, 3, 17, 19).
#include "board/GameState.h"

namespace {

constexpr int kRiversLevel = 1;

// The search has three segments; a ray of segment 1 or 2 starts the next one at each empty cell.
enum Segment : int { kFirst = 1, kSecond = 2, kThird = 3 };

struct Step {
    int dx;
    int dy;
};
constexpr Step kRight{1, 0};
constexpr Step kLeft{-1, 0};
constexpr Step kDown{0, 1};
constexpr Step kUp{0, -1};

// The bound is tested with the coordinate before the step: a ray never lands beyond column 2..32
// or row 1..19.
constexpr bool MayStep(int x, int y, Step s)
{
    if (s.dx > 0) return x < 32;
    if (s.dx < 0) return x > 2;
    if (s.dy > 0) return y < 18;
    return y > 2;
}

// One ray from (x, y), whose own cell is never examined. On segments 1 and 2 each empty cell it
// lands on starts the next segment across it; the first occupied cell ends the ray.
void Ray(GameState& g, int x, int y, Step s, int segment, int bx, int by)
{
    while (!g.PathFound && MayStep(x, y, s)) {
        x += 2 * s.dx;
        y += 2 * s.dy;
        if (g.Board.At(x, y, kRiversLevel) != 0) {
            g.IsIt(x, y, bx, by);
            return;
        }
        if (segment == kFirst) {
            if (s.dx != 0)
                g.TestVertical(x, y, bx, by);
            else
                g.TestHorizontal(x, y, bx, by);
        } else if (segment == kSecond) {
            if (s.dx != 0)
                g.TestVertical2(x, y, bx, by);
            else
                g.TestHorizontal2(x, y, bx, by);
        }
    }
}

// A segment after a turn: one ray each way along the new line.
bool BothWays(GameState& g, int x, int y, Step first, Step second, int segment, int bx, int by)
{
    Ray(g, x, y, first, segment, bx, by);
    Ray(g, x, y, second, segment, bx, by);
    return g.PathFound;
}

}  // namespace

bool GameState::CanBeReached(std::uint8_t a, std::uint8_t b)
{
    PathFound = false;
    // A tile off the board has no place for a path to start or end.
    if (!OnBoard(a) || !OnBoard(b)) return false;
    const TCellPos& from = TilePos[a];
    const TCellPos& to = TilePos[b];
    for (Step s : {kRight, kLeft, kDown, kUp}) {
        Ray(*this, from.X, from.Y, s, kFirst, to.X, to.Y);
        if (PathFound) return true;
    }
    return PathFound;
}

bool GameState::TestHorizontal(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by)
{
    return BothWays(*this, x, y, kRight, kLeft, kSecond, bx, by);
}

bool GameState::TestVertical(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by)
{
    return BothWays(*this, x, y, kDown, kUp, kSecond, bx, by);
}

bool GameState::TestHorizontal2(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by)
{
    return BothWays(*this, x, y, kRight, kLeft, kThird, bx, by);
}

bool GameState::TestVertical2(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by)
{
    return BothWays(*this, x, y, kDown, kUp, kThird, bx, by);
}

bool GameState::IsIt(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by)
{
    if (x == bx && y == by) PathFound = true;
    return true;
}
