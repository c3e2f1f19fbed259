// The commands that open the accessory windows: the character map and the About window.
#include "tform1.h"

#include "headercontrol.h"
#include "tform2.h"
#include "tform3.h"

#include <memory>

void TForm1::CharMap1Click()
{
    // The window is ours to destroy with this one; closing it only hides it.
    auto *charMap = new TForm3(this, FontBox);
    charMap->show();
}

void TForm1::abOut1Click()
{
    desktop().playSound(QStringLiteral("SystemStart"), false);
    // Freed on the way out, also when the showing fails.
    auto about = std::make_unique<TForm2>(this);
    desktop().showModal(about.get());
    about.reset();
    HeaderControl1->Repaint();
}
