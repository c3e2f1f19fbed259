#include "documentsearch.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// Simple case folding, one code point to one, so positions stay the same. Letters of ASCII
// take a short way, as they make up most text.
QString caseFolded(const QString &text)
{
    QString folded(text.size(), Qt::Uninitialized);
    const QChar *from = text.constData();
    QChar *to = folded.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = from[i].unicode();
        if (c < 0x80) {
            to[i] = QChar(c >= u'A' && c <= u'Z' ? c + 32 : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && from[i + 1].isLowSurrogate()) {
            const char32_t folded32 = QChar::toCaseFolded(QChar::surrogateToUcs4(c, from[i + 1]));
            to[i] = QChar::highSurrogate(folded32);
            to[i + 1] = QChar::lowSurrogate(folded32);
            ++i;
        } else {
            to[i] = from[i].toCaseFolded();
        }
    }
    return folded;
}

} // namespace

int DocumentSearch::find(const QString &text, int start) const
{
    if (text.isEmpty() || start < 0)
        return -1;
    if (!m_valid) {
        m_folded = caseFolded(m_document->toRawText());
        m_valid = true;
    }
    return int(m_folded.indexOf(caseFolded(text), start));
}

void DocumentSearch::contentsChange(int position, int removed, int added)
{
    if (!m_valid)
        return;
    // A large change, such as loading a document, is not copied now: the next search makes
    // the copy anew, and a load does not pay for a search that may never come.
    constexpr int largeChange = 1 << 16;
    if (removed > largeChange || added > largeChange) {
        m_valid = false;
        m_folded = QString();
        return;
    }
    const int end = qMin(position + added, textLength());
    if (position < 0 || position > end || position + removed > m_folded.size()) {
        m_valid = false;
        return;
    }
    m_folded.replace(position, removed, caseFolded(rawText(position, end)));
    // The counts of some changes include the end of the document; the copy is made anew then.
    if (m_folded.size() != textLength())
        m_valid = false;
}

QString DocumentSearch::rawText(int from, int to) const
{
    QTextCursor cursor(const_cast<QTextDocument *>(m_document));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

int DocumentSearch::textLength() const
{
    return m_document->characterCount() - 1;
}
