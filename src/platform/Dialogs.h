#pragma once

#include <QPointer>
#include <QQueue>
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
    // filter as "Description (*.ext)|*.ext"; an empty result means cancelled.
    virtual QString openFileName(const QString& filter) = 0;
    virtual QString saveFileName(const QString& filter) = 0;
    // An operation failed; its message, in an error box.
    virtual void showError(const QString& text) = 0;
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
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter) override;
    void showError(const QString& text) override;

private:
    QPointer<QWidget> parent_;
};

// Answers queued in advance, everything shown recorded. A dialog with no answer queued
// is recorded in `unexpected` and answered No or cancelled.
class ScriptedDialogs : public Dialogs {
public:
    QQueue<bool> answers;
    QQueue<QString> fileNames;

    QStringList messages;
    QStringList questions;
    QStringList filters;
    QStringList errors;
    QStringList unexpected;

    void showMessage(const QString& text) override { messages.append(text); }
    bool confirm(const QString& text) override;
    QString openFileName(const QString& filter) override { return nextFileName("open", filter); }
    QString saveFileName(const QString& filter) override { return nextFileName("save", filter); }
    void showError(const QString& text) override { errors.append(text); }

private:
    QString nextFileName(const char* kind, const QString& filter);
};
