/*
 * Keeps the ranked tables as fixed-width text and changes them in memory. LoadHallOfFame fills the
 * table from the settings and SaveHallOfFame writes it back through HallValues. AddHall and
 * FillPlaceholder change entries and log each change in RunChanges, which MergeHallOfFame replays
 * through the same two functions onto a freshly read table.
 */
#include "records/HallOfFame.h"

#include "platform/Convert.h"
#include "platform/IniFile.h"

#include <stdexcept>

namespace {

constexpr int kNameLength = 8;
constexpr int kTimeStart = 9;    // characters 10 to 13, counted from 0
constexpr int kMalusStart = 14;  // characters 15 to 18
constexpr int kNumberLength = 4;

QString rightAligned(int value) { return QString::number(value).rightJustified(kNumberLength, u' '); }

THallEntry dashEntry(int seconds)
{
    // The dashes and six blanks fill the name field and its separator, 9 characters, so the
    // seconds start at kTimeStart.
    return QStringLiteral("---      ") + rightAligned(seconds) + QStringLiteral("    0");
}

// Callers pass at most four characters, so value cannot overflow. A field " 12a" gives 12, "abc"
// gives 0.
int lenientNumber(const QString& field)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == u' ')
        ++i;
    int value = 0;
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i)
        value = value * 10 + (field[i].unicode() - u'0');
    return value;
}

QString rankKey(int rank) { return QStringLiteral("Rank") + QString::number(rank); }

}  // namespace

const std::array<const char*, kHallLayouts + 1> HallSections = {
    "", "Traditional", "Dragon", "BigHole", "Theater", "Beatle",
};

THallEntry MakeHallEntry(const QString& name, int total, int malus)
{
    // "Anna" with total 95 and malus 20 becomes "Anna", five blanks, "  95", a blank and "  20",
    // 18 characters in all.
    return name.left(kNameLength).leftJustified(kNameLength, u' ') + u' ' + rightAligned(total) + u' ' +
           rightAligned(malus);
}

THallEntry DefaultHallEntry(int rank) { return dashEntry(60 * rank + 240); }

THallEntry PlaceholderHallEntry(int rank) { return dashEntry(30 * rank + 210); }

QString HallName(const THallEntry& entry) { return entry.left(kNameLength); }

// An entry too short to reach this field yields an empty string, which holds no number and so
// raises.
int HallTime(const THallEntry& entry) { return StrToInt(entry.mid(kTimeStart, kNumberLength)); }

int HallMalus(const THallEntry& entry) { return StrToInt(entry.mid(kMalusStart, kNumberLength)); }

int LenientHallTime(const THallEntry& entry) { return lenientNumber(entry.mid(kTimeStart, kNumberLength)); }

int LenientHallMalus(const THallEntry& entry) { return lenientNumber(entry.mid(kMalusStart, kNumberLength)); }

THallEntry& THallOfFame::operator()(int rank, int layout)
{
    if (rank < 0 || rank > kBound || layout < 0 || layout > kBound)
        throw std::out_of_range("hall of fame index out of range");
    // Rows are ranks, 11 entries each: rank 10 of layout 5 is at 10 * 11 + 5 = 115.
    return entries_[rank * (kBound + 1) + layout];
}

const THallEntry& THallOfFame::operator()(int rank, int layout) const
{
    // Casting const away only shares the bounds check; the entry is not modified and goes out as a
    // const reference.
    return const_cast<THallOfFame&>(*this)(rank, layout);
}

void LoadHallOfFame(THallOfFame& hall, const TIniFile& settings)
{
    for (int layout = 1; layout <= kHallLayouts; ++layout)
        for (int rank = 1; rank <= kHallRanks; ++rank)
            hall(rank, layout) =
                settings.ReadString(QLatin1String(HallSections[layout]), rankKey(rank), DefaultHallEntry(rank));
}

QList<TIniValue> HallValues(const THallOfFame& hall)
{
    QList<TIniValue> values;
    for (int layout = 1; layout <= kHallLayouts; ++layout)
        for (int rank = 1; rank <= kHallRanks; ++rank)
            values.push_back({QLatin1String(HallSections[layout]), rankKey(rank), hall(rank, layout)});
    return values;
}

void SaveHallOfFame(const THallOfFame& hall, TIniFile& settings) { settings.WriteValues(HallValues(hall)); }

void AddHall(THallOfFame& hall, int& reachedRank, int boardNumber, const QString& currentPlayer, int playSeconds,
             int malus)
{
    if (boardNumber < 1 || boardNumber > kHallLayouts) return;
    const int total = playSeconds + malus;
    // Rank 10 is also the answer when no entry has a time of at least total, so callers decide
    // beforehand whether the game qualifies.
    int pos = kHallRanks;
    for (int r = 1; r <= kHallRanks; ++r) {
        if (LenientHallTime(hall(r, boardNumber)) >= total) {
            pos = r;
            break;
        }
    }
    // Equal times: the older entry stays ahead unless its malus is greater.
    if (LenientHallTime(hall(pos, boardNumber)) == total && LenientHallMalus(hall(pos, boardNumber)) <= malus) {
        // With 300 seconds and malus 20 at rank 1, a new 300 with malus 30 moves to rank 2. From
        // rank 10 there is nowhere lower, so the game is dropped before anything is changed or
        // logged.
        if (pos == kHallRanks) return;
        ++pos;
    }
    // Runs from the bottom up so that each entry is copied before it is overwritten; the old rank
    // 10 falls out.
    for (int r = kHallRanks; r > pos; --r)
        hall(r, boardNumber) = hall(r - 1, boardNumber);
    hall(pos, boardNumber) = MakeHallEntry(currentPlayer, total, malus);
    reachedRank = pos;
    // Logged only once the game is entered, with the uncut player name and the two times that a
    // replay needs.
    hall.RunChanges.push_back({false, boardNumber, pos, currentPlayer, playSeconds, malus});
}

void FillPlaceholder(THallOfFame& hall, int rank, int layout)
{
    THallEntry& entry = hall(rank, layout);
    // A garbled entry is not empty and stays as it is.
    if (!entry.isEmpty()) return;
    entry = PlaceholderHallEntry(rank);
    hall.RunChanges.push_back({true, layout, rank, QString(), 0, 0});
}

THallOfFame MergeHallOfFame(const THallOfFame& fromFile, const std::vector<THallChange>& runChanges)
{
    THallOfFame merged = fromFile;
    for (const THallChange& change : runChanges) {
        if (change.Placeholder) {
            FillPlaceholder(merged, change.Rank, change.Layout);
            continue;
        }
        // Stays true if HallTime throws, since the assignment below is then never reached.
        bool beatsRankTen = true;
        try {
            beatsRankTen = change.PlaySeconds + change.Malus < HallTime(merged(kHallRanks, change.Layout));
        } catch (const EConvertError&) {
            // A damaged last entry gives way rather than a game won.
        }
        // The rank reached in the merged table is not reported back. It may differ from
        // change.Rank, which only placeholders use here.
        int rank = 0;
        if (beatsRankTen) AddHall(merged, rank, change.Layout, change.Player, change.PlaySeconds, change.Malus);
    }
    // The replay logged its own changes in merged, and the copy may have brought some from
    // fromFile; left in, they would be applied again by a later merge.
    merged.RunChanges.clear();
    return merged;
}
