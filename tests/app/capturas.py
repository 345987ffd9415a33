#!/usr/bin/env python3
"""Checks what the station's screenshots show, not only their sizes: which fields hold
text, which buttons are enabled, the splash's step over its picture, the about box's
margins, and the main window on the screen with the tray.
  capturas.py PASTA-DAS-IMAGENS"""
import subprocess
import sys

pasta = sys.argv[1]
falhas = []


class Imagem:
    def __init__(self, nome):
        ppm = subprocess.run(["convert", f"{pasta}/{nome}.png", "-depth", "8", "ppm:-"],
                             capture_output=True, check=True).stdout
        campos = ppm.split(maxsplit=4)
        self.nome, self.largura, self.altura, self.dados = nome, int(campos[1]), int(campos[2]), campos[4]

    def pixel(self, x, y):
        i = (y * self.largura + x) * 3
        return tuple(self.dados[i:i + 3])

    def conta(self, regiao, teste):
        x0, y0, x1, y1 = regiao
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if teste(self.pixel(x, y)))

    def colunas(self, regiao, teste):
        x0, y0, x1, y1 = regiao
        return [x for x in range(x0, x1) if any(teste(self.pixel(x, y)) for y in range(y0, y1))]


escuro = lambda p: max(p) < 100
branco = lambda p: min(p) >= 245


def exige(condicao, texto):
    if not condicao:
        falhas.append(texto)


def texto_em(imagem, regiao, nome, tem=True):
    """Print in the region (dark pixels over more than 2 columns: an edit's blinking
    cursor is one), or none at all."""
    colunas = len(imagem.colunas(regiao, escuro))
    exige((colunas > 2) == tem, f"{imagem.nome}: {nome} {'sem' if tem else 'com'} texto ({colunas} colunas escuras)")


# The main window: places in its client area.
CODIGO, NOME, MARCACAO = (186, 13, 238, 30), (44, 52, 218, 69), (64, 13, 114, 30)
DATA, HORA = (8, 92, 130, 112), (170, 92, 250, 112)
REGISTRAR, OPCOES, MINIMIZAR = (264, 6, 336, 26), (264, 56, 336, 76), (264, 81, 336, 101)

principal = Imagem("principal")
for regiao, nome in ((CODIGO, "o código"), (NOME, "o nome"), (MARCACAO, "a marcação"), (REGISTRAR, "Registrar (inativo)")):
    texto_em(principal, regiao, nome, tem=False)
for regiao, nome in ((DATA, "a data"), (HORA, "a hora"), (OPCOES, "Opções"), (MINIMIZAR, "Minimizar")):
    texto_em(principal, regiao, nome)
exige(principal.conta(CODIGO, branco) > 0.8 * 52 * 17, "principal: o campo do código não é branco")

escolhido = Imagem("escolhido")
for regiao, nome in ((CODIGO, "o código"), (NOME, "o nome"), (MARCACAO, "a marcação"), (REGISTRAR, "Registrar (ativo)")):
    texto_em(escolhido, regiao, nome)

opcoes = Imagem("opcoes")
texto_em(opcoes, (22, 9, 60, 26), "Avisar")
texto_em(opcoes, (6, 60, 70, 80), "Pasta dados:")
texto_em(opcoes, MINIMIZAR, "Minimizar (inativo)", tem=False)
exige(opcoes.conta(CODIGO, branco) < 0.5 * 52 * 17, "opcoes: o campo do código continua à vista sob o painel")

# The splash: its picture fills it, the step written in white over it.
splash = Imagem("splash")
exige(splash.conta((0, 0, 150, 99), branco) < 0.4 * 150 * 99, "splash: sem a figura")
exige(splash.conta((5, 64, 147, 78), branco) > 20, "splash: o passo não está escrito sobre a figura")

# The about box: a white panel; the name and the two version lines, with even margins.
sobre = Imagem("sobre")
exige(sobre.conta((5, 10, 212, 168), branco) > 0.5 * 207 * 158, "sobre: o painel não é branco")
for regiao, nome in (((4, 94, 213, 121), "o nome"), ((4, 122, 213, 137), "a versão"), ((4, 139, 213, 154), "o servidor")):
    colunas = sobre.colunas(regiao, escuro)
    if not colunas:
        falhas.append(f"sobre: {nome} sem texto")
        continue
    esquerda, direita = colunas[0] - 3, 214 - colunas[-1]
    exige(abs(esquerda - direita) <= 12 or nome != "o nome",
          f"sobre: margens desiguais em {nome} ({esquerda} e {direita} pixels)")
    exige(min(esquerda, direita) >= 4, f"sobre: {nome} encostado na borda ({esquerda} e {direita} pixels)")
texto_em(sobre, (80, 180, 140, 196), "OK")

# The screen: the main window at its centre (the clock aside), the tray with the icon.
tela = Imagem("tela")
x0, y0 = (tela.largura - principal.largura) // 2, (tela.altura - principal.altura) // 2
diferentes = sum(1 for y in range(0, 88) for x in range(principal.largura)
                 if sum(abs(a - b) for a, b in zip(tela.pixel(x0 + x, y0 + y), principal.pixel(x, y))) > 60)
exige(diferentes < 0.02 * 88 * principal.largura, f"tela: a janela principal não está no centro ({diferentes} pixels diferentes)")
fora = [(0, 0, tela.largura, y0), (0, y0 + principal.altura, tela.largura, tela.altura)]
exige(sum(tela.conta(regiao, lambda p: max(p) > 40) for regiao in fora) > 150,
      "tela: nada fora da janela (a bandeja com o ícone)")

for falha in falhas:
    print("FALHA:", falha)
sys.exit(1 if falhas else 0)
