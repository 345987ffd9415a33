#pragma once

// The worker's receipts at the station, with no administrator: the main window's context
// menu (right click) offers the receipts of the chosen employee's punches of the last
// 48 hours as a PDF, opened in the desktop's PDF reader (see ArquivosComprovantes for
// where the file lies and how long).

#include <QString>

class ArquivosComprovantes;
class NucleoEstacao;
class QWidget;
class TDatabase;
class TUsuario;

void InstalaComprovantes(QWidget* janela, NucleoEstacao& nucleo);  // for nucleo's current user
// The action itself: writes the PDF of the employee's receipts and opens it; answers its
// path, empty when nothing was written (no employee chosen, no employer, a failure: each
// shown in a box).
QString MostraComprovantes(TDatabase& banco, const TUsuario* usuario, ArquivosComprovantes& arquivos);
