#pragma once

#include <QColor>
#include <QString>

class QTextEdit;

// The character format of a rich edit control's selection, as the formatting controls see
// it. With a selection, writing changes every character of it; with only a caret, it sets
// the format of the text typed next. Reading gives the format Qt reports for the selection:
// that of the character before the caret end (for a caret, the format typed next).
class TTextAttributes
{
public:
    enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    // The sizes the control takes, in whole points; others are ignored when written.
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 1638;

    explicit TTextAttributes(QTextEdit *edit) : m_edit(edit) {}

    QString Name() const;
    void setName(const QString &name);

    // Whole points, the fraction dropped (10.5 points reads 10).
    int Size() const;
    void setSize(int points);

    int Style() const;
    // Sets all four effects at once.
    void setStyle(int style);
    // Adds or removes one effect, leaving each character's other effects as they are.
    void setEffect(FontStyle effect, bool on);

    // An explicit colour, or an invalid QColor for the automatic text colour.
    QColor Color() const;
    // Sets an explicit colour; black stays explicit black.
    void setColor(const QColor &color);

private:
    QTextEdit *m_edit;
};
