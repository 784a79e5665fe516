// The about window: the program's title, credit, release and legal lines and its three links.
#pragma once

#include <QDialog>

#include <memory>

class TUrlLabel;
namespace Ui {
class TAboutBox;
}

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;

    TUrlLabel* UrlLabel(int n) const;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};

// About1Click: the about window, shown modally and freed when it closes.
void ShowAboutBox();
