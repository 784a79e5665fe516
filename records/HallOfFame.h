#pragma once

// The hall of fame: the ten best times of each layout 1..5, kept as entries of
// a fixed text form in the settings file.

#include "platform/IniFile.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

// 18 characters: the name in 8, a blank, the total seconds right-aligned in 4,
// a blank, the malus seconds right-aligned in 4. Entries read from the file
// are kept as they stand, so one may be shorter, longer or garbled.
using THallEntry = QString;

// The name filled with blanks or cut to exactly 8 characters.
THallEntry MakeHallEntry(const QString& name, int total, int malus);
// The entry a missing settings key gives rank r: "---", 60 r + 240 seconds, malus 0.
THallEntry DefaultHallEntry(int rank);
// What the hall-of-fame list puts in place of an empty entry: "---", 30 r + 210 seconds.
THallEntry PlaceholderHallEntry(int rank);

// Characters 1 to 8, trailing blanks included.
QString HallName(const THallEntry& entry);
// Characters 10 to 13 and 15 to 18 read strictly: raise EConvertError when
// they hold no number (the hall-of-fame list, the side panel, the rank-10 test).
int HallTime(const THallEntry& entry);
int HallMalus(const THallEntry& entry);
// The same fields read leniently, as AddHall does: the digits after leading
// blanks up to the first other character; no digit gives 0. Never fails.
int LenientHallTime(const THallEntry& entry);
int LenientHallMalus(const THallEntry& entry);

constexpr int kHallRanks = 10;
constexpr int kHallLayouts = 5;

// The settings-file section of each layout's table, indexed by layout 1..5.
extern const std::array<const char*, kHallLayouts + 1> HallSections;

// A change a run made to its table: a game entered by AddHall, or a
// placeholder put in for an empty entry by the hall-of-fame list.
struct THallChange {
    bool Placeholder = false;
    int Layout = 0;
    int Rank = 0;  // the rank taken in the run's own table, or the placeholder's
    QString Player;
    int PlaySeconds = 0;
    int Malus = 0;
};

// Entries indexed [rank, layout]; ranks and layouts run 0..10 like the table
// the game was designed with, of which ranks 1..10 of layouts 1..5 are used.
class THallOfFame {
public:
    static constexpr int kBound = 10;
    // Throws std::out_of_range outside 0..10.
    THallEntry& operator()(int rank, int layout);
    const THallEntry& operator()(int rank, int layout) const;

    // What this run changed since the table was loaded, in order, so that the
    // close can make the same changes to the table another copy of the game
    // may have written meanwhile.
    std::vector<THallChange> RunChanges;

private:
    std::array<THallEntry, (kBound + 1) * (kBound + 1)> entries_;
};

// Fills all 50 used entries from "Rank1".."Rank10" of each section; a missing
// key gives the default entry, a present one is taken unchanged.
void LoadHallOfFame(THallOfFame& hall, const TIniFile& settings);
// All 50 used entries as values for the settings file, the Dragon table's
// included, section by section and rank by rank.
QList<TIniValue> HallValues(const THallOfFame& hall);
// Writes them as one replace of the file. A failing write raises the settings
// file's error and changes nothing.
void SaveHallOfFame(const THallOfFame& hall, TIniFile& settings);

// Enters a finished game into the table of layout boardNumber (1..5; any
// other number enters nothing) and sets reachedRank. A total equal to an
// entry's goes below it unless that entry's malus is greater; when that would
// be below rank 10 nothing is entered and reachedRank keeps its value.
void AddHall(THallOfFame& hall, int& reachedRank, int boardNumber, const QString& currentPlayer, int playSeconds,
             int malus);

// Puts the placeholder in for entry [rank, layout] when it is empty (the
// hall-of-fame list does so before it shows the entry).
void FillPlaceholder(THallOfFame& hall, int rank, int layout);

// The table as the file holds it (fromFile) with this run's changes made to
// it again in their order: each game entered by the same ranking and tie rule
// when it beats the file's rank 10 (or rank 10 holds no time), each
// placeholder where the entry is still empty. So no copy of the game loses
// another's entries; with no other copy the result is the run's own table.
THallOfFame MergeHallOfFame(const THallOfFame& fromFile, const std::vector<THallChange>& runChanges);
