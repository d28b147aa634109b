#pragma once

#include "KeyCode.h"

#include <QLineEdit>

class QKeyEvent;

#include <functional>

// A one-line edit that lets through only its accepted characters, and whose key-down
// hook sees each keystroke as (key code, character) before the edit acts on it. The hook
// discards a keystroke by zeroing both, or drops just the character by zeroing it.
class FilteredEdit : public QLineEdit {
    Q_OBJECT
public:
    using KeyDownHook = std::function<void(quint16& key, char16_t& character)>;

    explicit FilteredEdit(QWidget* parent = nullptr);

    // Empty: every character is accepted.
    void setAcceptedCharacters(const QString& characters) { accepted_ = characters; }
    void setKeyDownHook(KeyDownHook hook) { hook_ = std::move(hook); }
    // A character that may not stand in the text: typed, it is refused; pasted, it becomes
    // `replacement`, so that what the user sees is what the program keeps.
    void setRefusedCharacter(QChar refused, QChar replacement);
    // Ctrl+Y and Ctrl+Shift+Z, the two redo keys of every desktop, whatever the platform
    // binds its redo to.
    static bool isRedoKey(const QKeyEvent* event);

signals:
    // The edit has lost the keyboard focus.
    void exited();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void replaceRefused();

    QString accepted_;
    KeyDownHook hook_;
    QChar refused_;
    QChar replacement_;
};
