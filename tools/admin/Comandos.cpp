#include "Comandos.h"

#include "settings/Erro.h"

#include <functional>

namespace {

const char* const Ajuda = R"(vesk-admin: administração das tabelas do sistema VESK numa pasta de dados.

Uma pasta de dados guarda a base SQLite vesk.sqlite ou, quando tem o arquivo
servidor.conf, aponta para um servidor PostgreSQL (conexão do libpq, sem senha: as
senhas ficam em ~/.pgpass, PGPASSFILE ou num arquivo de serviço).

Comandos:
  ajuda
      Mostra este texto.
  criar PASTA [--layout LAYOUT ...] [--servidor "CONEXÃO"]
      Cria a pasta (se faltar) e as tabelas PONTOS, PONTOCONF, USUARIOS e FERIADOS.
      LAYOUT: atual (padrão), antigo, ou uma ou mais das formas antigas que a
      estação atualiza ao iniciar: sem-dias, sem-turno-pontoconf, sem-turno-pontos,
      sem-turno-usuarios (repita a opção ou separe por vírgulas).
      Com --servidor grava servidor.conf e cria as tabelas nessa base PostgreSQL.
  usuario adicionar PASTA --codigo N --nome "NOME" [--login L] [--categoria 0-5]
                    [--tipo 0-4] [--ramal N] [--contato sim|não] [--usuario N] [--turno N]
  usuario listar PASTA
  usuario remover PASTA CODIGO [--com-pontos]
      Tipo: 0 nenhum, 1 VESK, ponto e outro sistema, 2 ponto e outro sistema,
      3 só VESK, 4 só ponto (1, 2 e 4 marcam ponto). Categoria: 0 nenhuma,
      1 administrador, 2 supervisor, 3 operador, 4 consulta, 5 master.
  turno adicionar PASTA [--comercial] [--dia DIAS=HH:MM-HH:MM[,HH:MM-HH:MM] ...]
                  [--tolerancia-acima HH:MM] [--tolerancia-abaixo HH:MM] [--sem-feriados]
      DIAS: dom, seg, ter, qua, qui, sex, sab ou um intervalo como seg-sex;
      DIAS=folga tira o dia. --comercial parte de 08:00-12:00,14:00-18:00 de
      segunda a sexta. Exemplo: --dia seg-sex=08:00-12:00,13:00-17:00 --dia sab=08:00-12:00
  turno listar PASTA
  turno remover PASTA NUMERO
  feriado adicionar PASTA DD/MM/AAAA [DESCRIÇÃO]
  feriado adicionar PASTA --nacionais ANO
      Os feriados nacionais do ano, com Carnaval, Sexta-feira Santa e Corpus Christi.
  feriado listar PASTA [--ano ANO]
  feriado remover PASTA DD/MM/AAAA
  importar-usuarios PASTA ARQUIVO.csv
      CSV em UTF-8 com cabeçalho; colunas (em qualquer ordem, separadas por vírgula
      ou ponto e vírgula): codigo e nome (obrigatórias), login, categoria, tipo,
      ramal, contato, usuario, turno. Confere o arquivo inteiro antes: com qualquer
      erro nenhum usuário é importado.
  demo PASTA
      Cria a pasta e as tabelas, se faltarem, e preenche dados de demonstração:
      12 usuários, 3 turnos, os feriados nacionais e dois meses de marcações até ontem.
  listar PASTA
      Mostra o que a pasta guarda: tabelas, usuários, turnos, feriados e marcações,
      e os empregados sem CPF.
  relatorio PASTA --de DD/MM/AAAA --ate DD/MM/AAAA --formato FORMATO --saida SAÍDA
            [--codigo N ...] [--um-arquivo]
      O relatório de pontos de cada funcionário no período, o mesmo da estação.
      Sem --codigo, todos os da lista de nomes (usuários que marcam ponto).
      FORMATO: pdf, xlsx, csv, html, rtf ou txt. SAÍDA é a pasta onde fica um
      arquivo por funcionário ("NOME - CÓDIGO.pdf"), criada se faltar; com
      --um-arquivo (só pdf), o arquivo PDF com todos os relatórios.

Registro de ponto (cada alteração fica no registro, com NSR e cadeia de hash):
  empregador definir PASTA --cnpj N|--cpf N --nome "RAZÃO SOCIAL" [--local "LOCAL"]
                     [--cno N|--caepf N] [--registro N] [--responsavel CPF]
                     [--desenvolvedor-cnpj N|--desenvolvedor-cpf N]
  empregador mostrar PASTA
      --registro: número de registro do programa (até 17 dígitos); --responsavel:
      CPF de quem faz as alterações do cadastro.
  empregado definir PASTA --codigo N [--cpf CPF] [--admissao DD/MM/AAAA] [--cargo "CARGO"]
  empregado remover PASTA --codigo N
  empregado listar PASTA
  importar-empregados PASTA ARQUIVO.csv
      Colunas: codigo (obrigatória), cpf, admissao (DD/MM/AAAA), cargo. Confere o
      arquivo inteiro antes: com qualquer erro nenhum empregado é importado.
  afd PASTA --de DD/MM/AAAA --ate DD/MM/AAAA --saida PASTA
      [--certificado ARQUIVO.p12 [--senha-arquivo ARQUIVO]]
      Grava o Arquivo Fonte de Dados do período. Com --certificado grava também a
      assinatura CAdES (.p7s); a senha é lida do terminal ou da primeira linha do
      arquivo de --senha-arquivo, nunca da linha de comando.
  verificar PASTA
      Confere a sequência dos NSR e recalcula a cadeia de hash; diz onde está a
      primeira quebra (código de saída 1) ou que o registro está íntegro.
  comprovantes PASTA --codigo N [--horas 48] --saida ARQUIVO.pdf
      Comprovantes das marcações do empregado nas últimas horas, em PDF.
)";

}  // namespace

