#!/usr/bin/python3
"""The office program and the station driven as a person with a screen reader drives them:
every control found through the accessibility bus (AT-SPI) by its role and its accessible
name, never by its place; fields filled through their editable text, buttons pressed
through their actions, menus and lists reached with the keyboard. Each step leaves a
picture of the screen in IMAGENS (the clerk's guide shows them).

  gestao_atspi.py GESTAO VOZER VESK-ADMIN PASTA IMAGENS REGISTROS

REGISTROS: the folder where the programs' output goes.

Runs on a display with a window manager and an accessibility bus (gestao_atspi.sh).
A step is a function of the session in PASSOS; a new screen of the office is tested by
writing its step and naming it there.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ESPERA = 20  # seconds a window or a state may take to come

ADMINISTRADOR = {"Código": "1", "Nome": "Marta Ribeiro"}
SENHA = "cafe-com-leite"
FUNCIONARIO = {"Código": "7", "Nome": "Beatriz Lima", "CPF": "529.982.247-25",
               "Admissão": "01/12/2026", "Cargo": "Auxiliar administrativo"}
EMPREGADOR = {"Documento": "11.222.333/0001-81", "Nome ou razão social": "Padaria Bom Dia Ltda",
              "Local": "Rua das Flores, 100 - Campinas/SP"}
ANO_DOS_FERIADOS = 2027

TITULO_GESTAO = "Vozer Gestão"
TITULO_ESTACAO = "Vozer - Marcação de Vozer"
TITULO_CAIXA_ESTACAO = "Vozer - Tolvan"
CAMPOS = (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT)


class Falha(Exception):
    """What was expected, and where it was looked for (its tree goes with the report)."""

    def __init__(self, esperado, onde=None):
        super().__init__(esperado)
        self.onde = onde


# --- The accessible tree -------------------------------------------------------------------

def papel(a):
    return a.getRole()


def nomes_dos_papeis(papeis):
    return " ou ".join(pyatspi.Atspi.role_get_name(p) for p in papeis)


def estado(a, s):
    return a.getState().contains(s)


def filhos(a):
    try:
        return [f for f in a if f is not None]
    except GLib.Error:  # gone while read (a window closing)
        return []


def descendentes(a, profundidade=14):
    for f in filhos(a):
        yield f
        if profundidade > 0:
            yield from descendentes(f, profundidade - 1)


def arvore(a, recuo=0, profundidade=14):
    """The tree of roles and names under a, for a failure's report."""
    try:
        marcas = [m for m, s in (("desabilitado", pyatspi.STATE_ENABLED), ("oculto", pyatspi.STATE_SHOWING))
                  if not estado(a, s)]
        linha = f"{'  ' * recuo}[{a.getRoleName()}] {a.name!r}" + (f" ({', '.join(marcas)})" if marcas else "")
        if papel(a) == pyatspi.ROLE_TEXT:
            linha += f" = {texto_de(a)!r}"
    except GLib.Error as erro:
        return f"{'  ' * recuo}(ilegível: {erro})"
    linhas = [linha]
    if profundidade > 0 and papel(a) not in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM):
        linhas += [arvore(f, recuo + 1, profundidade - 1) for f in filhos(a)]
    return "\n".join(linhas)


def espera(condicao, esperado, onde=None, segundos=ESPERA):
    """Polls condicao until it answers something true; fails naming what was expected."""
    limite = time.monotonic() + segundos
    while True:
        try:
            resposta = condicao()
        except GLib.Error:
            resposta = None
        if resposta:
            return resposta
        if time.monotonic() > limite:
            raise Falha(f"{esperado} (esperado em {segundos} s)", onde)
        time.sleep(0.1)


def acha(raiz, papeis, nome=None, visivel=True, condicao=None):
    """The first descendant of one of these roles with that name (None: any), or None."""
    papeis = papeis if isinstance(papeis, tuple) else (papeis,)
    for a in descendentes(raiz):
        try:
            if (papel(a) in papeis and (nome is None or a.name == nome)
                    and (not visivel or estado(a, pyatspi.STATE_SHOWING)) and (condicao is None or condicao(a))):
                return a
        except GLib.Error:
            continue
    return None


