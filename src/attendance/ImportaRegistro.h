#pragma once

#include <QStringList>

// The station's values from the registry file of earlier releases
// (settings/ArquivoRegistro), brought into the settings file (settings/Configuracoes) once:
// while the settings file does not exist yet, so no station loses its settings and a
// settings file already there wins. The six options and the station's name are read as the
// parameter routines read them, each as its kind: a value of another kind or a damaged one
// is answered with the read error ("Erro ao ler parametro.\r\nErro: ") and stays behind,
// so its default applies. The values come in one write; a write that fails is answered
// with the write error ("Erro ao salvar parametro.\r\nErro: "). Answers the failures, in
// order.
QStringList ImportaRegistroAntigo();
