#pragma once

#include "document.h"
#include "textattributes.h"

#include <QElapsedTimer>
#include <QKeySequence>
#include <QList>
#include <QTextEdit>
#include <functional>

class QMenu;
class QPrinter;
class TRichEdit;

// The document's lines: loading from and saving to files, emptying, counting.
class TLines
{
public:
    explicit TLines(TRichEdit *edit) : m_edit(edit) {}

    // Replaces the document with the file's content: RTF unless the control is in plain-text
    // mode, falling back to plain text for content that is not RTF. Raises "Cannot open file
    // %s" or "Failed to Load Stream"; on an error the document is left as it was.
    void LoadFromFile(const QString &fileName);
    // Writes the document as RTF or, in plain-text mode, as plain text. The file is replaced
    // only when the new content is completely written. Raises "Cannot create file %s" or
    // "Failed to Save Stream"; on an error the earlier file is left as it was.
    void SaveToFile(const QString &fileName);
    // Empties the document and clears Modified.
    void Clear();
    // The lines as the control lays them out, a final empty line not counted.
    int Count() const;

private:
    TRichEdit *m_edit;
};

// The document control: a rich text edit with the properties and events the editor uses.
class TRichEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TRichEdit(QWidget *parent = nullptr);

    // The document the control shows and edits, with its file and format.
    Document Doc{document()};
    TLines Lines{this};
    TTextAttributes SelAttributes{this};
    // Chooses how the document is read from and written to files; nothing else.
    bool &PlainText = Doc.PlainText;

    bool Modified() const;
    void setModified(bool modified);

    // Whether typing inserts (true) or overwrites; the Insert key switches it.
    bool InsertMode() const { return !overwriteMode(); }
    void setInsertMode(bool insert) { setOverwriteMode(!insert); }

    bool WordWrap() const;
    void setWordWrap(bool wrap);

    // Replaces the document with file content, read as the present format asks, and puts the
    // caret at its start.
    void setContentBytes(QByteArray bytes);

    // Keys that run commands of the window: the control leaves them to the window's shortcuts.
    void setCommandShortcuts(const QList<QKeySequence> &shortcuts);
    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }

    // The position of the first occurrence of text from start to the end of the document,
    // regardless of case and also inside words, or -1; an empty text is never found.
    int FindText(const QString &text, int start) const;
    // Selects length characters from start and scrolls the selection into view.
    void setSelection(int start, int length);
    // The selection as positions of the document: the paragraph ends between the pieces of a
    // long line count.
    int SelStart() const { return textCursor().selectionStart(); }
    int SelLength() const { return textCursor().selectionEnd() - SelStart(); }

    // The clipboard carries the selection as RTF, HTML and plain text.
    void CutToClipboard() { cut(); }
    void CopyToClipboard() { copy(); }
    void PasteFromClipboard() { paste(); }
    void SelectAll() { selectAll(); }
    // Deletes the selection without touching the clipboard.
    void ClearSelection();

    // Prints the whole document, formatted, page after page on the printable area, as one job
    // with the given title. Raises "Cannot print" when the job cannot be started.
    void Print(const QString &title, QPrinter *printer) const;

signals:
    // After every change of the text or its formatting.
    void OnChange();
    // Before the control acts on a key, except that the Insert key has switched InsertMode
    // already; key is a Windows virtual key code (Insert is 45).
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // For every character a key produces, before the control applies it.
    void OnKeyPress(QChar character);
    // Whenever the selection or the caret moves.
    void OnSelectionChange();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Makes no format of the selection: each is made when another program asks for it.
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void passPieceEnd(const QKeyEvent *event);
    void dropPieceMark();
    void selectLineAt(QPoint point);

    QList<QKeySequence> m_commandShortcuts;
    QMenu *m_popupMenu = nullptr;
    bool m_inMouseMove = false;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
};

// The Windows virtual key code of a key, as the key-down event reports it.
int virtualKeyCode(const QKeyEvent *event);
