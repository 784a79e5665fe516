// The game clock, pause and stop. The host's tick count is the clock; a game's time is its play
// seconds plus its penalty seconds, limited to 6000.
#include "board/GameState.h"

namespace {

constexpr std::int32_t kTimeLimitSeconds = 6000;

// Tick arithmetic wraps like the platform's 32-bit counter instead of overflowing.
std::int32_t TickDiff(std::int32_t later, std::int32_t earlier)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

}  // namespace

// On the clock's path: kept with the rest of the tick (see TVelmar::TimerTick).
[[gnu::hot]] void GameState::Temps()
{
    Sounds.LoopMusic();
    if (!GameOn()) return;
    if (TwoPlayerMode) {
        bool anyDown = false;
        for (int slot = 0; slot < kKeySlots; ++slot) {
            KeyState[slot] = Input.AsyncKeyDown(KeyMap[slot]) ? 1 : 0;
            anyDown = anyDown || KeyState[slot] != 0;
        }
        if (anyDown) Input.MoveCursors();
    }
    PlaySeconds = TickDiff(Platform.TickCount(), StartTick) / 1000;
    // The editor's clock stops at the limit, but not the editor: a stop would drop its clicks
    // and cover its board, and a layout still unfinished could then never be saved.
    if (EditorMode && PlaySeconds + Malus > kTimeLimitSeconds) PlaySeconds = kTimeLimitSeconds - Malus;
    Status.WriteScore();
    if (PlaySeconds + Malus >= kTimeLimitSeconds && !EditorMode) StopGame();
}

void GameState::PauseClick()
{
    if (!GameOn()) return;
    if (Paused) {
        Paused = false;
        StartTick = TickDiff(Platform.TickCount(), PausedMs);
        Status.ShowMessage("Pause OFF.");
        Status.SetPauseCaptions("&Pause", "Pause");
        View.FullRedraw();
    } else {
        Paused = true;
        PausedMs = TickDiff(Platform.TickCount(), StartTick);
        Status.ShowMessage("Pause ON.");
        Status.SetPauseCaptions("&Continue", "Play");
        View.CoverBoardWithBackground();
    }
}

void GameState::Stop() { StopGame(); }

void GameState::StopGame()
{
    Stopped = true;
    if (Paused) {
        Paused = false;
        StartTick = TickDiff(Platform.TickCount(), PausedMs);
        Status.SetPauseCaptions("&Pause", "Pause");
    }
    Paused = false;
    View.CoverBoardWithBackground();
}