def controle(janela, papeis, nome, condicao=None):
    papeis = papeis if isinstance(papeis, tuple) else (papeis,)
    return espera(lambda: acha(janela, papeis, nome, condicao=condicao),
                  f"um controle {nomes_dos_papeis(papeis)} chamado {nome!r} em {janela.name!r}", janela)


def habilitado(a):
    return estado(a, pyatspi.STATE_ENABLED) and estado(a, pyatspi.STATE_SENSITIVE)


FOCAVEIS = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
            pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_PAGE_TAB)


def rotulo(a):
    """What a screen reader says a control is: its label when a label names it (Qt names a
    combo box on Linux by its value and points to its label), else its name."""
    for relacao in a.getRelationSet():
        if relacao.getRelationType() == pyatspi.RELATION_LABELLED_BY and relacao.getNTargets():
            return relacao.getTarget(0).name
    return a.name


def sem_nome(janela):
    """The controls of a window a user reaches that nothing names."""
    return [f"[{c.getRoleName()}]" for c in descendentes(janela)
            if papel(c) in FOCAVEIS and estado(c, pyatspi.STATE_SHOWING) and estado(c, pyatspi.STATE_FOCUSABLE)
            and not rotulo(c)]


def confere_nomes(janela):
    faltam = sem_nome(janela)
    if faltam:
        raise Falha(f"um nome em cada controle de {janela.name!r}; sem nome: {', '.join(faltam)}", janela)


def texto_de(a):
    t = a.queryText()
    return t.getText(0, t.characterCount)


# --- What a user does ----------------------------------------------------------------------

def escreve(janela, nome, texto):
    campo = controle(janela, CAMPOS, nome)
    espera(lambda: habilitado(campo), f"o campo {nome!r} habilitado", janela)
    campo.queryEditableText().setTextContents(texto)
    if papel(campo) == pyatspi.ROLE_TEXT:
        espera(lambda: texto_de(campo) == texto, f"o campo {nome!r} com {texto!r} (tem {texto_de(campo)!r})", janela)


def preenche(janela, campos):
    for nome, texto in campos.items():
        escreve(janela, nome, texto)


def age(a, nomes=("Press", "press", "click", "Click", "Toggle")):
    acoes = a.queryAction()
    for i in range(acoes.nActions):
        if acoes.getName(i) in nomes:
            acoes.doAction(i)
            return
    raise Falha(f"{a.getRoleName()} {a.name!r} sem a ação de apertar "
                f"(tem {[acoes.getName(i) for i in range(acoes.nActions)]})")


def aperta(janela, nome, papeis=(pyatspi.ROLE_PUSH_BUTTON,)):
    botao = controle(janela, papeis, nome)
    espera(lambda: habilitado(botao), f"o botão {nome!r} habilitado", janela)
    age(botao)


def tecla(*teclas):
    subprocess.run(["xdotool", "key", "--delay", "50", *teclas], check=True)


def digita(texto):
    subprocess.run(["xdotool", "type", "--delay", "50", texto], check=True)


# --- The programs --------------------------------------------------------------------------

class Programa:
    """A real program started here, found on the accessibility bus by its name."""

    def __init__(self, nome, comando, log, nomeados=True):
        self.nome = nome
        self.nomeados = nomeados  # every control of its windows named, checked as each comes
        self.saida = open(log, "ab")
        self.processo = subprocess.Popen(comando, stdout=self.saida, stderr=subprocess.STDOUT)
        self.app = espera(self._no_barramento, f"o programa {nome} no barramento de acessibilidade", pyatspi.Registry.getDesktop(0))

    def _no_barramento(self):
        if self.processo.poll() is not None:
            raise Falha(f"{self.nome} terminou logo ao iniciar, com {self.processo.returncode}")
        for app in filhos(pyatspi.Registry.getDesktop(0)):
            if app.name == self.nome and app.get_process_id() == self.processo.pid:
                return app
        return None

    def janela(self, titulo, papeis=(pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT),
               condicao=None):
        def achada():
            for j in filhos(self.app):
                if papel(j) in papeis and j.name == titulo and estado(j, pyatspi.STATE_SHOWING) \
                        and (condicao is None or condicao(j)):
                    return j
            return None
        janela = espera(achada, f"a janela {titulo!r} de {self.nome} à vista", self.app)
        if self.nomeados:
            confere_nomes(janela)
        return janela

    def fechada(self, janela):
        try:
            titulo, tipo = janela.name, papel(janela)
        except GLib.Error:  # closed and gone already
            return
        espera(lambda: not any(j.name == titulo and papel(j) == tipo and estado(j, pyatspi.STATE_SHOWING)
                               for j in filhos(self.app)),
               f"a janela {titulo!r} fechada", self.app)

    def caixa(self, titulo, comeco):
        """The message box whose text begins so; answers with its text."""
        def com_texto(caixa):
            return acha(caixa, pyatspi.ROLE_LABEL, condicao=lambda r: r.name.startswith(comeco))
        caixa = self.janela(titulo, (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG), com_texto)
        return caixa, com_texto(caixa).name

    def responde(self, caixa, botao="OK"):
        aperta(caixa, botao)
        self.fechada(caixa)

    def termina(self, segundos=ESPERA):
        try:
            return self.processo.wait(segundos)
        except subprocess.TimeoutExpired:
            raise Falha(f"{self.nome} não terminou em {segundos} s", self.app)

    def encerra(self):
        if self.processo.poll() is None:
            self.processo.terminate()
            try:
                self.processo.wait(10)
            except subprocess.TimeoutExpired:
                self.processo.kill()
                self.processo.wait()
        self.saida.close()


