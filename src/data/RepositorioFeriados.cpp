#include "data/RepositorioFeriados.h"

#include "store/Conexao.h"
#include "store/Linha.h"

#include <algorithm>

void RepositorioFeriados::Percorre(const std::function<void(const Feriado&)>& trata) const {
    const auto resultado = conexao_.Consulta(QStringLiteral("SELECT DATA, DESCRICAO FROM FERIADOS"));
    for (int l = 0; l < resultado->linhas; ++l) {
        const Linha linha(*resultado, l);
        trata({linha.Data(0), linha.Texto(1)});
    }
}

std::vector<Feriado> RepositorioFeriados::LeTodos() const {
    std::vector<Feriado> feriados;
    Percorre([&feriados](const Feriado& feriado) { feriados.push_back(feriado); });
    std::stable_sort(feriados.begin(), feriados.end(), [](const Feriado& a, const Feriado& b) { return a.data < b.data; });
    return feriados;
}

bool RepositorioFeriados::Existe(const QDate& data) const {
    const auto resultado =
        conexao_.Consulta(QStringLiteral("SELECT COUNT(*) FROM FERIADOS WHERE DATA = $1"), {ParamData(data)});
    return Linha(*resultado, 0).Inteiro(0) > 0;
}

void RepositorioFeriados::Insere(const Feriado& feriado) const {
    conexao_.Executa(QStringLiteral("INSERT INTO FERIADOS (DATA,DESCRICAO) VALUES ($1,$2)"),
                     {ParamData(feriado.data), ParamTexto(feriado.descricao)});
}

void RepositorioFeriados::Remove(const QDate& data) const {
    conexao_.Executa(QStringLiteral("DELETE FROM FERIADOS WHERE DATA = $1"), {ParamData(data)});
}
