#pragma once

// The decisions of the end of a game that need no window: the result box's
// text and caption, and whether the game enters the hall of fame. The window
// runs the sequence around them (stop, status refresh, message box, list).

#include "records/HallOfFame.h"

#include <QString>

class GameState;

// The rank message of a total time in seconds.
QString ResultCaption(int total);

// True when a finished solitaire game enters the hall of fame: not Rivers, a
// layout with a table (1..5) and a total strictly below the time of rank 10.
// Reads that time strictly, so a damaged entry raises EConvertError.
bool EntersHallOfFame(const THallOfFame& hall, bool riversMode, int boardNumber, int total);

inline const QString kHighScoreCaption = QStringLiteral("You made a high score !");
inline const QString kBoardFinishedCaption = QStringLiteral("Board finished");

struct GameEndResult {
    QString Text;           // the message box's text
    QString Caption;        // the message box's caption
    QString StatusMessage;  // for the status bar's message panel; empty when it keeps its text
    // AddHall placed the game: repaint the side panel before the box and show
    // the hall-of-fame list after it.
    bool NewEntry = false;
};

// Decides the result of the game just finished and, when it enters the hall
// of fame, enters it (AddHall). timeTracking is the check of "Enable time
// tracking for the Hall of fame". May raise EConvertError (see above); then
// nothing has been entered.
GameEndResult DecideGameEnd(const GameState& game, bool timeTracking, const QString& currentPlayer, THallOfFame& hall,
                            int& reachedRank);
