#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The find dialog: a small window beside the editor with the text to find, "Find Next" and
// "Cancel". It does not block the editor, and it keeps its text from one opening to the next.
class TFindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TFindDialog(QWidget *parent = nullptr);

    QString FindText() const;
    void setFindText(const QString &text);

    // Opens the dialog without waiting for it, or brings it to the front when it is open.
    void Execute();

signals:
    // For every press of "Find Next" (or Enter in the dialog).
    void OnFind();

private:
    QLineEdit *m_text;
    QPushButton *m_findNext;
};
