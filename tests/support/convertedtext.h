#pragma once

#include <QString>

// What a converted file holds, read back with tools independent of the converter's writers.
namespace ConvertedText
{

// The text of a file in the format (rtf, txt, html, pdf or odt).
QString of(const QString &format, const QString &file);
// Where the format keeps its formatting, for looking up a property in: the markup of RTF and
// HTML, the content of an OpenDocument file, the fonts that a PDF embeds.
QString markup(const QString &format, const QString &file);

} // namespace ConvertedText
