#pragma once

#include <QString>
#include <stdexcept>

// An operation that cannot go on throws this with an English message for the
// learner; the handler that started the operation shows it through the error
// display (ErrorText) and the program carries on.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};
