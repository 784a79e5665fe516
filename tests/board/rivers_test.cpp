// The Rivers path: at most three straight segments over empty places, walked two cells a step.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "FakeHost.h"
#include "RulesHelpers.h"
#include "board/GameState.h"

using rules_test::Put;
using rules_test::RiversPlace;

namespace {

// Any nonzero byte occupies a cell; this one stands for a tile the search only bumps into.
constexpr int kFiller = 200;

// A spot in the full deal of 14 by 6 = 84 tiles. RiversPlace turns it into a board cell;
// neighbouring places lie two cells apart.
struct Place {
    int a;  // column index 0..13
    int b;  // row index 0..5
};

// Starts from a full deal. Which tile lies where depends on the deal, so the tests name places and
// look up the tile number there when they need it.
class RiversPath : public ::testing::Test {
protected:
    FakeHost host;
    GameState g{host};

    void SetUp() override { g.NewArcadeMahjonggGame1Click(); }

    std::uint8_t TileAt(Place p) const
    {
        const TCellPos c = RiversPlace(p.a, p.b);
        return g.Board.At(c.X, c.Y, 1);
    }
    // The place must still hold a tile, as the number to lift is read from the board.
    void Empty(Place p) { rules_test::Lift(g, TileAt(p)); }
    // CanBeReached takes tile numbers, so neither end may have been emptied before.
    bool Reach(Place from, Place to) { return g.CanBeReached(TileAt(from), TileAt(to)); }
};

struct PathCase {
    const char* name;
    Place from;
    Place to;
    // Places cleared before the question is asked; from and to must not be among them.
    std::vector<Place> emptied;
    bool expected;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the case.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class RiversPathCases : public RiversPath, public ::testing::WithParamInterface<PathCase> {};

TEST_P(RiversPathCases, AnswersAndLeavesPathFound)
{
    const PathCase& c = GetParam();
    for (Place p : c.emptied)
        Empty(p);
    EXPECT_EQ(Reach(c.from, c.to), c.expected);
    // Read before the reversed question below, which sets PathFound again.
    EXPECT_EQ(g.PathFound, c.expected);
    // The path has no direction.
    EXPECT_EQ(Reach(c.to, c.from), c.expected);
}

// Both ends are included: Row(3, 3, 8) gives the six places between columns 2 and 9 of row 3. It
// is empty when a1 is greater than a2.
std::vector<Place> Row(int b, int a1, int a2)
{
    std::vector<Place> v;
    for (int a = a1; a <= a2; ++a)
        v.push_back({a, b});
    return v;
}
std::vector<Place> Column(int a, int b1, int b2)
{
    std::vector<Place> v;
    for (int b = b1; b <= b2; ++b)
        v.push_back({a, b});
    return v;
}

// Cases with nothing emptied can use just direct contact or the empty lanes around the grid. Along
// the top row the path goes up, across and down, which is three segments. From (0,0) to (13,5) it
// would have to go up, right, down and left, one segment too many. In RowWithOneTileBetween the
// tile at (8,3) stays and blocks the row.
INSTANTIATE_TEST_SUITE_P(
    FullGrid, RiversPathCases,
    ::testing::Values(PathCase{"RightNeighbour", {5, 2}, {6, 2}, {}, true},
                      PathCase{"UpperNeighbour", {5, 2}, {5, 1}, {}, true},
                      PathCase{"DiagonalNeighbourIsBoxedIn", {5, 2}, {6, 3}, {}, false},
                      PathCase{"StraightRowOverEmptyPlaces", {2, 3}, {9, 3}, Row(3, 3, 8), true},
                      PathCase{"StraightColumnOverEmptyPlaces", {7, 0}, {7, 5}, Column(7, 1, 4), true},
                      PathCase{"RowWithOneTileBetween", {2, 3}, {9, 3}, Row(3, 3, 7), false},
                      PathCase{"OneTurnThroughAHole", {2, 2}, {4, 4}, {{2, 3}, {2, 4}, {3, 4}}, true},
                      PathCase{"TwoTurnsThroughHoles", {2, 2}, {5, 2}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}, true},
                      PathCase{"TopRowOverTheLaneAbove", {3, 0}, {10, 0}, {}, true},
                      PathCase{"TopCorners", {0, 0}, {13, 0}, {}, true},
                      PathCase{"BottomRowOverTheLaneBelow", {1, 5}, {12, 5}, {}, true},
                      PathCase{"LeftColumnOverTheLeftLane", {0, 1}, {0, 4}, {}, true},
                      PathCase{"RightColumnOverTheRightLane", {13, 0}, {13, 5}, {}, true},
                      PathCase{"TopLeftToBottomLeftCorner", {0, 0}, {0, 5}, {}, true},
                      PathCase{"TopMiddleToBottomMiddleNeedsThreeTurns", {6, 0}, {7, 5}, {}, false},
                      PathCase{"OppositeCornersNeedThreeTurns", {0, 0}, {13, 5}, {}, false},
                      PathCase{"TopRowToInnerTile", {3, 0}, {8, 2}, {}, false}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST_F(RiversPath, TileBoxedInReachesOnlyItsFourNeighbours)
{
    const Place boxed{5, 2};
    // A neighbour is joined by one segment with no place between. Any other target would need a
    // first step into an occupied place, and this inner tile touches no lane.
    const std::set<std::pair<int, int>> neighbours{{4, 2}, {6, 2}, {5, 1}, {5, 3}};
    for (int a = 0; a < 14; ++a)
        for (int b = 0; b < 6; ++b) {
            if (a == boxed.a && b == boxed.b) continue;
            EXPECT_EQ(Reach(boxed, {a, b}), neighbours.count({a, b}) == 1) << a << "," << b;
        }
}

TEST_F(RiversPath, FalseAnswerClearsAnEarlierTrue)
{
    EXPECT_TRUE(Reach({5, 2}, {6, 2}));
    EXPECT_TRUE(g.PathFound);
    // Two tiles stand between these places. PathFound outlives the call, so a failed search has to
    // write false and not just leave the old answer.
    EXPECT_FALSE(Reach({5, 2}, {8, 2}));
    EXPECT_FALSE(g.PathFound);
}

TEST_F(RiversPath, TileOffTheBoardIsNeverReached)
{
    // The number must be taken before the place is emptied; afterwards the cell no longer holds
    // it.
    const std::uint8_t gone = TileAt({0, 0});
    Empty({0, 0});
    EXPECT_FALSE(g.CanBeReached(gone, TileAt({1, 0})));
    EXPECT_FALSE(g.CanBeReached(TileAt({1, 0}), gone));
    // 200 lies above the numbers dealt here, 1 to 84, so no such tile is on the board.
    EXPECT_FALSE(g.CanBeReached(TileAt({1, 0}), 200));
    EXPECT_FALSE(g.PathFound);
}

TEST_F(RiversPath, CheckPairRemovesOnlyReachablePairs)
{
    // Find a matching pair that the path joins and one that it does not, on the full board.
    std::uint8_t reachA = 0, reachB = 0, blockedA = 0, blockedB = 0;
    // Walks the matching pairs with a < b and keeps the first of each kind. The references pick
    // the slot to fill, and 0 means it is still free, as tile numbers start at 1.
    for (int a = 1; a <= 84; ++a)
        for (int b = a + 1; b <= 84; ++b) {
            if (MatchGroup(a) != MatchGroup(b)) continue;
            const bool reached = g.CanBeReached(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a));
            std::uint8_t& first = reached ? reachA : blockedA;
            std::uint8_t& second = reached ? reachB : blockedB;
            if (first != 0) continue;
            first = static_cast<std::uint8_t>(a);
            second = static_cast<std::uint8_t>(b);
        }
    // The rest needs one pair of each kind, so a deal that lacks either stops the test here.
    ASSERT_NE(blockedA, 0);
    ASSERT_NE(reachA, 0);

    g.SelectTile(plOne, blockedA);
    g.CheckPair(plOne);
    g.SelectTile(plOne, blockedB);
    // Drops what the selections recorded, so the list below holds the calls of this CheckPair
    // alone.
    host.Clear();
    g.CheckPair(plOne);
    EXPECT_EQ(g.TilesLeft, 84);
    // A match without a path counts as a change of mind: the second tile becomes the first
    // selection and the old one is repainted.
    EXPECT_EQ(g.P1First, blockedB);
    EXPECT_EQ(g.P1Second, 0);
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"RedrawTile(" + std::to_string(blockedA) + ")"}));

    // blockedB is still selected; without this reachA would be taken as the second tile of a pair.
    g.P1First = 0;
    g.SelectTile(plOne, reachA);
    g.CheckPair(plOne);
    g.SelectTile(plOne, reachB);
    g.CheckPair(plOne);
    EXPECT_EQ(g.TilesLeft, 82);
    EXPECT_FALSE(g.OnBoard(reachA));
    EXPECT_FALSE(g.OnBoard(reachB));
}

