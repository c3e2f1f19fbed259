#pragma once

#include <QString>

class QTextDocument;

namespace HtmlExport
{

// The document as HTML, as Qt writes it, with the kind of each underline that Qt leaves out:
// dotted, dashed and wavy lines get the matching CSS text-decoration-style.
QString html(const QTextDocument &doc);

} // namespace HtmlExport
