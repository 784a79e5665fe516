// Whole games without a window: seeded deals played through the selection operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

#include "FakeHost.h"
#include "RulesHelpers.h"
#include "board/GameState.h"

using rules_test::Consistent;
using rules_test::Moves;

namespace {

struct Game {
    const char* name;
    std::int32_t boardNumber;  // 0 for the Rivers game
    // A seed whose deal the search below clears (few Beatle deals can be cleared at all); the
    // seeds after it are tried when it no longer does.
    std::uint32_t clearingSeed;
};

using Move = std::pair<std::uint8_t, std::uint8_t>;

void PrintTo(const Game& game, std::ostream* os) { *os << game.name; }

void Deal(GameState& g, const Game& game)
{
    if (game.boardNumber == 0) {
        g.NewArcadeMahjonggGame1Click();
    } else {
        g.BoardNumber = game.boardNumber;
        g.ResetGame();
    }
}

// Plays one pair and checks the board after the removal: the counts, both tables and the history.
void PlayChecked(GameState& g, Move pair)
{
    const int l = g.TilesLeft;
    const THistoryEntry first{pair.first, g.TilePos[pair.first].X, g.TilePos[pair.first].Y, g.TilePos[pair.first].Z};
    const THistoryEntry second{pair.second, g.TilePos[pair.second].X, g.TilePos[pair.second].Y,
                               g.TilePos[pair.second].Z};
    rules_test::Play(g, pair);
    ASSERT_EQ(g.TilesLeft, l - 2) << "pair " << int(pair.first) << "," << int(pair.second) << " was not removed";
    ASSERT_TRUE(Consistent(g));
    ASSERT_EQ(g.History[145 - l], first);
    ASSERT_EQ(g.History[146 - l], second);
    ASSERT_EQ(g.P1First, 0);
    ASSERT_EQ(g.P1Second, 0);
}

// The tiles still on the board, as a key for the positions already searched.
struct BoardKey {
    std::array<std::uint64_t, 3> bits{};
    bool operator==(const BoardKey&) const = default;
};
struct BoardKeyHash {
    std::size_t operator()(const BoardKey& k) const { return k.bits[0] ^ (k.bits[1] * 31) ^ (k.bits[2] * 131); }
};
BoardKey KeyOf(const GameState& g)
{
    BoardKey k;
    for (int n = 1; n <= kTileCount; ++n)
        if (g.OnBoard(n)) k.bits[n / 64] |= std::uint64_t{1} << (n % 64);
    return k;
}

// Depth-first search for a clearing order, taking moves back with Undo; gives up after `budget`
// positions.
class Solver {
public:
    Solver(GameState& g, int budget) : g_(g), budget_(budget) {}
    bool Run()
    {
        if (g_.TilesLeft == 0) return true;
        if (--budget_ < 0 || !seen_.insert(KeyOf(g_)).second) return false;
        auto moves = Moves(g_);
        // A group whose tiles left are all free can go at no risk: try nothing else.
        for (auto m : moves)
            if (AllFree(MatchGroup(m.first), moves)) {
                moves = {m};
                break;
            }
        // Otherwise upper tiles first: they block the most.
        std::stable_sort(moves.begin(), moves.end(), [&](auto a, auto b) { return Height(a) > Height(b); });
        for (auto m : moves) {
            PlayChecked(g_, m);
            if (::testing::Test::HasFatalFailure()) return false;
            if (Run()) return true;
            const int before = g_.TilesLeft;
            g_.Back();
            EXPECT_EQ(g_.TilesLeft, before + 2);
            EXPECT_TRUE(Consistent(g_));
        }
        return false;
    }

private:
    // Every tile of the group still on the board takes part in some move.
    bool AllFree(int group, const std::vector<Move>& moves) const
    {
        int onBoard = 0, free = 0;
        for (int n = group * 4 + 1; n <= group * 4 + 4; ++n) {
            if (!g_.OnBoard(n)) continue;
            ++onBoard;
            for (auto m : moves)
                if (m.first == n || m.second == n) {
                    ++free;
                    break;
                }
        }
        return onBoard == free && (onBoard == 2 || onBoard == 4);
    }
    int Height(Move m) const { return g_.TilePos[m.first].Z + g_.TilePos[m.second].Z; }
    GameState& g_;
    int budget_;
    std::unordered_set<BoardKey, BoardKeyHash> seen_;
};

// A game dealt from a fixed seed, with a player who picks among the moves at random.
struct SeededGame {
    FakeHost host;
    GameState g{host};
    std::mt19937 choose;
    SeededGame(const Game& game, std::uint32_t seed) : choose(seed)
    {
        host.Seed = seed;
        Deal(g, game);
    }
    Move AnyOf(const std::vector<Move>& moves)
    {
        return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(choose)];
    }
};

class WholeGames : public ::testing::TestWithParam<Game> {};

TEST_P(WholeGames, PlayedToTheEndThenRestarted)
{
    int restarted = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        SeededGame game(GetParam(), seed);
        GameState& g = game.g;
        const TBoard dealt = g.Board;
        const auto dealtPos = g.TilePos;
        for (;;) {
            const auto moves = Moves(g);
            if (moves.empty()) break;
            PlayChecked(g, game.AnyOf(moves));
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (g.TilesLeft == 0) continue;  // nothing is left to restart
        game.host.Clear();
        g.Restart();
        ++restarted;
        EXPECT_EQ(g.TilesLeft, g.TilesDealt);
        EXPECT_EQ(g.Board, dealt);
        EXPECT_EQ(g.TilePos, dealtPos);
        EXPECT_EQ(game.host.Calls.back(), "ShowMessage(Game restarted.)");
    }
    EXPECT_GT(restarted, 0);
}

TEST_P(WholeGames, SomeSeedClearsTheBoard)
{
    bool cleared = false;
    for (std::uint32_t seed = GetParam().clearingSeed; seed < GetParam().clearingSeed + 40 && !cleared; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        SeededGame game(GetParam(), seed);
        GameState& g = game.g;
        cleared = Solver(g, 20000).Run();
        if (::testing::Test::HasFailure()) return;
        if (cleared) {
            EXPECT_TRUE(Consistent(g));
        }
    }
    EXPECT_TRUE(cleared);
}

// A player who shuffles when no move is left: the game goes on to the end on every layout.
TEST_P(WholeGames, ShufflingWhenStuckPlaysOnToTheEnd)
{
    int clearedGames = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        SeededGame game(GetParam(), seed);
        GameState& g = game.g;
        for (;;) {
            auto moves = Moves(g);
            if (moves.empty()) {
                const auto history = g.History;
                const int before = g.TilesLeft;
                g.Shuffle1Click();
                ASSERT_TRUE(Consistent(g));
                ASSERT_EQ(g.TilesLeft, before);
                ASSERT_EQ(g.History, history);
                moves = Moves(g);
                if (moves.empty()) break;  // no arrangement opens what is left
            }
            PlayChecked(g, game.AnyOf(moves));
            if (::testing::Test::HasFatalFailure()) return;
            if (g.TilesLeft == 0) break;
        }
        clearedGames += g.TilesLeft == 0;
    }
    EXPECT_GT(clearedGames, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WholeGames,
                         ::testing::Values(Game{"Traditional", bnTraditional, 6}, Game{"BigHole", bnBigHole, 19},
                                           Game{"Theater", bnTheater, 1}, Game{"Beatle", bnBeatle, 731},
                                           Game{"Rivers", 0, 1}),
                         [](const ::testing::TestParamInfo<Game>& info) { return info.param.name; });

}  // namespace
