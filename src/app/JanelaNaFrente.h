#pragma once

// Bringing a top-level window back to the user under any window manager.

class QWidget;

// Shows the window if it is hidden, restores it if it is minimised, raises it and asks
// for the focus. A hidden window loses its minimised state before it is shown: the
// state travels to the window manager in the window's hints, and a window shown with it
// is mapped iconic, out of sight.
void TrazParaFrente(QWidget& janela);
