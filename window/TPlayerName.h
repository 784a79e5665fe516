// The dialog in which the player enters a name. The name is passed on at every change of the edit,
// so whatever it holds when the dialog closes (by its button, Return or the close box) is the name.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLineEdit;
namespace Ui {
class TConfigu;
}

// Receives the edit's text at every change: the main window sets CurrentPlayer and the caption of
// its PlayerPanel from it.
using TPlayerNameSink = std::function<void(const QString& name)>;

class TConfigu : public QDialog {
    Q_OBJECT
public:
    explicit TConfigu(TPlayerNameSink nameChanged, QWidget* owner = nullptr);
    ~TConfigu() override;

    QLineEdit* PlayerName() const;
    // Puts name into the edit, which passes it on as a change does. A stored name longer than the
    // edit's 8 characters is shown whole; it can then be shortened but not lengthened.
    void SetName(const QString& name);

    // OnChange of the edit.
    void PlayerNameChange();

private:
    std::unique_ptr<Ui::TConfigu> ui;
    TPlayerNameSink sink;
};

// ConfigClick without its last step: the dialog on currentPlayer, shown modally and freed. The
// caller repaints its own window afterwards.
void ShowPlayerNameDialog(const QString& currentPlayer, TPlayerNameSink nameChanged);