QTextStream& Saida() {
    static QTextStream saida(stdout);
    return saida;
}

void MostraAvisos(const QStringList& avisos) {
    for (const QString& aviso : avisos) Saida() << QStringLiteral("Aviso: ") << aviso << '\n';
}

QString AcaoDe(const QStringList& argumentos, const QString& grupo) {
    static const QStringList acoes{QStringLiteral("adicionar"), QStringLiteral("listar"), QStringLiteral("remover")};
    const QString acao = argumentos.value(0);
    if (!acoes.contains(acao))
        throw Erro(QStringLiteral("Use \"vesk-admin %1 adicionar|listar|remover PASTA ...\" (veja vesk-admin ajuda).").arg(grupo));
    return acao;
}

int ExecutaComando(const QStringList& argumentos) {
    static const QList<QPair<QString, std::function<void(const QStringList&)>>> comandos{
        {QStringLiteral("criar"), ComandoCriar},
        {QStringLiteral("usuario"), ComandoUsuario},
        {QStringLiteral("turno"), ComandoTurno},
        {QStringLiteral("feriado"), ComandoFeriado},
        {QStringLiteral("importar-usuarios"), ComandoImportarUsuarios},
        {QStringLiteral("demo"), ComandoDemo},
        {QStringLiteral("listar"), ComandoListar},
        {QStringLiteral("relatorio"), ComandoRelatorio},
        {QStringLiteral("empregador"), ComandoEmpregador},
        {QStringLiteral("empregado"), ComandoEmpregado},
        {QStringLiteral("importar-empregados"), ComandoImportarEmpregados},
        {QStringLiteral("afd"), ComandoAfd},
        {QStringLiteral("verificar"), ComandoVerificar},
        {QStringLiteral("comprovantes"), ComandoComprovantes},
    };
    const QString nome = argumentos.value(0);
    if (nome.isEmpty() || nome == QStringLiteral("ajuda") || nome == QStringLiteral("--help") || nome == QStringLiteral("-h")) {
        Saida() << QString::fromUtf8(Ajuda);
        return nome.isEmpty() ? 1 : 0;
    }
    for (const auto& [comando, executa] : comandos)
        if (comando == nome) {
            executa(argumentos.mid(1));
            Saida().flush();
            return 0;
        }
    throw Erro(QStringLiteral("Comando desconhecido: \"%1\". Use \"vesk-admin ajuda\" para ver os comandos.").arg(nome));
}
