#!/usr/bin/env python3
"""What a user sees of an X window, read from the X server (xwininfo, xprop, xdotool).

  tela.py frente JANELA      exit 0 when the window is mapped, viewable, in the Normal
                             state, not hidden, not covered by another window and holds
                             the input focus; else prints why and exits 1
  tela.py visivel JANELA     the same without the focus
  tela.py coberta JANELA     exit 0 when another viewable window lies over it
  tela.py geometria JANELA   x y largura altura on the screen
  tela.py janelas            viewable top-level windows, top to bottom: id x y w h
  tela.py icone              the station's icon in the tray host's panel (none: exit 1)
"""
import re
import subprocess
import sys


def saida(*comando):
    return subprocess.run(comando, capture_output=True, text=True).stdout


def info(janela):
    texto = saida("xwininfo", "-id", janela)
    numero = lambda nome: int(re.search(nome + r":\s+(-?\d+)", texto).group(1))
    return {
        "viewable": "Map State: IsViewable" in texto,
        "x": numero("Absolute upper-left X"),
        "y": numero("Absolute upper-left Y"),
        "w": numero("Width"),
        "h": numero("Height"),
    }


def pai(janela):
    texto = saida("xwininfo", "-id", janela, "-children")
    raiz = re.search(r"Root window id: (0x[0-9a-f]+)", texto).group(1)
    acima = re.search(r"Parent window id: (0x[0-9a-f]+)", texto).group(1)
    return acima, raiz


def quadro(janela):
    """The top-level ancestor of the window: the window manager's frame, or itself."""
    atual = janela
    while True:
        acima, raiz = pai(atual)
        if int(acima, 16) == int(raiz, 16):
            return atual
        atual = acima


def filhas_da_raiz():
    texto = saida("xwininfo", "-root", "-children")
    return re.findall(r"^\s+(0x[0-9a-f]+)", texto, re.M)  # top to bottom


def nome(janela):
    """The title of the window or of the client window inside a frame."""
    achado = re.search(r'^\s+0x[0-9a-f]+ "([^"]*)"', saida("xwininfo", "-id", janela, "-tree"), re.M)
    return achado.group(1) if achado else janela


def sobrepoe(a, b):
    return a["x"] < b["x"] + b["w"] and b["x"] < a["x"] + a["w"] and a["y"] < b["y"] + b["h"] and b["y"] < a["y"] + a["h"]


def problemas(janela, com_foco):
    janela = hex(int(janela, 0))
    erros = []
    dados = info(janela)
    if not dados["viewable"]:
        erros.append("não está mapeada e visível")
    estado = saida("xprop", "-id", janela, "WM_STATE")
    if "window state: Normal" not in estado:
        erros.append("WM_STATE não é Normal: " + estado.strip().replace("\n", " "))
    if "_NET_WM_STATE_HIDDEN" in saida("xprop", "-id", janela, "_NET_WM_STATE"):
        erros.append("_NET_WM_STATE_HIDDEN")
    if erros:
        return erros
    topo = quadro(janela)
    filhas = filhas_da_raiz()
    for outra in filhas[:filhas.index(topo)] if topo in filhas else []:
        outra_info = info(outra)
        if outra_info["viewable"] and sobrepoe(outra_info, dados) and outra_info["w"] > 1:
            erros.append(f"coberta por {outra} ({nome(outra)})")
    if com_foco:
        foco = saida("xdotool", "getwindowfocus").strip()
        if foco and int(foco) != int(janela, 16) and quadro(hex(int(foco))) != topo:
            erros.append(f"sem o foco (foco em {hex(int(foco))})")
    return erros


def main():
    pedido, argumentos = sys.argv[1], sys.argv[2:]
    if pedido in ("frente", "visivel"):
        erros = problemas(argumentos[0], pedido == "frente")
        if erros:
            print("; ".join(erros))
            sys.exit(1)
    elif pedido == "coberta":
        sys.exit(0 if any("coberta" in e for e in problemas(argumentos[0], False)) else 1)
    elif pedido == "geometria":
        dados = info(argumentos[0])
        print(dados["x"], dados["y"], dados["w"], dados["h"])
    elif pedido == "icone":
        for janela in saida("xdotool", "search", "--classname", "^vozer$").split():
            acima, _ = pai(hex(int(janela)))
            avo, _ = pai(acima)
            no_painel = any("trayer" in saida("xprop", "-id", w, "WM_CLASS") for w in (acima, avo))
            if no_painel and info(hex(int(janela)))["viewable"]:
                print(hex(int(janela)))
                return
        sys.exit(1)
    elif pedido == "janelas":
        for janela in filhas_da_raiz():
            dados = info(janela)
            if dados["viewable"]:
                print(janela, dados["x"], dados["y"], dados["w"], dados["h"])


main()
