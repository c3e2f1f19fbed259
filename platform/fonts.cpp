#include "fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace Fonts
{

void installSubstitutions()
{
    // Liberation has the widths of the Windows faces, so texts take the room they were made for.
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList serif = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("System"), sans);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), serif);
}

QStringList screenFamilies()
{
    // A typeface that several foundries supply is listed as "Family [Foundry]" once for
    // each; the face name is the family alone, listed once.
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        const qsizetype foundry =
            family.endsWith(QLatin1Char(']')) ? family.lastIndexOf(QLatin1String(" [")) : -1;
        families << (foundry > 0 ? family.left(foundry) : family);
    }
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    return families;
}

} // namespace Fonts