# --- Pictures ------------------------------------------------------------------------------

TELA = (1024, 768)
MOLDURA = (6, 30)  # the window manager's border and title bar around a window's extents


def extensao(a):
    e = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.x + e.width, e.y + e.height


def captura(destino, recorte):
    subprocess.run(["import", "-window", "root", "-crop", recorte, "+repage", "-strip", destino], check=True)


def foto(sessao, nome, *janelas):
    """The part of the screen that shows these windows (with their frames), once drawn:
    taken again until two takes agree, as the programs draw after they answer."""
    caixas = [extensao(j) for j in janelas]
    x0 = max(0, min(c[0] for c in caixas) - MOLDURA[0])
    y0 = max(0, min(c[1] for c in caixas) - MOLDURA[1])
    x1 = min(TELA[0], max(c[2] for c in caixas) + MOLDURA[0])
    y1 = min(TELA[1], max(c[3] for c in caixas) + MOLDURA[0])
    recorte = f"{x1 - x0}x{y1 - y0}+{x0}+{y0}"
    destino = os.path.join(sessao.imagens, nome + ".png")
    provisoria = destino + ".tmp.png"
    anterior = None
    limite = time.monotonic() + 5
    while True:
        captura(provisoria, recorte)
        with open(provisoria, "rb") as f:
            atual = f.read()
        if atual == anterior or time.monotonic() > limite:
            break
        anterior = atual
    # 64 colours are enough for the toolkit's flat controls and keep the guide's pictures small.
    subprocess.run(["convert", provisoria, "-colors", "64", "PNG8:" + destino], check=True)
    os.remove(provisoria)


# --- The steps -----------------------------------------------------------------------------

class Sessao:
    def __init__(self, gestao, vozer, admin, pasta, imagens, registros):
        self.gestao_bin, self.vozer_bin, self.admin, self.pasta = gestao, vozer, admin, pasta
        self.imagens, self.registros = imagens, registros
        self.gestao = self.estacao = None
        self.principal = None  # the office's main window, once signed in

    def aba(self, nome):
        """Brings the office's tab of that name to the front."""
        aba = controle(self.principal, pyatspi.ROLE_PAGE_TAB, nome)
        age(aba)
        # Qt marks the current tab focused (not selected), whichever control has the focus.
        espera(lambda: estado(aba, pyatspi.STATE_SELECTED) or estado(aba, pyatspi.STATE_FOCUSED),
               f"a aba {nome!r} escolhida", self.principal)
        confere_nomes(self.principal)
        return aba


def inicia_gestao(s):
    s.gestao = Programa("vozer-gestao", [s.gestao_bin], os.path.join(s.registros, "gestao.log"))


def primeiro_administrador(s):
    dialogo = s.gestao.janela("Primeiro administrador")
    preenche(dialogo, ADMINISTRADOR)
    escreve(dialogo, "Senha", SENHA)
    escreve(dialogo, "Repita a senha", SENHA)
    foto(s, "primeiro-administrador", dialogo)
    aperta(dialogo, "Criar")
    s.gestao.fechada(dialogo)


