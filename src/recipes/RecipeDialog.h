#pragma once

#include <QDialog>

#include <functional>

class FilteredEdit;
class QLabel;
class QPushButton;

// Asks a recipe's dish its name and its weight when cooked, shows its figures per 100 g as
// the weight is typed, and says which of them will stay unknown. Opened modal over the
// window (open()), so that the day's list it is made of cannot change while it is open; it
// closes only once what was typed is saved, or on Cancel.
class RecipeDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title, nameLabel, gramsLabel, unknownNote, save, cancel;
    };
    // The figures per 100 g for the weight as typed, in words; empty where it is no weight.
    using Preview = std::function<QString(const QString& cookedGrams)>;
    // Saves what was typed; false keeps the dialog open for mending (it has said why).
    using Save = std::function<bool(const QString& name, const QString& cookedGrams)>;

    RecipeDialog(const Texts& texts, const QString& name, const QString& cookedGrams,
                 bool someUnknown, Preview preview, Save save, QWidget* parent = nullptr);

private:
    void showPreview();
    void trySave();

    FilteredEdit* name_;
    FilteredEdit* grams_;
    QLabel* preview_;
    Preview previewOf_;
    Save save_;
};
