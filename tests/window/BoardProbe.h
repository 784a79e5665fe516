// What the window tests read off the real window and do to its board: the status panels' texts,
// where a tile is drawn, a free pair, a button released at a point of the board surface.
#pragma once

#include <QCursor>
#include <QPoint>
#include <QtTest>

#include <string>
#include <utility>

#include "window/PaintBox.h"
#include "window/StatusPanel.h"
#include "window/TVelmar.h"

// The point of the board surface at the centre of pick-map block (i, j).
inline QPoint BlockPoint(const TVelmar& v, int i, int j)
{
    return QPoint(3 * i + 1 + 36 * v.Drawing.LargeWindow, 3 * j + 1 + 25 * v.Drawing.LargeWindow);
}

// The block of the pick map nearest the middle of what shows tile t, as a point of the board surface
// (centre of the block); the tile's first block may lie left of the columns the hover looks at.
inline QPoint SurfacePointOf(const TVelmar& v, int t)
{
    long sumI = 0, sumJ = 0, count = 0;
    for (int i = 0; i < kPickColumns; ++i)
        for (int j = 0; j < kPickRows; ++j)
            if (v.Drawing.PickMap[i][j] == t) sumI += i, sumJ += j, ++count;
    if (count == 0) return QPoint(-1000, -1000);
    int bestI = 0, bestJ = 0;
    long best = -1;
    for (int i = 0; i < kPickColumns; ++i)
        for (int j = 0; j < kPickRows; ++j) {
            if (v.Drawing.PickMap[i][j] != t) continue;
            const long di = i * count - sumI, dj = j * count - sumJ, d = di * di + dj * dj;
            if (best < 0 || d < best) best = d, bestI = i, bestJ = j;
        }
    return BlockPoint(v, bestI, bestJ);
}

// Two free tiles of one group, from the free list; deals again until the board has one.
inline std::pair<int, int> FreePair(TVelmar& v)
{
    for (int deal = 0; deal < 50; ++deal) {
        v.State.IsItFree();
        for (int i = 1; i < v.State.FreeCount; ++i)
            if (MatchGroup(v.State.FreeList[i]) == MatchGroup(v.State.FreeList[i + 1]))
                return {v.State.FreeList[i], v.State.FreeList[i + 1]};
        v.State.BeginGame();
    }
    return {0, 0};
}

// Moves the pointer over the surface point p and releases a button there.
inline void ReleaseAt(TVelmar& v, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    auto* game = v.findChild<TPaintBox*>("Game");
    QCursor::setPos(game->mapToGlobal(p));
    QTest::mouseRelease(game, button, Qt::NoModifier, p);
}

inline std::string PanelText(TVelmar& v, int i)
{
    return std::string(v.findChild<TStatusPanel*>(QStringLiteral("Panel%1").arg(i))->Text());
}
