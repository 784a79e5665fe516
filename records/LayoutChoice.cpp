/*
 * Carries a layout change from the menu item to the game state and the window. SelectItem drops a
 * choice of the layout already in use; SelectedLayout skips that test, so a caller can apply the
 * same number again. The number is stored before Warn runs, since Warn may deal at once.
 */
#include "records/LayoutChoice.h"

#include "board/GameState.h"

QString BuiltInLayoutMessage(std::int32_t boardNumber)
{
    switch (boardNumber) {
    case bnTraditional: return QStringLiteral("Layout TRADITIONAL selected.");
    case bnBigHole: return QStringLiteral("Layout BIG HOLE selected.");
    case bnTheater: return QStringLiteral("Layout THEATER selected.");
    case bnBeatle: return QStringLiteral("Layout BEATLE selected.");
    default: return QString();
    }
}

LayoutChoice::LayoutChoice(GameState& state, LayoutHost& layoutHost) : game(state), host(layoutHost) {}

void LayoutChoice::SelectItem(std::int32_t boardNumber)
{
    if (game.BoardNumber == boardNumber) return;
    SelectedLayout(boardNumber);
    // After the notice or the deal, so it replaces what the deal wrote.
    host.ShowStatusMessage(BuiltInLayoutMessage(boardNumber));
}

void LayoutChoice::SelectedLayout(std::int32_t n)
{
    game.BoardNumber = n;
    host.SetLayoutChecks(n);
    host.ClearReachedRank();
    Warn();
}

void LayoutChoice::Warn()
{
    const bool neverWarn = host.WarnMeChecked();
    if (!neverWarn && !WarnShown && !game.Stopped) {
        host.ShowLayoutNotice(kLayoutNoticeCaption, kLayoutNoticeText);
        WarnShown = true;
    }
    if (!neverWarn) return;
    // The Rivers deal does not depend on GameOn; in the other case nothing is dealt while GameOn
    // is false.
    if (game.RiversMode)
        game.FourRivers();
    else if (game.GameOn())
        game.BeginGame();
}
