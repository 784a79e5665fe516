/*
 * Fills and shows the score window. ShowScores has PrepareScores build the window and its first
 * list, then centres it and runs it until it is closed. Later lists come from the combo box, whose
 * item index is the layout number minus one. Listing also writes to the hall table, because empty
 * entries get their placeholder there. A damaged entry is reported in a message box once the
 * window is open, but goes to the caller as an exception while the window is being prepared.
 */
#include "records/THighScore.h"

#include "board/Tiles.h"
#include "platform/Convert.h"
#include "records/TimeText.h"
#include "ui_THighScore.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

enum TScoreColumn { colRank, colName, colTime, colMalus };

// Only an item's own caption (the rank) can be edited in place, as in a report list.
class NoEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Without an editor widget the view cannot start editing the cell.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

}  // namespace

THighScore::THighScore(THallOfFame& hall, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::THighScore>()), hallOfFame(hall)
{
    ui->setupUi(this);
    Scores = ui->Scores;
    ComboBox1 = ui->ComboBox1;
    Label1 = ui->Label1;
    BitBtn1 = ui->BitBtn1;

    // A fixed border with the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    Scores->setColumnWidth(colRank, 30);
    Scores->setColumnWidth(colName, 150);
    Scores->setColumnWidth(colTime, 75);
    Scores->setColumnWidth(colMalus, 50);  // a report column's width when none is given
    // A view does not own its delegates; Scores as the parent deletes this one.
    auto* noEditor = new NoEditor(Scores);
    for (int column : {colName, colTime, colMalus})
        Scores->setItemDelegateForColumn(column, noEditor);

    // activated: the player's choices only, so a selection made here lists nothing.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

THighScore::~THighScore() = default;

void THighScore::GenerateList(int layout)
{
    Scores->clear();
    for (int r = 1; r <= kHallRanks; ++r) {
        auto* item = new QTreeWidgetItem(Scores);
        // The flag covers the whole row, which is why the other three columns need NoEditor.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        // Has to come before the entry is read, so that an empty rank is listed with its
        // placeholder.
        FillPlaceholder(hallOfFame, r, layout);
        const THallEntry& entry = hallOfFame(r, layout);
        item->setText(colRank, QString::number(r));
        item->setText(colName, HallName(entry));
        item->setTextAlignment(colTime, Qt::AlignCenter);
        item->setTextAlignment(colMalus, Qt::AlignCenter);
        // If a conversion throws here, the row is already in the list with its rank and name but
        // no times.
        item->setText(colTime, TimeTextString(HallTime(entry)));
        item->setText(colMalus, TimeTextString(HallMalus(entry)));
    }
}

void THighScore::ComboBox1Change()
{
    const int i = ComboBox1->currentIndex();
    // The index is -1 when nothing is selected, which would ask for layout 0.
    if (i < 0) return;
    // Called from a signal, and Qt does not support exceptions that leave a slot, so the error has
    // to end here.
    try {
        GenerateList(i + 1);
    } catch (const EConvertError& error) {
        QMessageBox::critical(this, QApplication::applicationName(), QString::fromUtf8(error.what()));
    }
}

std::unique_ptr<THighScore> PrepareScores(THallOfFame& hall, const TScoresRequest& request)
{
    int layout = request.BoardNumber;
    if (layout == bnExternal) {
        if (request.AfterGame) return nullptr;
        // The combo box has no use for layout 6, so a player who asks for the scores there starts
        // with Traditional.
        layout = bnTraditional;
    }
    auto window = std::make_unique<THighScore>(hall);
    window->ComboBox1->setCurrentIndex(layout - 1);
    // setCurrentIndex does not emit activated, so the first list is filled by hand. If this
    // throws, the unique_ptr deletes the window.
    window->GenerateList(layout);
    if (request.AfterGame) {
        window->ComboBox1->hide();
        window->Label1->setText(QStringLiteral("You reached rank #") + QString::number(request.ReachedRank) +
                                QStringLiteral(", ") + request.CurrentPlayer + QStringLiteral(" !"));
        window->Label1->adjustSize();  // the label grows with its text
        window->Label1->show();
    } else {
        window->Label1->hide();
        window->ComboBox1->show();
    }
    return window;
}

void ShowScores(THallOfFame& hall, const TScoresRequest& request)
{
    const std::unique_ptr<THighScore> window = PrepareScores(hall, request);
    if (!window) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        // A window 400 wide on a screen 1920 wide gets its left edge at 760.
        frame.moveCenter(screen->geometry().center());
        window->move(frame.topLeft());
    }
    window->exec();
}
