#pragma once

// The hall-of-fame window: the ten entries of one layout with rank, name, time
// and malus. The player opens it from the menu or the toolbar; the end of a
// game opens it in an after-game form that names the rank just reached.

#include "records/HallOfFame.h"

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
namespace Ui {
class THighScore;
}

class THighScore : public QDialog {
public:
    // Lists entries of hall, the main window's own table: GenerateList writes
    // its placeholders into it.
    explicit THighScore(THallOfFame& hall, QWidget* parent = nullptr);
    ~THighScore() override;

    // Fills Scores with the ten entries of layout 1..5. An empty entry is
    // first replaced in the table by its placeholder (which is then saved
    // with the table). A time or malus that is not a number raises
    // EConvertError; the rows before it stay listed.
    void GenerateList(int layout);
    // The player chose an item of ComboBox1: lists that layout.
    void ComboBox1Change();

    QTreeWidget* Scores;
    QComboBox* ComboBox1;
    QLabel* Label1;
    QPushButton* BitBtn1;

private:
    std::unique_ptr<Ui::THighScore> ui;
    THallOfFame& hallOfFame;
};

// What ShowScores needs from the main window.
struct TScoresRequest {
    int BoardNumber = 1;
    int ReachedRank = 0;
    QString CurrentPlayer;
    // The end of a game asks (the window's HandMask as sender): the combo box
    // gives way to a line naming the rank and the player, and layout 6 opens
    // nothing. Otherwise the player asked from the menu or the toolbar.
    bool AfterGame = false;
};

// The window ShowScores would show, set up for request; null when there is
// nothing to show (after a game on layout 6). Raises EConvertError like
// GenerateList, and then no window is left.
std::unique_ptr<THighScore> PrepareScores(THallOfFame& hall, const TScoresRequest& request);

// Shows the hall-of-fame window modally, centred on the screen, and returns
// when it has been closed. Raises EConvertError before anything is shown when
// an entry of the listed layout is damaged.
void ShowScores(THallOfFame& hall, const TScoresRequest& request);
