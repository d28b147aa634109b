#pragma once

#include "platform/Dialogs.h"

#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

// Answers queued in advance, everything shown recorded. A dialog with no answer queued
// is recorded in `unexpected` and answered No or cancelled.
class ScriptedDialogs : public Dialogs {
public:
    QQueue<bool> answers;
    QQueue<QString> fileNames;
    QQueue<int> choices;                 // the index of each answer to choose()
    std::function<void()> whileChoosing; // what the user does meanwhile, if anything

    QStringList messages;
    QStringList questions; // of confirm() and choose()
    QStringList filters;
    QStringList errors;
    QStringList unexpected;

    void showMessage(const QString& text) override { messages.append(text); }
    bool confirm(const QString& text) override;
    QStringList folders; // where each file dialog opened
    QString openFileName(const QString& filter, const QString& folder = {}) override {
        folders.append(folder);
        return nextFileName("open", filter);
    }
    QString saveFileName(const QString& filter, const QString& folder = {}) override {
        folders.append(folder);
        return nextFileName("save", filter);
    }
    void showError(const QString& text) override { errors.append(text); }
    int choose(const QString& text, const QStringList& choices) override;

private:
    QString nextFileName(const char* kind, const QString& filter);
};