def tenta_entrar(s, senha):
    entrada = s.gestao.janela("Entrada")
    escreve(entrada, "Código", ADMINISTRADOR["Código"])
    escreve(entrada, "Senha", senha)
    return entrada


def senha_errada(s):
    """Each wrong password holds the fields a while, longer each time, and says so."""
    for segundos in (1, 2):
        entrada = tenta_entrar(s, "senha-errada")
        if segundos == 1:
            foto(s, "entrada", entrada)
        aperta(entrada, "Entrar")
        aviso = f"Código ou senha incorretos. Aguarde {segundos} s para tentar de novo."
        controle(entrada, pyatspi.ROLE_LABEL, aviso)
        senha = controle(entrada, CAMPOS, "Senha")
        # The message and the hold come together, and the hold lasts a second at least.
        if habilitado(senha):
            raise Falha("o campo Senha desabilitado logo depois da senha errada", entrada)
        if segundos == 1:
            foto(s, "senha-errada", entrada)
        espera(lambda: habilitado(senha), f"o campo Senha habilitado de novo depois de {segundos} s", entrada,
               segundos + ESPERA)


def entra(s):
    entrada = tenta_entrar(s, SENHA)
    aperta(entrada, "Entrar")
    s.gestao.fechada(entrada)
    s.principal = s.gestao.janela(TITULO_GESTAO, (pyatspi.ROLE_FRAME,))


def inclui_funcionario(s):
    s.aba("Funcionários")
    aperta(s.principal, "Incluir")
    formulario = s.gestao.janela("Incluir funcionário")
    preenche(formulario, FUNCIONARIO)
    foto(s, "incluir-funcionario", formulario)
    aperta(formulario, "Gravar")
    s.gestao.fechada(formulario)
    tabela = controle(s.principal, pyatspi.ROLE_TABLE, "Funcionários")
    espera(lambda: acha(tabela, pyatspi.ROLE_TABLE_CELL, FUNCIONARIO["Nome"], visivel=False),
           f"{FUNCIONARIO['Nome']} na tabela Funcionários", tabela)
    foto(s, "funcionarios", s.principal)


def desligamento(s):
    """The dismissal's dialog names the employee the keyboard chose in the table; cancelled
    here, so that the station still offers the name."""
    pesquisa = controle(s.principal, pyatspi.ROLE_TEXT, "Pesquisar")
    pesquisa.queryEditableText().setTextContents(FUNCIONARIO["Nome"])
    tabela = controle(s.principal, pyatspi.ROLE_TABLE, "Funcionários")
    espera(lambda: tabela.queryTable().nRows == 1, f"só {FUNCIONARIO['Nome']} na tabela pesquisada", tabela)
    tecla("alt+n", "Tab")  # to Turno by its letter, then into the table: its first row current
    espera(lambda: estado(tabela, pyatspi.STATE_FOCUSED), "a tabela Funcionários com o foco", s.principal)
    aperta(s.principal, "Desligar")
    dialogo = s.gestao.janela("Desligar funcionário")
    nome = f"{FUNCIONARIO['Nome']} (código {FUNCIONARIO['Código']})"
    controle(dialogo, pyatspi.ROLE_LABEL, None, condicao=lambda r: r.name.startswith(nome))
    controle(dialogo, pyatspi.ROLE_SPIN_BUTTON, "Data do desligamento")
    foto(s, "desligar-funcionario", dialogo)
    aperta(dialogo, "Cancelar")
    s.gestao.fechada(dialogo)
    pesquisa.queryEditableText().setTextContents("")
    espera(lambda: tabela.queryTable().nRows == 2, "a tabela Funcionários inteira de novo", tabela)


def feriados_nacionais(s):
    s.aba("Feriados")
    ano = controle(s.principal, pyatspi.ROLE_SPIN_BUTTON, "Ano")
    ano.queryValue().currentValue = ANO_DOS_FERIADOS
    espera(lambda: ano.queryValue().currentValue == ANO_DOS_FERIADOS, f"o ano {ANO_DOS_FERIADOS}", s.principal)
    aperta(s.principal, "Adicionar feriados nacionais")
    caixa, texto = s.gestao.caixa(TITULO_GESTAO, "")
    quantos = texto.split(" ", 1)[0]
    if texto != f"{quantos} feriado(s) nacional(is) de {ANO_DOS_FERIADOS} adicionado(s)." or not quantos.isdigit():
        raise Falha(f"a confirmação dos feriados nacionais de {ANO_DOS_FERIADOS}; veio {texto!r}", caixa)
    foto(s, "feriados-nacionais", s.principal, caixa)
    s.gestao.responde(caixa)
    tabela = controle(s.principal, pyatspi.ROLE_TABLE, "Feriados")
    espera(lambda: tabela.queryTable().nRows == int(quantos), f"{quantos} linhas na tabela Feriados", tabela)
    espera(lambda: acha(tabela, pyatspi.ROLE_TABLE_CELL, "Natal", visivel=False), "o Natal na tabela Feriados", tabela)
    foto(s, "feriados", s.principal)


