#include "window/Options.h"

#include <QAction>

#include <iterator>

#include "board/GameState.h"
#include "draw/Painter.h"
#include "platform/IniFile.h"
#include "records/LayoutFile.h"
#include "window/Music.h"

namespace {

template <std::size_t N>
void ShowChoice(QAction* const (&group)[N], std::int32_t choice)
{
    for (std::size_t k = 0; k < N; ++k) group[k]->setChecked(static_cast<std::int32_t>(k) == choice);
}

// The number of the first item checked; the last one's number when none is.
template <std::size_t N>
std::int32_t CheckedChoice(QAction* const (&group)[N])
{
    for (std::size_t k = 0; k + 1 < N; ++k)
        if (group[k]->isChecked()) return static_cast<std::int32_t>(k);
    return static_cast<std::int32_t>(N - 1);
}

}  // namespace

TOptions::TOptions(const TOptionItems& optionItems, GameState& game, Painter& painter, LayoutFiles& layoutFiles,
                   const std::unique_ptr<TMusic>& musicPlayer)
    : items(optionItems), state(game), drawing(painter), files(layoutFiles), music(musicPlayer)
{
}

bool TOptions::NeverWarn() const { return items.WarnMe->isChecked(); }

TSettings TOptions::Read(const TIniFile& file, const QString& programFolder)
{
    const TSettings s = ReadSettings(file, programFolder);
    drawing.HighlightMode = s.Highlight;
    items.Moves->setChecked(s.ShowMoves);
    items.WarnMe->setChecked(s.NeverWarn);
    CurrentPlayer = s.CurrentPlayer1;
    state.BoardNumber = s.BoardNumber;
    items.Res800->setChecked(s.SetRes800);
    items.StartupGame->setChecked(s.StartDirectly);
    LastLoadedTileset = s.LastLoadedTileset;
    files.LastLoadedLayout = s.LastLoadedLayout;
    LastLoadedBackground = s.LastLoadedBackground;
    LastLoadedTheme = s.LastLoadedTheme;
    KeyboardLayout = s.KeyboardLayout;
    items.StartMusic->setChecked(s.StartMusic);
    ShowHallOfFame = s.ShowHallOfFame;
    items.CoolMouse->setChecked(s.CoolMouse);
    items.UseTheme->setChecked(s.UseTheme);
    items.ShowTime->setChecked(s.ShowTime);
    items.EnableHall->setChecked(s.EnableHall);
    return s;
}

TSettings TOptions::Gather() const
{
    TSettings s;
    s.Highlight = drawing.HighlightMode;
    s.ShowMoves = items.Moves->isChecked();
    s.PlayMusic = music->PlayMusic;
    s.PlaySounds = music->PlaySounds;
    s.NeverWarn = NeverWarn();
    s.CurrentPlayer1 = CurrentPlayer;
    s.Background = CheckedChoice(items.Background);
    s.BoardNumber = state.BoardNumber;
    s.SetRes800 = items.Res800->isChecked();
    s.StartDirectly = items.StartupGame->isChecked();
    s.Tileset = CheckedChoice(items.Tileset);
    s.LastLoadedTileset = LastLoadedTileset;
    s.LastLoadedLayout = files.LastLoadedLayout;
    s.LastLoadedBackground = LastLoadedBackground;
    s.LastLoadedTheme = LastLoadedTheme;
    s.KeyboardLayout = KeyboardLayout;
    s.StartMusic = items.StartMusic->isChecked();
    s.ShowHallOfFame = items.ShowHallFame->isChecked();
    s.CoolMouse = items.CoolMouse->isChecked();
    s.UseTheme = items.UseTheme->isChecked();
    s.ShowTime = items.ShowTime->isChecked();
    s.EnableHall = items.EnableHall->isChecked();
    return s;
}

void TOptions::ShowHighlightMarks(std::int32_t mode) { ShowChoice(items.Highlight, mode); }
void TOptions::ShowKeyboardMarks(std::int32_t layout) { ShowChoice(items.Keyboard, layout); }
void TOptions::ShowBackgroundMarks(std::int32_t background) { ShowChoice(items.Background, background); }
void TOptions::ShowTilesetMarks(std::int32_t tileset) { ShowChoice(items.Tileset, tileset); }
