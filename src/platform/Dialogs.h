#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// The texts of the standard buttons of message boxes and questions. An empty text leaves
// the button as Qt labels it.
struct DialogButtonTexts {
    QString yes;
    QString no;
    QString ok;
};

// The modal dialogs the program asks the user through. The form reaches them only
// through this interface, so tests answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void showMessage(const QString& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // filter as "Description (*.ext)|*.ext"; the dialog opens in `folder`; an empty result
    // means cancelled. A name typed for saving without an extension gets the filter's.
    // Saving does not ask before an existing file is replaced: the caller, who knows
    // which file it will write, asks.
    virtual QString openFileName(const QString& filter, const QString& folder = {}) = 0;
    virtual QString saveFileName(const QString& filter, const QString& folder = {}) = 0;
    // An operation failed; its message, in an error box.
    virtual void showError(const QString& text) = 0;
    // A question with several answers, one button each; the answer's index, or -1 when
    // none was given. Escape gives the first.
    virtual int choose(const QString& text, const QStringList& choices) = 0;
    // The button texts of the dialogs shown from now on.
    void setButtonTexts(const DialogButtonTexts& texts) { buttonTexts_ = texts; }
    const DialogButtonTexts& buttonTexts() const { return buttonTexts_; }

private:
    DialogButtonTexts buttonTexts_;
};

class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& filter, const QString& folder = {}) override;
    QString saveFileName(const QString& filter, const QString& folder = {}) override;
    void showError(const QString& text) override;
    int choose(const QString& text, const QStringList& choices) override;

private:
    QPointer<QWidget> parent_;
};
