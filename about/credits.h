#pragma once

#include <QStringList>

// The lines of the About window's credits list, leading spaces included: the spaces place
// each line by eye.
QStringList creditLines();
