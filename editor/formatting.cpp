// The character formatting controls: font name and size boxes, the style buttons and the
// colour strip set the selection's format; moving the selection makes them show it.
#include "tform1.h"

#include "colorgrid.h"
#include "numberrule.h"
#include "richedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace
{

// Shows text in a box without raising its change event. The list's current item follows
// the text, so that the arrow keys move on from it.
void showText(QComboBox *box, const QString &text)
{
    if (box->currentText() == text)
        return;
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

// Gives the document the keyboard focus and makes its window the active one.
void giveFocus(TRichEdit *edit)
{
    edit->setFocus();
    edit->activateWindow();
}

} // namespace

void TForm1::FontBoxChg()
{
    RichEdit1->SelAttributes.setName(FontBox->currentText());
    giveFocus(RichEdit1);
}

void TForm1::FontSizeChg()
{
    const int size = NumberRule::read(FontSize->currentText());
    RichEdit1->SelAttributes.setSize(size);
}

void TForm1::BoldButtonClick()
{
    RichEdit1->SelAttributes.setEffect(TTextAttributes::fsBold, BoldButton->isChecked());
}

void TForm1::ItalicButtonClick()
{
    RichEdit1->SelAttributes.setEffect(TTextAttributes::fsItalic, ItalicButton->isChecked());
}

void TForm1::UnderlineButtonClick()
{
    RichEdit1->SelAttributes.setEffect(TTextAttributes::fsUnderline, UnderlineButton->isChecked());
}

void TForm1::ColorGrid1MouseDown()
{
    // Without a foreground cell the strip has no current colour to apply.
    const QColor color = ColorGrid1->ForegroundColor();
    if (color.isValid())
        RichEdit1->SelAttributes.setColor(color);
    giveFocus(RichEdit1);
}

void TForm1::RichEdit1SelectionChange()
{
    const TTextAttributes &attributes = RichEdit1->SelAttributes;
    showText(FontBox, attributes.Name());
    showText(FontSize, QString::number(attributes.Size()));
    const int style = attributes.Style();
    BoldButton->setChecked(style & TTextAttributes::fsBold);
    ItalicButton->setChecked(style & TTextAttributes::fsItalic);
    UnderlineButton->setChecked(style & TTextAttributes::fsUnderline);

    QColor color = attributes.Color();
    if (!color.isValid())
        color = RichEdit1->palette().color(QPalette::Text);
    ColorGrid1->setForegroundIndex(TColorGrid::indexOfColor(color));
}
