#!/usr/bin/python3
"""Reads a screenshot of the report preview (a PNG, through ImageMagick) and checks that
it shows the top of page 1 fitted to the page width: down the middle of the window, the
preview's grey background, then the page's white top edge, and the header's dark print
soon below it; the page as wide as most of the window.
  imagem.py ARQUIVO.png"""
import subprocess
import sys

ppm = subprocess.run(["convert", sys.argv[1], "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
campos = ppm.split(maxsplit=4)
largura, altura, dados = int(campos[1]), int(campos[2]), campos[4]
pixel = lambda x, y: tuple(dados[(y * largura + x) * 3:(y * largura + x) * 3 + 3])
branco = lambda p: min(p) >= 245
escuro = lambda p: max(p) < 110

meio = largura // 2
linhas = [pixel(meio, y) for y in range(altura)]
# The page's top edge: the first white row right under a band of the preview's grey.
cinza = lambda p: 90 <= min(p) and max(p) <= 225 and max(p) - min(p) < 20
topo = next((y for y in range(8, altura) if branco(linhas[y]) and all(cinza(p) for p in linhas[y - 8:y])), None)
if topo is None or topo > altura // 3:
    sys.exit(f"o topo da página 1 não está à vista no alto da janela (topo: {topo}, altura {altura})")
cabecalho = range(topo, min(altura, topo + altura // 4))
if not any(escuro(pixel(x, y)) for y in cabecalho for x in range(0, largura, 3)):
    sys.exit("nada impresso logo abaixo do topo da página: o cabeçalho não está à vista")
y = topo + 3
pagina = [x for x in range(largura) if branco(pixel(x, y))]
if not pagina or pagina[-1] - pagina[0] < largura * 0.8:
    sys.exit(f"a página não está ajustada à largura: {pagina[-1] - pagina[0] if pagina else 0} de {largura} pixels")
print(f"topo da página em y={topo}, página de {pagina[-1] - pagina[0]} de {largura} pixels")
