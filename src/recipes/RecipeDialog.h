#pragma once

#include <QDialog>

class FilteredEdit;
class QLabel;
class QPushButton;

// Asks a recipe's dish its name and its weight when cooked, and says which of its figures
// will stay unknown. Shown beside the window, so that the day's list stays in reach.
class RecipeDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title, nameLabel, gramsLabel, unknownNote, save, cancel;
    };

    RecipeDialog(const Texts& texts, const QString& name, double cookedGrams, bool someUnknown,
                 QWidget* parent = nullptr);

    FilteredEdit* nameEdit() const { return name_; }
    FilteredEdit* gramsEdit() const { return grams_; }
    QLabel* unknownNote() const { return unknown_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    // The user's name and weight when cooked, as typed.
    void saved(const QString& name, const QString& cookedGrams);

private:
    FilteredEdit* name_;
    FilteredEdit* grams_;
    QLabel* unknown_;
    QPushButton* save_;
    QPushButton* cancel_;
};
