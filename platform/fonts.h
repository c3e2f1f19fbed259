#pragma once

#include <QFont>
#include <QStringList>

namespace Fonts
{

// The Windows faces the program names ("MS Sans Serif", "System", "Times New Roman") keep
// their names, in documents too; these substitutions show them in installed look-alikes.
void installSubstitutions();

// One face name per typeface available for the screen, sorted.
QStringList screenFamilies();

} // namespace Fonts
