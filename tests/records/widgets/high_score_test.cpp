// The hall-of-fame window: which layout it lists, its rows, the placeholder
// for an empty entry, the player's choice of layout and the after-game form.

#include "records/THighScore.h"

#include "HallTables.h"
#include "platform/Convert.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// Each layout's names tell the tables apart: "L<layout>R<rank>".
void FillNamed(THallOfFame& hall)
{
    FillDefaults(hall);
    // The seconds, 100 * r + layout, differ for every entry, and the malus equals the rank: layout
    // 4, rank 4 holds 404 seconds and malus 4. A row from the wrong table or rank is recognisable
    // by its numbers too.
    for (int layout = 1; layout <= kHallLayouts; ++layout)
        for (int r = 1; r <= kHallRanks; ++r)
            hall(r, layout) = MakeHallEntry(QStringLiteral("L%1R%2").arg(layout).arg(r), 100 * r + layout, r);
}

// Reads the texts from top to bottom as the list holds them, so the comparison covers the order
// and number of rows as well as their content.
QStringList Column(const QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// The names are padded to eight characters, since the window shows them with the blanks of the
// stored entry.
QStringList NamesOf(int layout)
{
    QStringList out;
    for (int r = 1; r <= kHallRanks; ++r)
        out << QStringLiteral("L%1R%2").arg(layout).arg(r).leftJustified(8, u' ');
    return out;
}

// Runs check on the modal window or message box once it is up.
void WhenModal(std::function<void(QWidget*)> check)
{
    // The timer fires in the next event loop to run, which is the one the modal window starts.
    // WhenModal must therefore be called before the blocking call, and check has to close the
    // window or that call does not return.
    QTimer::singleShot(0, qApp, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        // On failure QVERIFY leaves this lambda alone, so check is never handed a null window.
        QVERIFY(modal);
        check(modal);
    });
}

}  // namespace

class HighScoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Velmar 3.01")); }

    void theFormAsDesigned()
    {
        THallOfFame hall;
        FillDefaults(hall);
        THighScore window(hall);
        // The window is not shown in this test, so polishing is asked for explicitly to have style
        // and fonts settled before they are measured.
        window.ensurePolished();
        QCOMPARE(window.windowTitle(), QStringLiteral("High Scores"));
        QCOMPARE(window.size(), QSize(329, 250));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));

        QCOMPARE(window.Scores->geometry(), QRect(8, 11, 313, 190));
        QCOMPARE(window.Scores->headerItem()->text(0), QStringLiteral("Rk"));
        QCOMPARE(window.Scores->headerItem()->text(1), QStringLiteral("Name"));
        QCOMPARE(window.Scores->headerItem()->text(2), QStringLiteral("Time"));
        QCOMPARE(window.Scores->headerItem()->text(3), QStringLiteral("Malus"));
        QCOMPARE(window.Scores->columnWidth(0), 30);
        QCOMPARE(window.Scores->columnWidth(1), 150);
        QCOMPARE(window.Scores->columnWidth(2), 75);
        // Fonts are compared in pixels, which unlike points do not depend on the screen's
        // resolution.
        QCOMPARE(window.Scores->font().pixelSize(), 12);
        QCOMPARE(window.Scores->font().family(), QStringLiteral("Courier New"));

        QCOMPARE(window.ComboBox1->geometry(), QRect(8, 216, 241, 21));
        QVERIFY(!window.ComboBox1->isEditable());
        // The order is binding: an item's index plus one is the number of the layout it lists.
        const QStringList items{"Traditional Layout", "Dragon Layout", "Big Hole Layout", "Theater Layout",
                                "Beatle Layout"};
        QCOMPARE(window.ComboBox1->count(), items.size());
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(window.ComboBox1->itemText(i), items[i]);

        QCOMPARE(window.Label1->pos(), QPoint(16, 218));
        // isHidden is asked and not isVisible, because inside a window that has not been shown
        // isVisible is false for every child.
        QVERIFY(window.Label1->isHidden());
        QCOMPARE(window.Label1->font().family(), QStringLiteral("Arial"));
        QCOMPARE(window.Label1->font().pixelSize(), 12);

        QCOMPARE(window.BitBtn1->text(), QStringLiteral("Done"));
        QCOMPARE(window.BitBtn1->geometry(), QRect(264, 211, 57, 30));
        QVERIFY(window.BitBtn1->isDefault());
        QCOMPARE(window.BitBtn1->font().pixelSize(), 11);
    }

    void theRowsOfOneLayout()
    {
        THallOfFame hall;
        FillDefaults(hall);
        // 6125 seconds are 102 minutes and 5 seconds, shown as 02:05. The malus goes through the
        // same format: 75 becomes 01:15.
        hall(1, 3) = MakeHallEntry(QStringLiteral("Ann"), 6125, 75);
        // Eight letters fill the name column completely, so nothing but position separates name
        // and time. The 59 is right-aligned in its five columns.
        hall(2, 3) = QStringLiteral("Longname   59    0");  // as a hand-edited file might hold it
        THighScore window(hall);
        window.GenerateList(3);
        QCOMPARE(window.Scores->topLevelItemCount(), 10);
        QCOMPARE(Column(window.Scores, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        const QStringList names = Column(window.Scores, 1);
        QCOMPARE(names[0], QStringLiteral("Ann     "));  // trailing blanks kept
        QCOMPARE(names[1], QStringLiteral("Longname"));
        QCOMPARE(names[9], QStringLiteral("---     "));
        const QStringList times = Column(window.Scores, 2);
        QCOMPARE(times[0], QStringLiteral("02:05"));  // minutes modulo 100
        QCOMPARE(times[1], QStringLiteral("00:59"));
        QCOMPARE(times[9], QStringLiteral("14:00"));
        const QStringList maluses = Column(window.Scores, 3);
        QCOMPARE(maluses[0], QStringLiteral("01:15"));
        QCOMPARE(maluses[1], QStringLiteral("00:00"));
        // textAlignment also carries vertical flags, so they are masked off before the comparison.
        QCOMPARE(window.Scores->topLevelItem(0)->textAlignment(2) & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
        QCOMPARE(window.Scores->topLevelItem(0)->textAlignment(3) & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));

        // A second listing replaces the first.
        window.GenerateList(4);
        // Rows that were added without clearing the list first would make twenty.
        QCOMPARE(window.Scores->topLevelItemCount(), 10);
        QCOMPARE(Column(window.Scores, 1)[0], QStringLiteral("---     "));
    }

    void whichLayoutOpens_data()
    {
        QTest::addColumn<int>("boardNumber");
        QTest::addColumn<bool>("afterGame");
        QTest::addColumn<int>("listed");  // 0: no window
        // Layout 6 has no table. From the menu the window falls back to Traditional; after a game
        // there is nothing to congratulate on, so no window is made.
        QTest::newRow("layout 6 from the menu") << 6 << false << 1;
        QTest::newRow("layout 6 after a game") << 6 << true << 0;
        QTest::newRow("Traditional") << 1 << false << 1;
        QTest::newRow("Dragon") << 2 << false << 2;
        QTest::newRow("Beatle after a game") << 5 << true << 5;
    }

    void whichLayoutOpens()
    {
        QFETCH(int, boardNumber);
        QFETCH(bool, afterGame);
        QFETCH(int, listed);
        THallOfFame hall;
        FillNamed(hall);
        const auto window = PrepareScores(hall, TScoresRequest{boardNumber, 1, QStringLiteral("Player1"), afterGame});
        if (listed == 0) {
            QVERIFY(!window);
            return;
        }
        QVERIFY(window);
        // The combo box counts from 0 and layouts from 1. Box and rows are checked separately, as
        // either could be set without the other.
        QCOMPARE(window->ComboBox1->currentIndex(), listed - 1);
        QCOMPARE(Column(window->Scores, 1), NamesOf(listed));
    }

    void theMenuFormOffersTheLayouts()
    {
        THallOfFame hall;
        FillNamed(hall);
        // Rank 4 and a player's name are supplied although the request comes from the menu:
        // without the after-game flag they must not bring up the label.
        const auto window = PrepareScores(hall, TScoresRequest{6, 4, QStringLiteral("Player1"), false});
        QCOMPARE(window->ComboBox1->currentText(), QStringLiteral("Traditional Layout"));
        QVERIFY(!window->ComboBox1->isHidden());
        QVERIFY(window->Label1->isHidden());
    }

    void theAfterGameFormNamesRankAndPlayer()
    {
        THallOfFame hall;
        FillNamed(hall);
        const auto window = PrepareScores(hall, TScoresRequest{4, 3, QStringLiteral("Player1"), true});
        QVERIFY(window->ComboBox1->isHidden());
        QVERIFY(!window->Label1->isHidden());
        QCOMPARE(window->Label1->text(), QStringLiteral("You reached rank #3, Player1 !"));
        // The label keeps its designed place and grows to the right alone.
        QCOMPARE(window->Label1->pos(), QPoint(16, 218));
        // The whole line is readable, not cut to the form's 108 pixels.
        QVERIFY(window->Label1->width() >= window->Label1->fontMetrics().horizontalAdvance(window->Label1->text()));
        QCOMPARE(Column(window->Scores, 1), NamesOf(4));

        // A two-digit rank and a name of the full eight letters make the line long. Even so it
        // must end to the left of the Done button, which begins at x 264.
        const auto ten = PrepareScores(hall, TScoresRequest{1, 10, QStringLiteral("Longname"), true});
        QCOMPARE(ten->Label1->text(), QStringLiteral("You reached rank #10, Longname !"));
        QVERIFY(ten->Label1->geometry().right() < ten->BitBtn1->geometry().left());
    }

    void aPlaceholderStaysInTheTableAndIsSaved()
    {
        THallOfFame hall;
        FillNamed(hall);
        hall(3, 4) = QString();
        hall(10, 4) = QString();
        THighScore window(hall);
        window.GenerateList(4);
        // Listing writes the placeholder into the table itself. Its time is 30 * rank + 210
        // seconds, so rank 3 gets 300 and rank 10 gets 510, shown as 08:30. The default entries
        // use other times: rank 3 has 420 there.
        QCOMPARE(hall(3, 4), QStringLiteral("---       300    0"));
        QCOMPARE(hall(10, 4), QStringLiteral("---       510    0"));
        QCOMPARE(window.Scores->topLevelItem(2)->text(1), QStringLiteral("---     "));
        QCOMPARE(window.Scores->topLevelItem(2)->text(2), QStringLiteral("05:00"));
        QCOMPARE(window.Scores->topLevelItem(9)->text(2), QStringLiteral("08:30"));
        QCOMPARE(hall(4, 4), MakeHallEntry(QStringLiteral("L4R4"), 404, 4));  // the others untouched

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Velmar.ini"));
        {
            // The inner scope ends ini's life before the path is opened anew, so the value below
            // is read back from the file and not from the object that wrote it.
            TIniFile ini(path);
            SaveHallOfFame(hall, ini);
        }
        // The fallback "x" would appear if the key were absent, so a missing entry cannot be
        // mistaken for the placeholder.
        QCOMPARE(TIniFile(path).ReadString(QStringLiteral("Theater"), QStringLiteral("Rank3"), QStringLiteral("x")),
                 QStringLiteral("---       300    0"));
    }

    void thePlayersChoiceRelists()
    {
        THallOfFame hall;
        FillNamed(hall);
        // An empty entry in a layout that is not listed at first: it must be filled at the moment
        // the player picks that layout.
        hall(2, 2) = QString();
        const auto window = PrepareScores(hall, TScoresRequest{1, 0, QString(), false});

        // A selection made by code lists nothing.
        window->ComboBox1->setCurrentIndex(4);
        QCOMPARE(Column(window->Scores, 1), NamesOf(1));

        // Down moves one item from the current one, so the box has to be back at 0 for the key to
        // land on Dragon.
        window->ComboBox1->setCurrentIndex(0);
        QTest::keyClick(window->ComboBox1, Qt::Key_Down);  // the player picks "Dragon Layout"
        QCOMPARE(window->ComboBox1->currentIndex(), 1);
        QCOMPARE(Column(window->Scores, 1)[0], NamesOf(2)[0]);
        QCOMPARE(Column(window->Scores, 1)[1], QStringLiteral("---     "));
        // Relisting from the open window stores the placeholder just as the first listing does.
        QCOMPARE(hall(2, 2), PlaceholderHallEntry(2));

        QTest::keyClick(window->ComboBox1, Qt::Key_End);
        QCOMPARE(Column(window->Scores, 1), NamesOf(5));
    }

    void aDamagedEntry()
    {
        THallOfFame hall;
        FillNamed(hall);
        hall(5, 1) = QStringLiteral("Bob      12x4    0");
        // The rows are read while the window is being prepared, so a damaged entry stops it before
        // there is anything to show.
        QVERIFY_THROWS_EXCEPTION(EConvertError, PrepareScores(hall, TScoresRequest{1, 0, QString(), false}));
        bool shown = false;
        // WhenModal would not do here, as it insists on a modal window and this test expects none.
        // Should one appear after all, it is closed so that the test cannot hang.
        QTimer::singleShot(0, qApp, [&] {
            if (auto* modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        QVERIFY_THROWS_EXCEPTION(EConvertError, ShowScores(hall, TScoresRequest{1, 0, QString(), false}));
        // ShowScores threw without running an event loop, so the timer is still pending. It has to
        // fire now: otherwise shown would be false without having been tested, and the lambda
        // would outlive the variable it refers to.
        QCoreApplication::processEvents();
        QVERIFY(!shown);

        // Chosen in the open window: the error is shown and the rows before it stay.
        const auto window = PrepareScores(hall, TScoresRequest{2, 0, QString(), false});
        QString boxText;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            boxText = box->text();
            box->accept();
        });
        // This call returns once the error box has been accepted; the callback above does that
        // from within the box's own event loop.
        QTest::keyClick(window->ComboBox1, Qt::Key_Home);
        QCOMPARE(boxText, QStringLiteral("'12x4' is not a valid integer value"));
        // Ranks 1 to 4 are complete, and rank 5 has its row and name because they are set before
        // its time is converted. Ranks 6 to 10 are never reached.
        QCOMPARE(window->Scores->topLevelItemCount(), 5);
        QCOMPARE(window->Scores->topLevelItem(4)->text(1), QStringLiteral("Bob     "));
    }

    void onlyTheRankIsEditedInPlace()
    {
        THallOfFame hall;
        FillNamed(hall);
        const auto window = PrepareScores(hall, TScoresRequest{1, 0, QString(), false});
        window->show();
        QTreeWidgetItem* item = window->Scores->topLevelItem(0);
        for (int column : {1, 2, 3}) {
            window->Scores->editItem(item, column);
            // An editor would appear as a line edit inside the list, so finding none means that
            // editing was refused.
            QCOMPARE(window->Scores->findChild<QLineEdit*>(), nullptr);
        }
        window->Scores->editItem(item, 0);
        auto* editor = window->Scores->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Selecting everything first makes the typed 99 replace the old "1" instead of being added
        // to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("99"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(item->text(0), QStringLiteral("99"));  // the delegate commits from the event loop
        // The edit alters the text of the list item and nothing else; the table still holds 100 *
        // 1 + 1 = 101 seconds.
        QCOMPARE(hall(1, 1), MakeHallEntry(QStringLiteral("L1R1"), 101, 1));  // nothing stored
    }

    void shownModallyAndClosedByDone()
    {
        THallOfFame hall;
        FillNamed(hall);
        // All entries are filled, so no placeholder is due and the table must come out of the
        // window exactly as it went in.
        const THallOfFame before = hall;
        QString title;
        QSize size;
        QPoint centre;
        // Title, size and position are copied out while the window is up, and compared after
        // ShowScores has returned.
        WhenModal([&](QWidget* modal) {
            title = modal->windowTitle();
            size = modal->size();
            centre = modal->frameGeometry().center();
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        ShowScores(hall, TScoresRequest{3, 0, QString(), false});
        QCOMPARE(title, QStringLiteral("High Scores"));
        QCOMPARE(size, QSize(329, 250));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        // The position is allowed to be off by 40 pixels, across and down together, which leaves
        // room for the frame and for rounding.
        QVERIFY((centre - screenCentre).manhattanLength() <= 40);
        for (int layout = 1; layout <= kHallLayouts; ++layout)
            for (int r = 1; r <= kHallRanks; ++r)
                QCOMPARE(hall(r, layout), before(r, layout));

        // Enter presses the default button.
        bool accepted = false;
        WhenModal([&](QWidget* modal) {
            // The accepted signal tells a press of the default button from a window that was
            // merely closed.
            QObject::connect(qobject_cast<QDialog*>(modal), &QDialog::accepted, [&] { accepted = true; });
            QTest::keyClick(modal, Qt::Key_Return);
        });
        // The after-game form is used this time, so both forms are seen to open and close.
        ShowScores(hall, TScoresRequest{1, 2, QStringLiteral("Player1"), true});
        QVERIFY(accepted);
    }
};

QTEST_MAIN(HighScoreTest)
#include "high_score_test.moc"
