#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;

// The character map: all 256 single-byte codes in a 16 x 16 grid, in a font picked from the
// editor's font list. Double-clicked characters collect in the edit box; Copy puts them on
// the clipboard. Closing the window only hides it; its owner destroys it.
class TForm3 : public QWidget
{
    Q_OBJECT
public:
    // The editor's font-name box supplies the font list and the starting font.
    TForm3(QWidget *owner, const QComboBox *editorFontBox);

    QTableWidget *StringGrid1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *CopyBtn = nullptr;

    void FormShow();
    void StringGrid1DblClick();
    void CopyBtnClick();
    void ComboBox1Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createToolBar();
    void createGrid();
    const QComboBox *m_editorFontBox;
    bool m_shown = false;
};
