// The game clock, pause and stop. The host's tick count is the clock; a game's time is its play
// seconds plus its penalty seconds, limited to 6000.
#include "board/GameState.h"

namespace {

constexpr std::int32_t kTimeLimitSeconds = 6000;

// Tick arithmetic wraps like the platform's 32-bit counter instead of overflowing.
std::int32_t TickDiff(std::int32_t later, std::int32_t earlier) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

}  // namespace

void GameState::Temps() {
    Host.LoopMusic();
    if (BoardCleared || Stopped) return;
    if (TwoPlayerMode) {
        bool anyDown = false;
        for (int slot = 0; slot < kKeySlots; ++slot) {
            KeyState[slot] = Host.AsyncKeyDown(KeyMap[slot]) ? 1 : 0;
            anyDown = anyDown || KeyState[slot] != 0;
        }
        if (anyDown) Host.MoveCursors();
    }
    PlaySeconds = TickDiff(Host.TickCount(), StartTick) / 1000;
    // The editor's clock stops at the limit, but not the editor: a stop would drop its clicks
    // and cover its board, and a layout still unfinished could then never be saved.
    if (EditorMode && PlaySeconds + Malus > kTimeLimitSeconds) PlaySeconds = kTimeLimitSeconds - Malus;
    Host.WriteScore();
    if (PlaySeconds + Malus >= kTimeLimitSeconds && !EditorMode) StopGame();
}

void GameState::PauseClick() {
    if (Stopped || BoardCleared) return;
    if (Paused) {
        Paused = false;
        StartTick = TickDiff(Host.TickCount(), PausedMs);
        Host.ShowMessage("Pause OFF.");
        Host.SetPauseCaptions("&Pause", "Pause");
        Host.FullRedraw();
    } else {
        Paused = true;
        PausedMs = TickDiff(Host.TickCount(), StartTick);
        Host.ShowMessage("Pause ON.");
        Host.SetPauseCaptions("&Continue", "Play");
        Host.CoverBoardWithBackground();
    }
}

void GameState::Stop() { StopGame(); }

void GameState::StopGame() {
    Stopped = true;
    if (Paused) {
        Paused = false;
        StartTick = TickDiff(Host.TickCount(), PausedMs);
        Host.SetPauseCaptions("&Pause", "Pause");
    }
    Paused = false;
    Host.CoverBoardWithBackground();
}