// The lanes end at columns 2 and 32 and rows 1 and 19. Every lattice cell in columns 2..32 and
// rows 1..19 is filled except the two tiles, which only a ray beyond those lanes could join.
class RiversBounds : public ::testing::Test {
protected:
    FakeHost host;
    GameState g{host};

    // Fills the 16 by 10 cells that a walk of two cells a step can land on; those between stay
    // empty and are never stepped on. Tiles put afterwards replace the filler in their cell.
    void Fill()
    {
        g.Board.Clear();
        for (int x = 2; x <= 32; x += 2)
            for (int y = 1; y <= 19; y += 2)
                Put(g, kFiller, x, y);
    }
};

// Two tiles four cells apart in the same outer lane, with one filler cell between them.
struct BoundCase {
    const char* name;
    TCellPos a;
    TCellPos b;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class RiversBoundCases : public RiversBounds, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(RiversBoundCases, NoRayLeavesTheLanes)
{
    Fill();
    const BoundCase& c = GetParam();
    Put(g, 1, c.a.X, c.a.Y);
    Put(g, 2, c.b.X, c.b.Y);
    // For PastColumn2 the filler at (2,7) blocks the straight way and columns from 4 on are full.
    // A path would have to run down column 0, outside the lattice.
    EXPECT_FALSE(g.CanBeReached(1, 2));
    EXPECT_FALSE(g.CanBeReached(2, 1));
}

INSTANTIATE_TEST_SUITE_P(Lanes, RiversBoundCases,
                         ::testing::Values(BoundCase{"PastColumn2", {2, 5, 1}, {2, 9, 1}},
                                           BoundCase{"PastColumn32", {32, 5, 1}, {32, 9, 1}},
                                           BoundCase{"PastRow1", {6, 1, 1}, {10, 1, 1}},
                                           BoundCase{"PastRow19", {6, 19, 1}, {10, 19, 1}}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

TEST_F(RiversBounds, OuterLanesAreWalkedUpToTheirEnd)
{
    // Tiles one step inside each lane meet over the lane once it is cleared.
    struct Lane {
        // The two tiles to join, then the lane to clear: a column when vertical is true, otherwise
        // a row, with its number in at.
        TCellPos a, b;
        bool vertical;
        int at;
    };
    for (const Lane& lane : {Lane{{4, 5, 1}, {4, 9, 1}, true, 2}, Lane{{30, 5, 1}, {30, 9, 1}, true, 32},
                             Lane{{6, 3, 1}, {10, 3, 1}, false, 1}, Lane{{6, 17, 1}, {10, 17, 1}, false, 19}}) {
        // Filling again also closes the lane that the round before cleared.
        Fill();
        Put(g, 1, lane.a.X, lane.a.Y);
        Put(g, 2, lane.b.X, lane.b.Y);
        // Shows that the tiles are not joined yet, so the later success comes from the cleared
        // lane.
        EXPECT_FALSE(g.CanBeReached(1, 2));
        if (lane.vertical)
            for (int y = 1; y <= 19; y += 2)
                g.Board.Set(lane.at, y, 1, 0);
        else
            for (int x = 2; x <= 32; x += 2)
                g.Board.Set(x, lane.at, 1, 0);
        // For the first lane the path is (4,5) left to (2,5), down to (2,9) and right to (4,9).
        EXPECT_TRUE(g.CanBeReached(1, 2)) << "lane " << lane.at;
    }
}

TEST_F(RiversBounds, ReadsLevelOneOnly)
{
    Fill();
    Put(g, 1, 4, 5);
    Put(g, 2, 8, 5);
    // Opens the one cell between the tiles at columns 4 and 8.
    g.Board.Set(6, 5, 1, 0);
    Put(g, 3, 6, 5, 2);  // lies above the gap, not in it
    EXPECT_TRUE(g.CanBeReached(1, 2));
    Put(g, kFiller, 6, 5, 1);
    EXPECT_FALSE(g.CanBeReached(1, 2)) << "the gap is now filled";
}

// Reference search written apart from the game's: breadth-first over the lattice of places and
// lanes, one straight segment per round, at most three rounds.
bool ReachableInThreeSegments(const GameState& g, TCellPos from, TCellPos to)
{
    auto inLattice = [](int x, int y) { return x >= 2 && x <= 32 && y >= 1 && y <= 19; };
    // The frontier holds the cells where the last segment may have ended; round one starts from
    // the tile itself.
    std::vector<std::pair<int, int>> frontier{{from.X, from.Y}};
    std::set<std::pair<int, int>> seen{{from.X, from.Y}};
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int segment = 1; segment <= 3; ++segment) {
        std::vector<std::pair<int, int>> next;
        for (auto [x, y] : frontier)
            for (const auto& d : dirs)
                for (int cx = x + 2 * d[0], cy = y + 2 * d[1]; inLattice(cx, cy); cx += 2 * d[0], cy += 2 * d[1]) {
                    // An occupied cell ends the ray, whether or not it is the target. The start
                    // cell is occupied too, but no ray looks at it first, since each begins one
                    // step away.
                    if (g.Board.At(cx, cy, 1) != 0) {
                        if (cx == to.X && cy == to.Y) return true;
                        break;
                    }
                    // A cell seen before is not queued again, as it was reached with no more
                    // segments than now. The ray still runs on through it, because cells further
                    // along may be new.
                    if (seen.insert({cx, cy}).second) next.push_back({cx, cy});
                }
        frontier = std::move(next);
    }
    return false;
}

TEST(RiversCrossCheck, AgreesWithBreadthFirstSearchOnPartlyEmptiedBoards)
{
    FakeHost host;
    GameState g{host};
    // A fixed seed repeats the same boards from run to run, so a failure can be met again.
    std::mt19937 rng(20261227);
    int pairs = 0, reachable = 0;
    for (int board = 0; board < 120; ++board) {
        host.Seed = 1000u + static_cast<std::uint32_t>(board);
        g.NewArcadeMahjonggGame1Click();
        // The share of tiles kept differs per board, from nearly empty to nearly full, to get both
        // open and blocked paths.
        const double keep = std::uniform_real_distribution<double>(0.05, 0.95)(rng);
        std::vector<int> tiles;
        for (int n = 1; n <= 84; ++n) {
            if (std::uniform_real_distribution<double>(0, 1)(rng) < keep)
                tiles.push_back(n);
            else
                rules_test::Lift(g, n);
        }
        // Both orders of two tiles are asked, so the search is checked in each direction as well.
        for (int a : tiles)
            for (int b : tiles) {
                if (a == b) continue;
                const bool expected = ReachableInThreeSegments(g, g.TilePos[a], g.TilePos[b]);
                ASSERT_EQ(g.CanBeReached(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)), expected)
                    << "board " << board << " tiles " << a << " -> " << b;
                ++pairs;
                // Adds 1 for a true answer and 0 for a false one.
                reachable += expected;
            }
    }
    // Both answers must have been met often, or the check proves little.
    EXPECT_GT(reachable, pairs / 10);
    EXPECT_LT(reachable, pairs - pairs / 10);
}

}  // namespace