def empregador(s):
    s.aba("Empregador")
    preenche(s.principal, EMPREGADOR)
    aperta(s.principal, "Gravar")
    caixa, _ = s.gestao.caixa(TITULO_GESTAO, "Empregador gravado.")
    s.gestao.responde(caixa)
    foto(s, "empregador", s.principal)


# --- Mês: the month's exports ---------------------------------------------------------------

def escolhe_pasta(s, titulo, pasta):
    """The toolkit's folder dialog (not the office's own, so its controls are not checked
    for names): the folder typed into the field that has the focus, then Enter."""
    def aberto():
        return next((j for j in filhos(s.gestao.app) if j.name == titulo and estado(j, pyatspi.STATE_SHOWING)), None)
    dialogo = espera(aberto, f"o diálogo {titulo!r} à vista", s.gestao.app)
    campo = espera(lambda: acha(dialogo, CAMPOS, condicao=lambda c: estado(c, pyatspi.STATE_FOCUSED)),
                   f"o campo da pasta com o foco em {titulo!r}", dialogo)
    campo.queryEditableText().setTextContents(pasta)
    espera(lambda: texto_de(campo) == pasta, f"a pasta {pasta!r} no diálogo {titulo!r}", dialogo)
    tecla("Return")
    s.gestao.fechada(dialogo)


def exporta_mes(s):
    """In Mês, for all employees: the reports, then the timesheets in PDF, into one folder;
    each box tells how many were written, and the files are there."""
    s.aba("Mês")
    pasta = os.path.join(s.registros, "mes")
    os.makedirs(pasta, exist_ok=True)
    funcionario = controle(s.principal, pyatspi.ROLE_COMBO_BOX, None, condicao=lambda c: rotulo(c) == "Funcionário")
    tecla("alt+o", "Home")  # Todos, the list's first item
    espera(lambda: funcionario.name == "Todos", "Todos escolhido na lista Funcionário", s.principal)
    for botao, titulo, gravados, arquivo in (
            ("Exportar relatórios", "Pasta dos relatórios", "relatório(s) gravado(s)", f" - {FUNCIONARIO['Código']}."),
            ("Exportar espelho", "Pasta do espelho de ponto", "espelho(s) de ponto gravado(s)",
             f"Espelho_{FUNCIONARIO['Código']}_")):
        aperta(s.principal, botao)
        escolhe_pasta(s, titulo, pasta)
        caixa, texto = s.gestao.caixa(TITULO_GESTAO, "")
        if not texto.endswith(f" {gravados} em {pasta}."):
            raise Falha(f"a confirmação de {botao} em {pasta}; veio {texto!r}", caixa)
        if botao == "Exportar espelho":
            foto(s, "exportar-mes", s.principal, caixa)
        s.gestao.responde(caixa)
        if not any(arquivo in nome and not nome.startswith(".") for nome in os.listdir(pasta)):
            raise Falha(f"um arquivo com {arquivo!r} em {pasta} depois de {botao}; há {sorted(os.listdir(pasta))}")


def encerra_sessao(s):
    """Arquivo → Encerrar sessão, from the keyboard: the sign-in comes back."""
    tecla("alt+a")
    item = controle(s.principal, pyatspi.ROLE_MENU_ITEM, "Encerrar sessão")
    foto(s, "encerrar-sessao", s.principal, item.parent)
    tecla("e")
    s.gestao.fechada(s.principal)
    entrada = s.gestao.janela("Entrada")
    aperta(entrada, "Cancelar")
    codigo = s.gestao.termina()
    if codigo != 0:
        raise Falha(f"a Gestão terminando com 0 ao cancelar a entrada; terminou com {codigo}")


