#pragma once

#include <QString>
#include <stdexcept>

// An error raised by a command. Commands do not catch it: the one central handler
// (guard.h) shows its message in the error box and the program runs on.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
