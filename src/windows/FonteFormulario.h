#pragma once

// The font of the station's forms: the desktop's sans font, at the largest size up to
// 8 points that keeps the forms' fixed layout (the sizes and positions were drawn for a
// narrow 8-point font; a wider desktop font is stepped down until a label fits its room).

#include <QFont>

QFont FonteFormulario();
