/*
 * Settles how a finished game is reported. DecideGameEnd deals with two-player games first, then
 * untimed solitaire, then timed solitaire, where EntersHallOfFame chooses between an entry made by
 * AddHall and the rank message of ResultCaption.
 */
#include "records/GameEnd.h"

#include "board/GameState.h"
#include "records/TimeText.h"

QString ResultCaption(int total)
{
    // The bounds are inclusive and tested upwards: 120 is still a Great Master, 121 a Real Master.
    if (total <= 120) return QStringLiteral("You are a Great Master !");
    if (total <= 180) return QStringLiteral("You are a Real Master !");
    if (total <= 240) return QStringLiteral("You are a Master !");
    if (total <= 300) return QStringLiteral("Very good !");
    if (total <= 360) return QStringLiteral("Not bad, eh.");
    return QStringLiteral("Train again and you shall become a master...");
}

bool EntersHallOfFame(const THallOfFame& hall, bool riversMode, int boardNumber, int total)
{
    // Tested before the entry is read, so a game without a table cannot fail on a damaged one.
    if (riversMode || boardNumber < 1 || boardNumber > kHallLayouts) return false;
    // Against the default rank 10 entry of 840 seconds, 839 enters and 840 does not.
    return total < HallTime(hall(kHallRanks, boardNumber));
}

GameEndResult DecideGameEnd(const GameState& game, bool timeTracking, const QString& currentPlayer, THallOfFame& hall,
                            int& reachedRank)
{
    GameEndResult result;
    if (game.TwoPlayerMode) {
        const int one = game.PlayerScore[plOne];
        const int two = game.PlayerScore[plTwo];
        result.StatusMessage =
            QStringLiteral("Player 1 : %1 / Player 2 : %2").arg(QString::number(one), QString::number(two));
        result.Text = one == two  ? QStringLiteral("DRAW GAME !")
                      : one < two ? QStringLiteral("PLAYER 2 WINS !")
                                  : QStringLiteral("PLAYER 1 WINS !");
        result.Caption = kBoardFinishedCaption;
        return result;
    }
    result.Text = QStringLiteral("Congratulations !! You WON !");
    if (!timeTracking) {
        result.Caption = kBoardFinishedCaption;
        return result;
    }
    const int total = game.PlaySeconds + game.Malus;
    result.Text += QStringLiteral("\r\nYour time is : ") + TimeTextString(total);
    if (EntersHallOfFame(hall, game.RiversMode, game.BoardNumber, total)) {
        // AddHall takes play time and malus apart, since it adds them itself and records both for
        // a later merge.
        AddHall(hall, reachedRank, game.BoardNumber, currentPlayer, game.PlaySeconds, game.Malus);
        result.Caption = kHighScoreCaption;
        result.NewEntry = true;
    } else {
        result.Caption = ResultCaption(total);
    }
    return result;
}
