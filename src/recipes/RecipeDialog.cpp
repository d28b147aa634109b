/*
 * Lays out the dialog and leaves the arithmetic and the saving to the two callbacks it is given.
 * The weight goes as typed through showPreview() to previewOf_, whose answer becomes the label's
 * text. The save button takes both texts through trySave() to save_, whose answer decides whether
 * the dialog closes. No weight is parsed here: the fields only limit which characters can be
 * typed.
 */
#include "RecipeDialog.h"

#include "platform/FilteredEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RecipeDialog::RecipeDialog(const Texts& texts, const QString& name, const QString& cookedGrams,
                           bool someUnknown, Preview preview, Save save, QWidget* parent)
    : QDialog(parent), name_(new FilteredEdit(this)), grams_(new FilteredEdit(this)),
      preview_(new QLabel(this)), previewOf_(std::move(preview)), save_(std::move(save)) {
    setObjectName(QStringLiteral("RecipeDialog"));
    setWindowTitle(texts.title);
    name_->setObjectName(QStringLiteral("RecipeNameEdit"));
    name_->setText(name);
    // A catalogue line ends each field with ";", so no name may hold one.
    name_->setRefusedCharacter(u';', u',');
    grams_->setObjectName(QStringLiteral("RecipeGramsEdit"));
    grams_->setAcceptedCharacters(QStringLiteral("0123456789.,"));
    grams_->setText(cookedGrams);
    preview_->setObjectName(QStringLiteral("RecipePreview"));
    // As plain text, a "<" in the words is shown and not read as markup.
    preview_->setTextFormat(Qt::PlainText);
    preview_->setWordWrap(true);
    auto* unknown = new QLabel(texts.unknownNote, this);
    unknown->setObjectName(QStringLiteral("RecipeUnknownNote"));
    unknown->setTextFormat(Qt::PlainText);
    unknown->setWordWrap(true);
    unknown->setVisible(someUnknown);
    auto* saveButton = new QPushButton(texts.save, this);
    saveButton->setObjectName(QStringLiteral("RecipeSaveButton"));
    saveButton->setDefault(true);
    auto* cancelButton = new QPushButton(texts.cancel, this);
    cancelButton->setObjectName(QStringLiteral("RecipeCancelButton"));
    // Buttons in a QDialog are auto-default: without this, Cancel would become the default while
    // focused and Enter would press it.
    cancelButton->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(texts.nameLabel, name_);
    fields->addRow(texts.gramsLabel, grams_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(preview_);
    all->addWidget(unknown);
    all->addLayout(buttons);
    name_->setAccessibleName(texts.nameLabel);
    grams_->setAccessibleName(texts.gramsLabel);

    connect(grams_, &QLineEdit::textChanged, this, &RecipeDialog::showPreview);
    connect(saveButton, &QPushButton::clicked, this, &RecipeDialog::trySave);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The weight was filled in before textChanged was connected, so its figures are asked for
    // here.
    showPreview();
}

void RecipeDialog::showPreview() {
    // Calling an empty std::function throws, so without a callback the label stays blank.
    preview_->setText(previewOf_ ? previewOf_(grams_->text()) : QString());
}

void RecipeDialog::trySave() {
    // Without a callback the button does nothing and the dialog stays open.
    if (save_ && save_(name_->text(), grams_->text()))
        accept();
}
