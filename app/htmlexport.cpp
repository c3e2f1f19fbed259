#include "htmlexport.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace
{

// Qt's HTML writer knows the plain underline only and leaves the others out. A copy of the
// document names the kind of each other underline as the first of its run's font families,
// which the writer does write; the HTML then says it in CSS instead.
const QLatin1String markerPrefix("inkbrook-underline-");

const char *cssStyle(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::DotLine:
        return "dotted";
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DashDotLine:
    case QTextCharFormat::DashDotDotLine:
        return "dashed";
    case QTextCharFormat::WaveUnderline:
        return "wavy";
    default:
        return nullptr;
    }
}

bool markUnderlines(QTextDocument &doc)
{
    bool marked = false;
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const char *style = cssStyle(fragment.charFormat().underlineStyle());
            if (!style)
                continue;
            QTextCharFormat format;
            format.setFontFamilies(QStringList{markerPrefix + QLatin1String(style)} +
                                   fragment.charFormat().fontFamilies().toStringList());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
            marked = true;
        }
    }
    return marked;
}

} // namespace

namespace HtmlExport
{

QString html(const QTextDocument &doc)
{
    const std::unique_ptr<QTextDocument> copy(doc.clone());
    if (!markUnderlines(*copy))
        return doc.toHtml();
    static const QRegularExpression marker(
        QStringLiteral("font-family:'%1(\\w+)',?").arg(markerPrefix));
    return copy->toHtml().replace(
        marker,
        QStringLiteral("text-decoration: underline; text-decoration-style:\\1; font-family:"));
}

} // namespace HtmlExport
