/*
 * Connects each stored option with the place where it lives while the game runs. The constructor
 * builds a table of getters and setters over check marks, members and fields of other objects.
 * Read passes loaded values through the setters, and Gather collects them through the getters,
 * both by way of EachKey. The Show functions move the marks of the exclusive groups, from which
 * the background and tileset getters compute their numbers.
 */
#include "window/Options.h"

#include <QAction>

#include <iterator>
#include <type_traits>

#include "board/GameState.h"
#include "draw/Painter.h"
#include "platform/IniFile.h"
#include "records/LayoutFile.h"
#include "window/Music.h"

namespace {

// The item's index is the stored number, so the order in the array must match the enums. A choice
// of 7 in a group of three matches no index and clears them all.
template <std::size_t N>
void ShowChoice(QAction* const (&group)[N], std::int32_t choice)
{
    for (std::size_t k = 0; k < N; ++k)
        group[k]->setChecked(static_cast<std::int32_t>(k) == choice);
}

// The number of the first item checked; the last one's number when none is.
template <std::size_t N>
std::int32_t CheckedChoice(QAction* const (&group)[N])
{
    // The last item is not tested, as it is the answer either way: an unmarked background group
    // reads as 3 and an unmarked tileset group as 2.
    for (std::size_t k = 0; k + 1 < N; ++k)
        if (group[k]->isChecked()) return static_cast<std::int32_t>(k);
    return static_cast<std::int32_t>(N - 1);
}

}  // namespace

// The places keep references into state, drawing, files and music, which must outlive this object.
// music is a reference to the owner's pointer, so it may still be empty here but must be filled
// before Gather runs.
TOptions::TOptions(const TOptionItems& optionItems, GameState& state, Painter& drawing, LayoutFiles& files,
                   const std::unique_ptr<TMusic>& music)
    : items(optionItems)
{
    // The action's pointer is copied into the lambdas now, so the menu items must exist before the
    // options are built.
    const auto mark = [](QAction* item) {
        return TOptionPlace<bool>{[item] { return item->isChecked(); },
                                  [item](const bool& on) { item->setChecked(on); }};
    };
    // Binds to the variable itself and not to its present value, so later changes are seen by
    // Gather. The type of the place follows from that of the variable.
    const auto held = [](auto& value) {
        using T = std::remove_reference_t<decltype(value)>;
        return TOptionPlace<T>{[&value] { return value; }, [&value](const T& stored) { value = stored; }};
    };
    TOptionPlaces& p = places;
    p.Highlight = held(drawing.HighlightMode);
    p.ShowMoves = mark(items.Moves);
    // Start-up hands both to the music at once, which may find it cannot play.
    p.PlayMusic = {[&music] { return music->PlayMusic; }, {}};
    p.PlaySounds = {[&music] { return music->PlaySounds; }, {}};
    p.NeverWarn = mark(items.WarnMe);
    p.CurrentPlayer1 = held(CurrentPlayer);
    // The groups' marks are shown late in start-up, once the side panel and layout are set.
    p.Background = {[this] { return CheckedChoice(items.Background); }, {}};
    p.BoardNumber = held(state.BoardNumber);
    p.SetRes800 = mark(items.Res800);
    p.StartDirectly = mark(items.StartupGame);
    p.Tileset = {[this] { return CheckedChoice(items.Tileset); }, {}};
    p.LastLoadedTileset = held(LastLoadedTileset);
    p.LastLoadedLayout = held(files.LastLoadedLayout);
    p.LastLoadedBackground = held(LastLoadedBackground);
    p.LastLoadedTheme = held(LastLoadedTheme);
    p.KeyboardLayout = held(KeyboardLayout);
    p.StartMusic = mark(items.StartMusic);
    // The side panel opens by the stored value; the close writes its mark.
    p.ShowHallOfFame = {mark(items.ShowHallFame).Get, held(ShowHallOfFame).Set};
    p.CoolMouse = mark(items.CoolMouse);
    p.UseTheme = mark(items.UseTheme);
    p.ShowTime = mark(items.ShowTime);
    p.EnableHall = mark(items.EnableHall);
}

bool TOptions::NeverWarn() const { return items.WarnMe->isChecked(); }

TSettings TOptions::Read(const TIniFile& file, const QString& programFolder)
{
    const TSettings s = ReadSettings(file, programFolder);
    // Four places have no setter: PlayMusic, PlaySounds, Background and Tileset. Their values are
    // skipped here and reach start-up only through the returned settings; calling an empty
    // std::function would throw.
    EachKey(
        [](const char*, const auto& place, const auto& value) {
            if (place.Set) place.Set(value);
        },
        places, s);
    return s;
}

TSettings TOptions::Gather() const
{
    TSettings s;
    // The getter is called without a test, so a new option must be given a Get even if it has no
    // Set.
    EachKey([](const char*, const auto& place, auto& value) { value = place.Get(); }, places, s);
    return s;
}

void TOptions::ShowHighlightMarks(std::int32_t mode) { ShowChoice(items.Highlight, mode); }
void TOptions::ShowKeyboardMarks(std::int32_t layout) { ShowChoice(items.Keyboard, layout); }
void TOptions::ShowBackgroundMarks(std::int32_t background) { ShowChoice(items.Background, background); }
void TOptions::ShowTilesetMarks(std::int32_t tileset) { ShowChoice(items.Tileset, tileset); }
