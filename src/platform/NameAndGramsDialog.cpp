/*
 * Builds a form of two filtered fields, a preview label, a note and two buttons, and leaves the
 * judging of the typed text to two callbacks. Each change of the grams text runs previewOf_ and
 * shows what it returns. The Save button hands both texts, unparsed, to save_, whose answer
 * decides whether the dialog closes; Cancel rejects without calling it.
 */
#include "NameAndGramsDialog.h"

#include "FilteredEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NameAndGramsDialog::NameAndGramsDialog(const QString& kind, const Texts& texts, const QString& name,
                                       const QString& grams, Preview preview, Save save,
                                       QWidget* parent)
    : QDialog(parent), name_(new FilteredEdit(this)), grams_(new FilteredEdit(this)),
      preview_(new QLabel(this)), previewOf_(std::move(preview)), save_(std::move(save)) {
    setObjectName(kind + QStringLiteral("Dialog"));
    setWindowTitle(texts.title);
    name_->setObjectName(kind + QStringLiteral("NameEdit"));
    name_->setText(name);
    // A catalogue line ends each field with ";", so no name may hold one.
    name_->setRefusedCharacter(u';', u',');
    grams_->setObjectName(kind + QStringLiteral("GramsEdit"));
    // Both decimal separators that NumberText::measure reads are let through. The callbacks get
    // the text as it stands, so they must cope with an empty field.
    grams_->setAcceptedCharacters(QStringLiteral("0123456789.,"));
    grams_->setText(grams);
    preview_->setObjectName(kind + QStringLiteral("Preview"));
    // QLabel would otherwise guess the format and could take a text holding tags for rich text.
    preview_->setTextFormat(Qt::PlainText);
    preview_->setWordWrap(true);
    auto* note = new QLabel(texts.note, this);
    note->setObjectName(kind + QStringLiteral("Note"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setVisible(!texts.note.isEmpty());
    auto* saveButton = new QPushButton(texts.save, this);
    saveButton->setObjectName(kind + QStringLiteral("SaveButton"));
    saveButton->setDefault(true);
    auto* cancelButton = new QPushButton(texts.cancel, this);
    cancelButton->setObjectName(kind + QStringLiteral("CancelButton"));
    // Push buttons in a dialog are auto-default, so a focused Cancel would take Enter for itself;
    // without that, Save stays the default button.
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
    all->addWidget(note);
    all->addLayout(buttons);
    name_->setAccessibleName(texts.nameLabel);
    grams_->setAccessibleName(texts.gramsLabel);

    connect(grams_, &QLineEdit::textChanged, this, &NameAndGramsDialog::showPreview);
    connect(saveButton, &QPushButton::clicked, this, &NameAndGramsDialog::trySave);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The grams were filled in before textChanged was connected, so the first preview has to be
    // asked for here.
    showPreview();
}

void NameAndGramsDialog::showPreview() {
    preview_->setText(previewOf_ ? previewOf_(grams_->text()) : QString());
}

void NameAndGramsDialog::trySave() {
    // Without a save_ callback the button does nothing and the dialog stays open.
    if (save_ && save_(name_->text(), grams_->text()))
        accept();
}
