#include "fonts.h"
#include "guard.h"
#include "tform1.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("inkbrook"));
    QApplication::setApplicationVersion(QStringLiteral(INKBROOK_VERSION));
    Fonts::installSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    TForm1 form;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        form.setProperty("commandLineDocument", arguments.at(1));

    // At log-off the close query decides whether the session may end.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager &m) {
        bool allow = false;
        if (m.allowsInteraction()) {
            Guard::run([&] { allow = form.FormCloseQuery(); });
            m.release();
        }
        if (!allow && m.allowsInteraction())
            m.cancel();
    });
    form.show();
    return app.exec();
}
