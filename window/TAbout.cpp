/*
 * Builds the about dialog from its form and runs it modally; ShowAboutBox owns it until exec
 * returns.
 */
#include "window/TAbout.h"

#include "ui_TAbout.h"

#include <memory>

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because unique_ptr needs the complete Ui::TAboutBox to delete it, and the header
// only declares that type.
TAboutBox::~TAboutBox() = default;

TUrlLabel* TAboutBox::UrlLabel(int n) const
{
    switch (n) {
    case 1: return ui->UrlLabel1;
    case 2: return ui->UrlLabel2;
    case 3: return ui->UrlLabel3;
    default: return nullptr;
    }
}

void ShowAboutBox()
{
    const auto box = std::make_unique<TAboutBox>();
    box->exec();
}
