#pragma once

#include "heightindex.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextLayout>

// Lays out a document's paragraphs only when they are drawn, hit or asked about; the others
// count with an estimated height until then. Opening or editing a large document thus never
// waits for all of it to be laid out, and a keystroke lays out just its own paragraph.
// Tables and lists are beyond it: a document that comes to hold one is reported through
// unsuitable(), and is then left to Qt's own layout.
class LazyDocumentLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit LazyDocumentLayout(QTextDocument *document);

    // Whether the document holds a table or a list.
    bool isUnsuitable() const { return m_unsuitable; }
    // The screen lines of the whole document: with word wrap, every paragraph gets laid out.
    int lineCount() const;

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

signals:
    void unsuitable();

protected:
    void documentChanged(int position, int charsRemoved, int charsAdded) override;

private:
    // What a paragraph format and a character format tell about a paragraph's height.
    struct Spacing {
        qreal top, bottom;
        bool listed;
    };
    struct LineMetrics {
        qreal height, charWidth;
    };

    // The paragraphs a change of the document touched: oldCount of them from first on before
    // the change, newCount now.
    struct Change {
        QTextBlock first;
        int oldCount, newCount;
    };

    Change changedParagraphs(int position, int charsAdded) const;
    qreal margin() const;
    qreal textWidth() const;
    bool wraps() const;
    Spacing spacing(const QTextBlock &block) const;
    LineMetrics lineMetrics(const QTextBlock &block) const;
    HeightIndex::Entry estimate(const QTextBlock &block, const Spacing &space,
                                const LineMetrics &metrics, qreal wrapWidth) const;
    bool onlyTheWidthChanged(int position, int charsRemoved, int charsAdded);
    // The heights stay; the lines are laid out again when next looked at.
    void forgetLineLayouts();
    void replaceAll();
    // Takes `newCount` paragraphs from `first` on in place of the `oldCount` there before.
    void replaceParagraphs(QTextBlock first, int oldCount, int newCount);
    void syncWithDocument() const;
    void layOut(const QTextBlock &block) const;
    void ensureLaidOut(const QTextBlock &block) const;
    qreal blockTop(const QTextBlock &block) const;
    QTextBlock blockAt(qreal y) const;
    QList<QTextLayout::FormatRange> selectionRanges(const PaintContext &context,
                                                    const QTextBlock &block) const;
    void drawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                   QPointF origin, const QRectF &clip) const;
    void sizeMayHaveChanged() const;
    void reportSize();

    mutable HeightIndex m_heights;
    mutable QHash<int, Spacing> m_spacings;        // by paragraph format index
    mutable QHash<int, LineMetrics> m_lineMetrics; // by character format index
    qreal m_width = -1;                            // of the text, as last told
    mutable QSizeF m_reportedSize;
    mutable bool m_sizeReportPending = false;
    bool m_unsuitable = false;
};