def inicia_estacao(s):
    # The station's fields have labels beside them that do not name them (a known gap, not
    # this test's): it is driven by the lists' items and the keyboard's focus instead.
    s.estacao = Programa("vozer", [s.vozer_bin], os.path.join(s.registros, "vozer.log"), nomeados=False)
    caixa, _ = s.estacao.caixa(TITULO_CAIXA_ESTACAO, "")  # no printer installed
    s.estacao.responde(caixa)


def lista_com(janela, item):
    """The station's list (a combo box) that offers this item."""
    return acha(janela, pyatspi.ROLE_COMBO_BOX,
                condicao=lambda c: acha(c, pyatspi.ROLE_LIST_ITEM, item, visivel=False) is not None)


def marca_ponto(s):
    """The new employee, in the station's name list, types the code, picks the first slot
    and registers."""
    # A plain top-level widget, not a main window nor a dialog: Qt gives it the role filler.
    janela = s.estacao.janela(TITULO_ESTACAO, (pyatspi.ROLE_FRAME, pyatspi.ROLE_FILLER))
    nomes = espera(lambda: lista_com(janela, FUNCIONARIO["Nome"]),
                   f"uma lista com {FUNCIONARIO['Nome']} entre os nomes", janela)
    codigo = espera(lambda: acha(janela, pyatspi.ROLE_TEXT, condicao=lambda c: estado(c, pyatspi.STATE_FOCUSED)),
                    "o campo do código com o foco ao abrir a janela", janela)
    digita(FUNCIONARIO["Código"])
    espera(lambda: texto_de(codigo) == FUNCIONARIO["Código"], f"o código {FUNCIONARIO['Código']} digitado", janela)
    espera(lambda: nomes.name == FUNCIONARIO["Nome"], f"o nome {FUNCIONARIO['Nome']} escolhido pelo código", janela)
    marcacao = espera(lambda: lista_com(janela, "Entrada1"), "a lista das marcações (Entrada1 ...)", janela)
    tecla("shift+Tab")  # the list before the code field
    espera(lambda: estado(marcacao, pyatspi.STATE_FOCUSED) or acha(marcacao, pyatspi.ROLE_TEXT, condicao=lambda c:
           estado(c, pyatspi.STATE_FOCUSED)), "a lista das marcações com o foco (Shift+Tab do código)", janela)
    tecla("Down")
    espera(lambda: marcacao.name == "Entrada1", "Entrada1 escolhida com a seta para baixo", janela)
    foto(s, "estacao", janela)
    aperta(janela, "Registrar")
    caixa, texto = s.estacao.caixa(TITULO_CAIXA_ESTACAO, "Vozer registrado!")
    foto(s, "estacao-registrado", caixa)
    s.estacao.responde(caixa)
    listagem = subprocess.run([s.admin, "listar", s.pasta], check=True, capture_output=True, text=True).stdout
    if "Marcações: 1 dia(s) de usuário" not in listagem:
        raise Falha(f"a marcação gravada na pasta (vesk-admin listar: 1 dia de usuário); listou:\n{listagem}")


# --- Editing a shift, and the station judging by it -----------------------------------------
# Shift 1 is a night shift added by vesk-admin before the sign-in; the office moves its
# start from 23:00 to midnight with a tolerance of 10 minutes and gives it to the new
# employee. Between them the two schedules judge every moment of the day apart but the
# last second: 23:00 early until 23:00 and late after 23:59:59; midnight never early and
# late after 00:10.
TURNO_ANTES = {"dias": "dom-sab=23:00-03:00,04:00-08:00", "acima": "00:59:59"}
TURNO_EDITADO = {"entrada": "00:00", "acima": "00:10"}


def segundos_do_dia(hora):
    h, m, *s = hora.split(":")
    return int(h) * 3600 + int(m) * 60 + (float(s[0]) if s else 0)


def julgamento(entrada, acima, batida):
    """(adiantado, atrasado) of an entry punched at batida, as the station judges it
    (no tolerance below)."""
    previsto, batido = segundos_do_dia(entrada), segundos_do_dia(batida)
    return previsto > batido, previsto + segundos_do_dia(acima) < batido


def turno_da_noite(s):
    subprocess.run([s.admin, "turno", "adicionar", s.pasta, "--dia", TURNO_ANTES["dias"],
                    "--tolerancia-acima", TURNO_ANTES["acima"]], check=True, capture_output=True)


