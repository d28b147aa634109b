/*
 * Each question is recorded first, then takes the oldest queued answer; an empty queue gives
 * false, an empty name or -1.
 */
#include "ScriptedDialogs.h"

bool ScriptedDialogs::confirm(const QString& text) {
    questions.append(text);
    if (answers.isEmpty()) {
        unexpected.append(QStringLiteral("confirm: ") + text);
        return false;
    }
    return answers.dequeue();
}

QString ScriptedDialogs::nextFileName(const char* kind, const QString& filter) {
    filters.append(filter);
    if (fileNames.isEmpty()) {
        unexpected.append(QString::fromLatin1(kind) + QStringLiteral(" file: ") + filter);
        return {};
    }
    return fileNames.dequeue();
}

int ScriptedDialogs::choose(const QString& text, const QStringList& offered) {
    questions.append(text);
    // Runs before the queue is looked at, so the callback can still queue the answer to this very
    // question.
    if (whileChoosing)
        whileChoosing();
    if (choices.isEmpty()) {
        unexpected.append(QStringLiteral("choose: ") + text + u' ' + offered.join(u'|'));
        return -1;
    }
    return choices.dequeue();
}
