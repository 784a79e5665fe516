#include "window/TPlayerName.h"

#include "ui_TPlayerName.h"

#include <algorithm>
#include <memory>

namespace {
constexpr int kNameLength = 8;
}

TConfigu::TConfigu(TPlayerNameSink nameChanged, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TConfigu>()), sink(std::move(nameChanged))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->PlayerName, &QLineEdit::textChanged, this, &TConfigu::PlayerNameChange);
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TConfigu::~TConfigu() = default;

QLineEdit* TConfigu::PlayerName() const { return ui->PlayerName; }

void TConfigu::SetName(const QString& name)
{
    // Qt would cut the text to the limit; the limit only stops typing.
    ui->PlayerName->setMaxLength(std::max<int>(kNameLength, static_cast<int>(name.size())));
    const bool same = ui->PlayerName->text() == name;
    ui->PlayerName->setText(name);
    if (same) PlayerNameChange();
    // The name opens selected, so typing replaces it.
    ui->PlayerName->selectAll();
}

void TConfigu::PlayerNameChange()
{
    const QString name = ui->PlayerName->text();
    // A long stored name keeps its length as the limit until it is shortened below 8.
    ui->PlayerName->setMaxLength(std::max<int>(kNameLength, static_cast<int>(name.size())));
    if (sink) sink(name);
}

void ShowPlayerNameDialog(const QString& currentPlayer, TPlayerNameSink nameChanged)
{
    const auto dialog = std::make_unique<TConfigu>(std::move(nameChanged));
    dialog->SetName(currentPlayer);
    dialog->exec();
}
