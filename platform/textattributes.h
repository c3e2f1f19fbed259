#pragma once

#include <QColor>
#include <QString>

class QTextEdit;

// The character format of a rich edit control's selection, as the formatting controls see
// it. With a selection, writing changes every character of it; with only a caret, it sets
// the format of the text typed next.
class TTextAttributes
{
public:
    enum Style { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

    explicit TTextAttributes(QTextEdit *edit) : m_edit(edit) {}

    QString Name() const;
    void setName(const QString &name);

    // Whole points, the fraction dropped (10.5 points reads 10).
    int Size() const;
    void setSize(int points);

    int Style() const;
    void setStyle(int style);

    // An explicit colour, or an invalid QColor for the automatic text colour.
    QColor Color() const;
    void setColor(const QColor &color);

private:
    QTextEdit *m_edit;
};
