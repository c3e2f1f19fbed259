/*
 * Calls a command and turns an Error, a bad_alloc or another std::exception into a box over the
 * active window and a false result. An exception of a different type passes on to the caller.
 */
#include "guard.h"

#include "desktop.h"
#include "error.h"

#include <QApplication>
#include <QFileInfo>
#include <new>

namespace Guard
{

QString applicationTitle(const QString &executablePath)
{
    // "/opt/INKWELL.bin.old" gives "INKWELL" here and "Inkwell" below; a name that starts with a
    // full stop gives an empty title.
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

static void showError(const QString &message)
{
    desktop().showError(QApplication::activeWindow(),
                        applicationTitle(QCoreApplication::applicationFilePath()),
                        errorBoxText(message));
}

bool run(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const Error &error) {
        showError(error.message());
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception, so its clause must come before that one.
        showError(QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        showError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace Guard
