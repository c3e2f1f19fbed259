#pragma once

#include <QStatusBar>
#include <QVector>

class QLabel;

// A status bar of text panels side by side; the last one stretches to the bar's end.
class TStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit TStatusBar(const QVector<int> &panelWidths, QWidget *parent = nullptr);

    QString panelText(int index) const;
    // Setting the text a panel already shows does nothing.
    void setPanelText(int index, const QString &text);
    QLabel *panel(int index) const { return m_panels.at(index); }
    // What assistive tools call the panel: its name followed by what it shows, such as
    // "Format: Rich", or "none" when it shows nothing.
    void setPanelName(int index, const QString &name, const QString &description);

private:
    void updateAccessibleName(int index);
    QVector<QLabel *> m_panels;
    QVector<QString> m_names;
};
