#include <benchmark/benchmark.h>

#include "board/GameState.h"

namespace {
// Just enough of a host for dealing.
class QuietHost : public BoardHost {
public:
    std::int32_t TickCount() override { return 0; }
    std::uint32_t RandomSeed() override { return 4242; }
    void FullRedraw() override {}
    void RedrawTile(std::uint8_t) override {}
    void CopyBackgroundToBuffer() override {}
    void CoverBoardWithBackground() override {}
    std::uint8_t PickMapAt(std::int32_t, std::int32_t) override { return 0; }
    void ClearColoredTile() override {}
    void RepaintWindow() override {}
    void SonOK(std::uint8_t) override {}
    void SonBip() override {}
    void SonRemove() override {}
    void LoopMusic() override {}
    void ShowMessage(std::string_view) override {}
    void ShowTitleLine() override {}
    void SetPauseCaptions(std::string_view, std::string_view) override {}
    void WriteScore() override {}
    bool AsyncKeyDown(std::uint8_t) override { return false; }
    void MoveCursors() override {}
    void ShowPanelHOF() override {}
    void ClearRepaintHallPanel() override {}
    void EditorClick(TPoint, std::int32_t, std::int32_t, TMouseButton) override {}
    void ProcessMessages() override {}
};

void BM_IsItFree_FullTraditional(benchmark::State& state) {
    QuietHost host;
    GameState game(host);
    game.BoardNumber = bnTraditional;
    game.ResetGame();
    for (auto _ : state) {
        game.IsItFree();
        benchmark::DoNotOptimize(game.MovesLeft);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IsItFree_FullTraditional);

void BM_Dispo_FullTraditional(benchmark::State& state) {
    QuietHost host;
    GameState game(host);
    game.BoardNumber = bnTraditional;
    game.ResetGame();
    int n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.Dispo(n));
        n = n == 144 ? 1 : n + 1;
    }
}
BENCHMARK(BM_Dispo_FullTraditional);
}  // namespace
