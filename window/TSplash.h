// The splash window: the game's title picture, on screen while the main window is being built.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TSplash;
}

class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget* owner = nullptr);
    ~TSplash() override;

private:
    std::unique_ptr<Ui::TSplash> ui;
};

// The splash window while it exists, from the program entry until start-up releases it.
extern TSplash* Splash;

// Program entry: creates the splash window, shows it centred on the screen and paints it at once,
// before anything else runs.
void ShowSplash();

// Start-up: frees the splash window. Does nothing when there is none.
void ReleaseSplash();
