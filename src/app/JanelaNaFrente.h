#pragma once

// Bringing a top-level window back to the user under any window manager.

class QWidget;

// Shows the window if it is hidden or minimised, raises it and asks for the focus. On
// X11 the request goes to the window manager as the user's own, so that a window coming
// up by itself (the pre-shift warning) is raised like one called from the tray.
void TrazParaFrente(QWidget& janela);
