/*
 * Builds a modeless dialog and passes a press of its default button on as the OnFind signal; the
 * receiver can fetch the text through FindText, as no searching happens here.
 */
#include "finddialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFindDialog::TFindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    auto *label = new QLabel(QStringLiteral("Fi&nd what:"));
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("FindTextEdit"));
    m_text->setMaxLength(255);
    m_text->setMinimumWidth(200);
    label->setBuddy(m_text);

    m_findNext = new QPushButton(QStringLiteral("&Find Next"));
    m_findNext->setObjectName(QStringLiteral("FindNextButton"));
    m_findNext->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelButton"));

    // The widgets above are created without a parent; adding them to the dialog's layout makes the
    // dialog own and delete them.
    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(m_findNext, 0, 2);
    layout->addWidget(cancel, 1, 2);
    layout->setRowStretch(2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_findNext, &QPushButton::clicked, this, &TFindDialog::OnFind);
    // Rejecting only hides the dialog, so m_text still holds its text when Execute shows it again.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFindDialog::FindText() const
{
    return m_text->text();
}

void TFindDialog::setFindText(const QString &text)
{
    m_text->setText(text);
}

void TFindDialog::Execute()
{
    // An open dialog keeps its caret and selection; a hidden one opens with the old text selected,
    // so typing replaces it.
    if (!isVisible()) {
        show();
        m_text->selectAll();
        m_text->setFocus();
    }
    raise();
    activateWindow();
}
