// A game state, a painter and recording hosts, with small pictures built here.
#pragma once

#include "board/GameState.h"
#include "board/NullBoardHost.h"
#include "draw/DrawHost.h"
#include "draw/Painter.h"
#include "platform/Bitmap.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

// Records what the painter asks of the window, in order.
class RecordingDrawHost : public DrawHost {
public:
    std::vector<std::string> Calls;
    std::vector<TRect> Changed;
    bool HallPanel = false;
    bool HallShown = false;
    std::set<int> LevelsDown;

    bool RepaintHallPanel() override { return HallPanel; }
    void ShowPanelHOF() override { Calls.emplace_back("ShowPanelHOF"); }
    void EndOfGame() override { Calls.emplace_back("EndOfGame"); }
    bool LevelDown(int level) override { return LevelsDown.count(level) != 0; }
    bool ShowHallFameChecked() override { return HallShown; }
    void GameChanged(const TRect& r) override
    {
        Calls.emplace_back("GameChanged");
        Changed.push_back(r);
    }
    void HofBoxChanged(const TRect&) override { Calls.emplace_back("HofBoxChanged"); }
};

// Every pixel its own value, opaque.
inline QImage RandomPicture(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
    }
    return img;
}

inline QImage Filled(int w, int h, QRgb v)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(v);
    return img;
}

inline QRgb Px(const Bitmap& b, int x, int y) { return b.canvas().Pixel(x, y); }

inline QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

// First pixel where two pictures differ inside r, as text; empty when equal.
inline std::string FirstDifference(const QImage& a, const QImage& b, const TRect& r)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return "at " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

class DrawTest : public ::testing::Test {
protected:
    DrawTest()
    {
        gs.Stopped = false;
        gs.TilesLeft = 2;
        painter.ImageFond.Image().fill(kBackground);
        UseTileset(RandomPicture(369, 567, 1));
    }

    void UseTileset(const QImage& picture)
    {
        painter.PaiBuffer.Assign(picture);
        painter.ChangeTexture();
    }

    // Puts tile t at the 1-based (X, Y, Z) in both tables.
    void Place(int t, int X, int Y, int Z)
    {
        gs.Board.Set(X, Y, Z, static_cast<std::uint8_t>(t));
        gs.TilePos[static_cast<std::size_t>(t)] = TCellPos{X, Y, Z};
    }

    static constexpr QRgb kBackground = 0xFF3C5A78;

    // The board's host does nothing here: these tests drive the painter directly.
    NullBoardHost boardHost;
    GameState gs{boardHost};
    RecordingDrawHost drawHost;
    Painter painter{gs, drawHost};
};
