#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The modal dialogs the program asks the user through. The form reaches them only
// through this interface, so tests answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void showMessage(const QString& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // filter as "Description (*.ext)|*.ext"; an empty result means cancelled.
    virtual QString openFileName(const QString& filter) = 0;
    virtual QString saveFileName(const QString& filter) = 0;
    // An operation failed; its message, in an error box.
    virtual void showError(const QString& text) = 0;
};

class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter) override;
    void showError(const QString& text) override;

private:
    QPointer<QWidget> parent_;
};
