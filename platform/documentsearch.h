#pragma once

#include <QString>

class QTextDocument;

// Finds text in a document regardless of case. Searching the document itself is slow for
// large documents, so the search runs over a case-folded copy of the document's text, made
// on the first search and then kept up to date with every change.
class DocumentSearch
{
public:
    explicit DocumentSearch(const QTextDocument *document) : m_document(document) {}

    // The position of the first occurrence of text at or after start, or -1. Positions are
    // those of the document's cursors. An empty text is never found.
    int find(const QString &text, int start) const;
    // To be called with every change of the document's content.
    void contentsChange(int position, int removed, int added);

private:
    QString rawText(int from, int to) const;
    int textLength() const;

    const QTextDocument *m_document;
    mutable QString m_folded;
    mutable bool m_valid = false;
};