def edita_turno(s):
    """The new employee is put on shift 1 (Alterar, its Turno list from the keyboard); in
    Turnos, shift 1 is chosen from the keyboard, Monday's entry typed in the grid and
    copied to the other days, the tolerance changed, and the change saved."""
    s.aba("Funcionários")
    pesquisa = controle(s.principal, pyatspi.ROLE_TEXT, "Pesquisar")
    pesquisa.queryEditableText().setTextContents(FUNCIONARIO["Nome"])
    tabela = controle(s.principal, pyatspi.ROLE_TABLE, "Funcionários")
    espera(lambda: tabela.queryTable().nRows == 1, f"só {FUNCIONARIO['Nome']} na tabela pesquisada", tabela)
    tecla("alt+n", "Tab")
    espera(lambda: estado(tabela, pyatspi.STATE_FOCUSED), "a tabela Funcionários com o foco", s.principal)
    aperta(s.principal, "Alterar")
    formulario = s.gestao.janela("Alterar funcionário")
    # On Linux Qt names a list by its current item: found by what it offers.
    turno = espera(lambda: lista_com(formulario, "Turno 1"), "a lista Turno com o Turno 1", formulario)
    tecla("alt+u", "Down")
    espera(lambda: turno.name == "Turno 1", "Turno 1 escolhido na lista Turno", formulario)
    aperta(formulario, "Gravar")
    s.gestao.fechada(formulario)
    pesquisa.queryEditableText().setTextContents("")

    s.aba("Turnos")
    lista = controle(s.principal, pyatspi.ROLE_LIST, "Lista de turnos")
    tecla("alt+l", "Down")
    espera(lambda: acha(lista, pyatspi.ROLE_LIST_ITEM, "Turno 1", condicao=lambda i: estado(i, pyatspi.STATE_SELECTED)),
           "Turno 1 escolhido na lista com a seta para baixo", lista)
    grade = controle(s.principal, pyatspi.ROLE_TABLE, "Horário da semana")
    espera(lambda: grade.queryTable().getAccessibleAt(0, 1).name == "23:00", "a entrada de segunda 23:00 na grade", grade)
    tecla("alt+h", "ctrl+Home", "Right")  # Monday's entry
    digita(TURNO_EDITADO["entrada"])
    tecla("Return")
    espera(lambda: grade.queryTable().getAccessibleAt(0, 5).name == "07:00",
           "o total de segunda 07:00 com a entrada à meia-noite", grade)
    for dia in ("Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"):
        age(controle(s.principal, (pyatspi.ROLE_CHECK_BOX,), dia))
    aperta(s.principal, "Copiar dia")
    espera(lambda: all(grade.queryTable().getAccessibleAt(linha, 1).name == TURNO_EDITADO["entrada"] for linha in range(7)),
           "a entrada de segunda copiada para os outros dias", grade)
    escreve(s.principal, "Tolerância acima", TURNO_EDITADO["acima"])
    foto(s, "turnos", s.principal)
    aperta(s.principal, "Salvar alterações")
    caixa, _ = s.gestao.caixa(TITULO_GESTAO, "Turno 1 alterado.")
    s.gestao.responde(caixa)
    listagem = subprocess.run([s.admin, "turno", "listar", s.pasta], check=True, capture_output=True, text=True).stdout
    if "Turno 1: seg a dom 00:00-03:00 04:00-08:00 (07:00); tolerância 00:10 acima" not in listagem:
        raise Falha(f"o turno 1 gravado com a entrada à meia-noite (vesk-admin turno listar); listou:\n{listagem}")


def ponto_pelo_turno_editado(s):
    """The station, started after the change, judged the new employee's punch by the
    edited shift, not by the one it replaced."""
    import sqlite3  # here, with the one step that reads the folder's file
    with sqlite3.connect(os.path.join(s.pasta, "vesk.sqlite")) as banco:
        linha = banco.execute("SELECT TURNO, ENTRADA1, ADIANTADO, ATRASADO FROM PONTOS WHERE COD_USUARIO = ?",
                              (int(FUNCIONARIO["Código"]),)).fetchone()
    if linha is None or linha[0] != 1:
        raise Falha(f"a marcação de {FUNCIONARIO['Nome']} gravada no turno 1; achou {linha}")
    _, batida, adiantado, atrasado = linha
    gravado = (bool(adiantado), bool(atrasado))
    editado = julgamento(TURNO_EDITADO["entrada"], TURNO_EDITADO["acima"], batida)
    antes = julgamento(TURNO_ANTES["dias"].split("=")[1][:5], TURNO_ANTES["acima"], batida)
    if gravado != editado or editado == antes:
        raise Falha(f"a entrada das {batida} julgada pelo turno editado (adiantado, atrasado) = {editado}, "
                    f"não pelo de antes {antes}; gravou {gravado}")


