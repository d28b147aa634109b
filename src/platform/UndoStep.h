#pragma once

#include <QUndoCommand>

#include <functional>

// A step the user took, already done when it is pushed: undone and done again by the
// functions given. Pushing it does not do it a second time.
class UndoStep : public QUndoCommand {
public:
    UndoStep(const QString& text, std::function<void()> undo, std::function<void()> redo)
        : QUndoCommand(text), undo_(std::move(undo)), redo_(std::move(redo)) {}

    void undo() override { undo_(); }
    void redo() override {
        if (std::exchange(pushed_, false))
            return; // done by the handler that pushed it
        redo_();
    }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
    bool pushed_ = true;
};
