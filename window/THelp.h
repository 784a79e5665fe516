// The help window: the French page, the legend of the tiles in the looks in use, and the notes.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <memory>

class Bitmap;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace Ui {
class TAide;
}

class TAide : public QDialog {
    Q_OBJECT
public:
    explicit TAide(QWidget* owner = nullptr);
    ~TAide() override;

    // Fills the notes page from a rich-text file. Throws EFileOpenError when it cannot be read.
    void LoadNotes(const QString& fileName);
    // Draws the legend of the 42 faces, copied from pai (the composed tile images, laid out as
    // FaceXY says), with the groups' captions, on teal.
    void DrawLegend(const Bitmap& pai);
    // The legend as drawn.
    const QImage& Legend() const { return legend; }

    QTabWidget* Pages() const;
    QTextEdit* Notes() const;
    // The OK button of page i (0 French, 1 Tiles, 2 Notes), or of the tab strip for -1.
    QPushButton* OkButton(int page) const;

private:
    // Return closes the window from whichever page is shown.
    void PageShown(int page);

    std::unique_ptr<Ui::TAide> ui;
    QImage legend;
};

// The help window while HelpClick runs.
extern TAide* Aide;

// The name of the notes file in the program's folder.
inline constexpr const char* kHelpNotesFile = "velmar.rtf";

// HelpClick: the help window with the notes of programFolder's notes file and the legend drawn
// from pai, shown modally on the notes page and freed when it closes. A missing or unreadable notes
// file throws EFileOpenError before anything is shown; the caller reports it.
void ShowHelp(const QString& programFolder, const Bitmap& pai);