# --- The Mês tab: a forgotten punch included ----------------------------------------------

MOTIVO_DA_INCLUSAO = "Esqueceu de marcar a entrada; confirmado pela chefia"


def inclui_marcacao(s):
    """The new employee, chosen in the Mês tab by the first letter of the name, gets the
    entry she forgot: Incluir marcação, its reason, Gravar; the treated days show it as
    (I) and the period's treatments list it with its reason."""
    s.aba("Mês")
    dias = controle(s.principal, pyatspi.ROLE_TABLE, "Dias tratados")
    tecla("alt+o")  # to Funcionário by its letter
    digita(FUNCIONARIO["Nome"][0])
    espera(lambda: dias.queryTable().nRows > 0, f"os dias tratados de {FUNCIONARIO['Nome']}", s.principal)
    aperta(s.principal, "Incluir marcação")
    dialogo = s.gestao.janela("Incluir marcação")
    controle(dialogo, pyatspi.ROLE_SPIN_BUTTON, "Data e hora")
    escreve(dialogo, "Motivo", MOTIVO_DA_INCLUSAO)
    foto(s, "incluir-marcacao", dialogo)
    aperta(dialogo, "Gravar")
    s.gestao.fechada(dialogo)
    espera(lambda: acha(dias, pyatspi.ROLE_TABLE_CELL, "12:00 (I)", visivel=False),
           "a marcação incluída, 12:00 (I), nos dias tratados", dias)
    tratamentos = controle(s.principal, pyatspi.ROLE_TABLE, "Tratamentos do período")
    espera(lambda: acha(tratamentos, pyatspi.ROLE_TABLE_CELL, MOTIVO_DA_INCLUSAO, visivel=False),
           "a inclusão, com o seu motivo, nos tratamentos do período", tratamentos)
    foto(s, "tratamentos", s.principal)


# In order; each step leaves the office or the station as the next one expects it. A new
# tab's step, e.g. def turnos(s): s.aba("Turnos"); escreve(s.principal, ...); aperta(...);
# foto(s, "turnos", s.principal), goes anywhere between entra and encerra_sessao.
PASSOS = [inicia_gestao, primeiro_administrador, senha_errada, turno_da_noite, entra, inclui_funcionario, desligamento,
          feriados_nacionais, empregador, edita_turno, inclui_marcacao, exporta_mes, encerra_sessao, inicia_estacao, marca_ponto, ponto_pelo_turno_editado]


def main():
    s = Sessao(*sys.argv[1:7])
    os.makedirs(s.imagens, exist_ok=True)
    passo = None
    try:
        for passo in PASSOS:
            inicio = time.monotonic()
            passo(s)
            print(f"ok: {passo.__name__} ({time.monotonic() - inicio:.1f} s)", flush=True)
    except Exception as falha:  # noqa: BLE001 — any fault of a step is reported with the trees
        print(f"FALHA em {passo.__name__}: esperava {falha}", file=sys.stderr)
        onde = getattr(falha, "onde", None)
        programas = [p for p in (s.gestao, s.estacao) if p and p.processo.poll() is None]
        if onde is not None:
            print("Procurado em: " + arvore(onde, profundidade=0).strip(), file=sys.stderr)
        if onde is not None and not programas:
            print("Árvore acessível:\n" + arvore(onde), file=sys.stderr)
        for programa in programas:
            print(f"Árvore acessível de {programa.nome}:\n" + arvore(programa.app), file=sys.stderr)
        captura(os.path.join(s.imagens, "falha.png"), f"{TELA[0]}x{TELA[1]}+0+0")
        return 1
    finally:
        for programa in (s.gestao, s.estacao):
            if programa:
                programa.encerra()
    return 0


if __name__ == "__main__":
    sys.exit(main())
