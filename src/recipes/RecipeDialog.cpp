/*
 * Builds the whole dialog in its constructor and hands the outcome over by signal. The fields
 * start from the given name and weight; saving emits their text as it then stands and closes with
 * accept(), while cancelling closes with reject() and no saved(). The weight leaves as text, so
 * whoever receives it has to parse it.
 */
#include "RecipeDialog.h"

#include "platform/FilteredEdit.h"
#include "platform/NumberText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RecipeDialog::RecipeDialog(const Texts& texts, const QString& name, double cookedGrams,
                           bool someUnknown, QWidget* parent)
    : QDialog(parent), name_(new FilteredEdit(this)), grams_(new FilteredEdit(this)),
      unknown_(new QLabel(texts.unknownNote, this)), save_(new QPushButton(texts.save, this)),
      cancel_(new QPushButton(texts.cancel, this)) {
    setObjectName(QStringLiteral("RecipeDialog"));
    setWindowTitle(texts.title);
    name_->setObjectName(QStringLiteral("RecipeNameEdit"));
    name_->setText(name);
    // A catalogue line ends each field with ";", so no name may hold one.
    name_->setRefusedCharacter(u';', u',');
    grams_->setObjectName(QStringLiteral("RecipeGramsEdit"));
    grams_->setAcceptedCharacters(QStringLiteral("0123456789."));
    grams_->setText(NumberFormat().text(cookedGrams));
    unknown_->setObjectName(QStringLiteral("RecipeUnknownNote"));
    unknown_->setTextFormat(Qt::PlainText);
    unknown_->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the buttons move up when every figure is
    // known.
    unknown_->setVisible(someUnknown);
    save_->setObjectName(QStringLiteral("RecipeSaveButton"));
    // Enter in a field presses this button.
    save_->setDefault(true);
    cancel_->setObjectName(QStringLiteral("RecipeCancelButton"));

    auto* fields = new QFormLayout;
    fields->addRow(texts.nameLabel, name_);
    fields->addRow(texts.gramsLabel, grams_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    // Given the dialog as parent, this layout becomes the dialog's own and takes over the two
    // nested ones.
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(unknown_);
    all->addLayout(buttons);

    connect(save_, &QPushButton::clicked, this, [this] {
        // Emitted before accept(), so directly connected slots run while the dialog is still open.
        emit saved(name_->text(), grams_->text());
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}
