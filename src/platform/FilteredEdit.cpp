#include "FilteredEdit.h"

#include <QKeyEvent>

namespace {

quint16 keyCodeOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return KeyCode::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCode::Enter;
    case Qt::Key_End:
        return KeyCode::End;
    case Qt::Key_Home:
        return KeyCode::Home;
    case Qt::Key_Left:
        return KeyCode::Left;
    case Qt::Key_Right:
        return KeyCode::Right;
    case Qt::Key_Delete:
        return KeyCode::Delete;
    default:
        break;
    }
    const int key = event->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
        key == Qt::Key_Space)
        return quint16(key); // these share their ASCII codes
    // Other printable keys have codes of their own: "." must not pass for Delete (46), nor
    // "$" for Home (36).
    switch (key) {
    case Qt::Key_Period:
        return KeyCode::Period;
    case Qt::Key_Comma:
        return KeyCode::Comma;
    case Qt::Key_Minus:
        return KeyCode::Minus;
    default:
        return key >= 0x80 && key < 0x10000 ? quint16(key) : quint16(0);
    }
}

char16_t characterOf(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
        return event->key() == Qt::Key_Backspace ? u'\b' : u'\0';
    return text[0].unicode();
}

// Shortcuts (copy, paste, undo, select all, ...) are commands, not typing: they reach the
// edit without the hook and the character rules.
bool isShortcut(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return true;
    // Every platform binds these commands to Control, Meta or Alt with a key, or to a key
    // that types nothing (Insert, Delete, Backspace, F14 to F20, the Copy and Paste keys),
    // all of which Qt numbers from 0x01000000: a letter typed alone or with Shift is never
    // one of them, and need not be matched against the platform's bindings one by one.
    if (!(event->modifiers() & Qt::AltModifier) && event->key() < Qt::Key_Escape)
        return false;
    for (const auto command : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut,
                               QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (event->matches(command))
            return true;
    return false;
}

} // namespace

bool FilteredEdit::isRedoKey(const QKeyEvent* event) {
    const QKeyCombination pressed = event->keyCombination();
    return pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           pressed == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

FilteredEdit::FilteredEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &FilteredEdit::replaceRefused);
}

void FilteredEdit::setRefusedCharacter(QChar refused, QChar replacement) {
    refused_ = refused;
    replacement_ = replacement;
}

void FilteredEdit::replaceRefused() {
    if (refused_.isNull() || !text().contains(refused_))
        return;
    const int cursor = cursorPosition();
    setText(text().replace(refused_, replacement_));
    setCursorPosition(cursor);
}

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
    if (isRedoKey(event) && !isReadOnly()) {
        redo();
        return event->accept();
    }
    if (isShortcut(event))
        return QLineEdit::keyPressEvent(event);
    // Escape belongs to the window around the edit: it closes a dialog.
    if (event->key() == Qt::Key_Escape)
        return QLineEdit::keyPressEvent(event);
    quint16 key = keyCodeOf(event);
    char16_t character = characterOf(event);
    const bool typesCharacter = character >= 0x20;
    if (hook_)
        hook_(key, character);
    if (key == 0 && character == 0) {
        event->accept(); // discarded
        return;
    }
    if (typesCharacter) {
        if (character == 0 || (!accepted_.isEmpty() && !accepted_.contains(QChar(character))) ||
            (!refused_.isNull() && QChar(character) == refused_)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// An edit claims the undo and redo keys before the window's shortcuts see them; with
// nothing of its own to take back, or nothing typed at all, it leaves them to the window.
bool FilteredEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) || isRedoKey(key);
        if ((undo && (text().isEmpty() || !isUndoAvailable())) || (redo && !isRedoAvailable())) {
            event->ignore();
            return false;
        }
        if (redo) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void FilteredEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit exited();
}
