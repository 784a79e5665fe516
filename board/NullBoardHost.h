// A host that does nothing and answers 0: for code that drives the rules without a window
// (benchmarks, tools, tests of other parts).
#pragma once

#include "board/BoardHost.h"

class NullBoardHost : public BoardHost {
public:
    explicit NullBoardHost(std::uint32_t seed = 1) : seed_(seed) {}
    // BoardView
    void FullRedraw() override {}
    void RedrawTile(std::uint8_t) override {}
    void CopyBackgroundToBuffer() override {}
    void CoverBoardWithBackground() override {}
    std::uint8_t PickMapAt(std::int32_t, std::int32_t) override { return 0; }
    void ClearColoredTile() override {}
    void RepaintWindow() override {}
    void ShowPanelHOF() override {}
    void ClearRepaintHallPanel() override {}
    // BoardSounds
    void SonOK(std::uint8_t) override {}
    void SonBip() override {}
    void SonRemove() override {}
    void LoopMusic() override {}
    // BoardStatus
    void ShowMessage(std::string_view) override {}
    void ShowTitleLine() override {}
    void SetPauseCaptions(std::string_view, std::string_view) override {}
    void WriteScore() override {}
    // BoardInput
    bool AsyncKeyDown(std::uint8_t) override { return false; }
    void MoveCursors() override {}
    void EditorClick(TPoint, std::int32_t, std::int32_t, TMouseButton) override {}
    // BoardPlatform
    std::int32_t TickCount() override { return 0; }
    std::uint32_t RandomSeed() override { return seed_; }
    void ProcessMessages() override {}

private:
    std::uint32_t seed_;
};
