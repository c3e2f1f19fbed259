#pragma once

#include <QString>
#include <functional>

// The central error handler: the one place that catches what a command raises.
namespace Guard
{

// The application title that captions the error box: the executable's file name up to its
// first full stop, the first letter as it stands and the rest in lower case.
QString applicationTitle(const QString &executablePath);

// The error box's text: the message, with a full stop added when its last character sorts
// after "." (so "Cannot open file x" gains one and "Could not find !" does not).
QString errorBoxText(const QString &message);

// Runs a command. When it raises an error the error box shows it and false is returned; what
// the command had done before the failing step stays done.
bool run(const std::function<void()> &command);

} // namespace Guard
