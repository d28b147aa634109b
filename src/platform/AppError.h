#pragma once

#include <QString>

#include <stdexcept>

// An error that abandons the running handler and is shown to the user in an error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
