#pragma once

#include <QFont>
#include <QHash>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <memory>

class QTextDocument;

// The clipboard's name for RTF, which the selection offers; pasted data may name it so too.
inline const QString RtfMimeType = QStringLiteral("text/rtf");

// An empty document whose text is in the given font unless formatted otherwise.
std::unique_ptr<QTextDocument> documentWithFont(const QFont &font);

// The selection as clipboard data: RTF, HTML and plain text, each made only when someone asks
// for it. At first it refers to the selected text in the document, which costs nothing however
// much is selected; edits elsewhere in the document leave it as it is. Put on the clipboard, or
// after keepCopy(), it holds a copy of the text as it is then, whatever happens to the document.
class SelectionMimeData : public QMimeData
{
    Q_OBJECT
public:
    SelectionMimeData(const QTextCursor &selection, const QFont &defaultFont);

    void keepCopy();

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QVariant make(const QString &mimeType, const QTextDocumentFragment &selected) const;
    QTextDocumentFragment selection() const;
    QList<int> pieceEnds() const;
    bool isEmpty() const;

    // The ends of the selected text in the document; text typed at either end stays outside.
    QTextCursor m_start;
    QTextCursor m_end;
    QTextDocumentFragment m_copy;
    QList<int> m_copyPieceEnds;
    mutable QHash<QString, QVariant> m_madeOfCopy;
    QFont m_defaultFont;
    bool m_joinedLines; // the document holds lines joined into paragraphs
};
