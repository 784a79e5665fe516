// All five board host interfaces in one object that records every action of any of them in one
// ordered list, as readable strings, and answers queries from fields the test sets.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/BoardHost.h"

class FakeHost : public BoardHost {
public:
    // Actions in the order they were made, e.g. "SonOK(5)", "RedrawTile(7)", "FullRedraw".
    std::vector<std::string> Calls;
    // Record the queries (TickCount, RandomSeed, PickMapAt, AsyncKeyDown) too.
    bool RecordQueries = false;

    std::int32_t Now = 0;        // TickCount's answer, in ms
    std::uint32_t Seed = 12345;  // RandomSeed's answer; SeedStep is added after each use
    std::uint32_t SeedStep = 1;
    // PickMapAt(bx, by) answers Pick[by][bx]; blocks outside the map answer 0.
    std::array<std::array<std::uint8_t, 255>, 200> Pick{};
    std::set<std::uint8_t> KeysDown;  // virtual-key codes AsyncKeyDown reports as down

    // Runs at each recorded action, after it is recorded: lets a test look at the game's state at
    // the moment of a repaint or a sound.
    std::function<void(const std::string&)> OnCall;

    void Clear() { Calls.clear(); }

    // BoardView
    void FullRedraw() override { Record("FullRedraw"); }
    void RedrawTile(std::uint8_t t) override { Record("RedrawTile(" + std::to_string(t) + ")"); }
    void CopyBackgroundToBuffer() override { Record("CopyBackgroundToBuffer"); }
    void CoverBoardWithBackground() override { Record("CoverBoardWithBackground"); }
    std::uint8_t PickMapAt(std::int32_t bx, std::int32_t by) override
    {
        Query("PickMapAt(" + std::to_string(bx) + "," + std::to_string(by) + ")");
        if (bx < 0 || by < 0 || bx >= 255 || by >= 200) return 0;
        return Pick[by][bx];
    }
    void ClearColoredTile() override { Record("ClearColoredTile"); }
    void RepaintWindow() override { Record("RepaintWindow"); }
    void ShowPanelHOF() override { Record("ShowPanelHOF"); }
    void ClearRepaintHallPanel() override { Record("ClearRepaintHallPanel"); }

    // BoardSounds
    void SonOK(std::uint8_t t) override { Record("SonOK(" + std::to_string(t) + ")"); }
    void SonBip() override { Record("SonBip"); }
    void SonRemove() override { Record("SonRemove"); }
    void LoopMusic() override { Record("LoopMusic"); }

    // BoardStatus
    void ShowMessage(std::string_view text) override { Record("ShowMessage(" + std::string(text) + ")"); }
    void ShowTitleLine() override { Record("ShowTitleLine"); }
    void SetPauseCaptions(std::string_view menu, std::string_view button) override
    {
        Record("SetPauseCaptions(" + std::string(menu) + "," + std::string(button) + ")");
    }
    void WriteScore() override { Record("WriteScore"); }

    // BoardInput
    bool AsyncKeyDown(std::uint8_t vk) override
    {
        Query("AsyncKeyDown(" + std::to_string(vk) + ")");
        return KeysDown.count(vk) != 0;
    }
    void MoveCursors() override { Record("MoveCursors"); }
    void EditorClick(TPoint p, std::int32_t column, std::int32_t row, TMouseButton) override
    {
        Record("EditorClick(" + std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(column) + "," +
               std::to_string(row) + ")");
    }

    // BoardPlatform
    std::int32_t TickCount() override
    {
        Query("TickCount");
        return Now;
    }
    std::uint32_t RandomSeed() override
    {
        Query("RandomSeed");
        const std::uint32_t s = Seed;
        Seed += SeedStep;
        return s;
    }
    void ProcessMessages() override { Record("ProcessMessages"); }

private:
    void Record(std::string s)
    {
        Calls.push_back(std::move(s));
        if (OnCall) OnCall(Calls.back());
    }
    void Query(std::string s)
    {
        if (RecordQueries) Calls.push_back(std::move(s));
    }
};
