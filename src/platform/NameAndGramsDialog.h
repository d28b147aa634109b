#pragma once

#include <QDialog>

#include <functional>

class FilteredEdit;
class QLabel;
class QPushButton;

// Asks a name and a weight in grams: a recipe's dish and its weight when cooked, or a
// portion of a food. A preview under the fields follows the weight as it is typed, and a note
// may say what the result will lack. Opened modal over the window (open()), so that what it
// is made of cannot change while it is open; it closes only once what was typed is saved, or
// on Cancel. Its object name and those of its fields begin with the `kind` given
// ("RecipeDialog", "RecipeNameEdit", "RecipeGramsEdit", "RecipeSaveButton").
class NameAndGramsDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title, nameLabel, gramsLabel, note, save, cancel;
    };
    // The preview for the weight as typed, in words; empty where there is none to give.
    using Preview = std::function<QString(const QString& grams)>;
    // Saves what was typed; false keeps the dialog open for mending (it has said why).
    using Save = std::function<bool(const QString& name, const QString& grams)>;

    NameAndGramsDialog(const QString& kind, const Texts& texts, const QString& name,
                       const QString& grams, Preview preview, Save save, QWidget* parent = nullptr);

private:
    void showPreview();
    void trySave();

    FilteredEdit* name_;
    FilteredEdit* grams_;
    QLabel* preview_;
    Preview previewOf_;
    Save save_;
};
