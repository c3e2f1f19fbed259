#pragma once

#include <QFont>

// The font of the windows and a new document's first font: "MS Sans Serif", 8 pt.
QFont windowFont();
