#pragma once

#include "records/HallOfFame.h"

#include <vector>

// Every table holds the default entries of a new settings file: 300, 360, ... 840 seconds.
inline void FillDefaults(THallOfFame& hall)
{
    for (int layout = 1; layout <= kHallLayouts; ++layout)
        for (int r = 1; r <= kHallRanks; ++r)
            hall(r, layout) = DefaultHallEntry(r);
}

// Ranks 1 to 10 of one layout, for comparing a table before and after.
inline std::vector<QString> Column(const THallOfFame& hall, int layout)
{
    std::vector<QString> out;
    for (int r = 1; r <= kHallRanks; ++r)
        out.push_back(hall(r, layout));
    return out;
}
