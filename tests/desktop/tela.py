#!/usr/bin/python3
"""What a user sees of the station's windows, read from the X server.

  tela.py frente JANELA [S]     waits (S seconds, 5 by default) until the window is
                                mapped and viewable, in the Normal state, not hidden, not
                                covered by another window, and holds the input focus;
                                else prints why and exits 1
  tela.py visivel JANELA [S]    the same without the focus
  tela.py escondida JANELA [S]  waits until the window is not viewable
  tela.py iconica JANELA [S]    waits until the window is in the Iconic state
  tela.py titulo TÍTULO [S]     waits for a viewable window of that title; prints its id
  tela.py popup [S]             waits for a menu or list of the station; prints id x y w h
  tela.py icone [S]             waits for the station's icon in the tray host's panel
  tela.py geometria JANELA      x y width height on the screen
"""
import sys
import time

from Xlib import X, Xatom, display, error

tela = display.Display()
raiz = tela.screen().root
atomo = lambda nome: tela.intern_atom(nome)


def janela(identificador):
    return tela.create_resource_object("window", int(identificador, 0))


def atributos(j):
    try:
        return j.get_attributes()
    except error.XError:
        return None


def geometria(j):
    g = j.get_geometry()
    posicao = j.translate_coords(raiz, 0, 0)
    return -posicao.x, -posicao.y, g.width, g.height


def propriedade(j, nome, tipo=X.AnyPropertyType):
    try:
        valor = j.get_full_property(atomo(nome), tipo)
    except error.XError:
        return None
    return valor.value if valor else None


def classe(j):
    try:
        return j.get_wm_class() or ()
    except error.XError:
        return ()


def titulo(j):
    valor = propriedade(j, "_NET_WM_NAME") or propriedade(j, "WM_NAME")
    return valor.decode("utf-8", "replace") if isinstance(valor, bytes) else (valor or "")


def topo(j):
    """The top-level ancestor of the window: the window manager's frame, or itself."""
    while True:
        acima = j.query_tree().parent
        if acima.id == raiz.id:
            return j
        j = acima


def sobrepoe(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def visiveis_acima(j):
    """Viewable top-level windows above the window's frame, top first."""
    filhas = raiz.query_tree().children  # bottom to top
    quadro = topo(j).id
    ids = [f.id for f in filhas]
    acima = filhas[ids.index(quadro) + 1:] if quadro in ids else []
    return [f for f in reversed(acima) if (a := atributos(f)) and a.map_state == X.IsViewable]


def painel(f):
    """A dock such as the tray host's panel, which stays above the windows by design."""
    doca = atomo("_NET_WM_WINDOW_TYPE_DOCK")
    return any(doca in (propriedade(j, "_NET_WM_WINDOW_TYPE", Xatom.ATOM) or []) for j in dentro(f))


def descreve(f):
    nomes = [titulo(j) for j in dentro(f)]
    return hex(f.id) + " (" + next((n for n in nomes if n), "sem título") + " %d,%d %dx%d)" % geometria(f)


def problemas(j, com_foco):
    erros = []
    a = atributos(j)
    if not a or a.map_state != X.IsViewable:
        erros.append("não está mapeada e visível")
    estado = propriedade(j, "WM_STATE")
    if not estado or estado[0] != 1:
        erros.append("WM_STATE não é Normal (%s)" % (list(estado) if estado else "ausente"))
    if atomo("_NET_WM_STATE_HIDDEN") in (propriedade(j, "_NET_WM_STATE", Xatom.ATOM) or []):
        erros.append("_NET_WM_STATE_HIDDEN")
    if erros:
        return erros
    lugar = geometria(j)
    for outra in visiveis_acima(j):
        if sobrepoe(geometria(outra), lugar) and outra.get_geometry().width > 1 and not painel(outra):
            erros.append("coberta por " + descreve(outra))
    if com_foco:
        foco = tela.get_input_focus().focus
        if not isinstance(foco, int) and foco.id != j.id and topo(foco).id != topo(j).id:
            erros.append("sem o foco (foco em %s)" % descreve(foco))
    return erros


def espera(segundos, teste):
    """Runs the test until it gives no problems, at most that long; the last problems."""
    limite = time.monotonic() + segundos
    while True:
        erros = teste()
        if not erros or time.monotonic() > limite:
            return erros
        time.sleep(0.05)


def dentro(janela, niveis=3):
    """The window and the windows inside it, a few levels down (a client in its frame)."""
    yield janela
    if niveis:
        for filha in reversed(janela.query_tree().children):
            yield from dentro(filha, niveis - 1)


def acha(teste, niveis=3):
    """A viewable top-level window, or client window in a frame, that passes the test."""
    for f in reversed(raiz.query_tree().children):
        try:
            for j in dentro(f, niveis):
                a = atributos(j)
                if a and a.map_state == X.IsViewable and teste(j, a):
                    return j
        except error.XError:  # gone meanwhile
            continue
    return None


def encontra_icone():
    """The icon inside the tray host's panel (embedded two levels down)."""
    for f in raiz.query_tree().children:
        for painel in dentro(f, 2):
            if "trayer" in classe(painel):
                for j in dentro(painel):
                    a = atributos(j)
                    if "vozer" in classe(j) and a and a.map_state == X.IsViewable:
                        return j
    return None


def main():
    pedido, argumentos = sys.argv[1], sys.argv[2:]
    segundos = lambda posicao: float(argumentos[posicao]) if len(argumentos) > posicao else 5.0
    resultado = None
    erros = []
    if pedido in ("frente", "visivel"):
        j = janela(argumentos[0])
        erros = espera(segundos(1), lambda: problemas(j, pedido == "frente"))
    elif pedido == "escondida":
        j = janela(argumentos[0])
        erros = espera(segundos(1), lambda: [] if (a := atributos(j)) is None or a.map_state != X.IsViewable
                       else ["continua visível"])
    elif pedido == "iconica":
        j = janela(argumentos[0])
        erros = espera(segundos(1), lambda: [] if (propriedade(j, "WM_STATE") or [0])[0] == 3 else
                       ["WM_STATE não é Iconic (%s)" % list(propriedade(j, "WM_STATE") or [])])
    elif pedido == "titulo":
        achada = []
        erros = espera(segundos(1), lambda: [] if achada.append(acha(lambda j, a: titulo(j) == argumentos[0])) or achada[-1]
                       else ["nenhuma janela " + argumentos[0]])
        resultado = achada and achada[-1] and hex(achada[-1].id)
    elif pedido == "popup":
        achada = []
        erros = espera(segundos(0), lambda: [] if achada.append(acha(
            lambda j, a: a.override_redirect and "vozer" in classe(j) and j.get_geometry().width > 1, 0)) or achada[-1]
            else ["nenhum menu ou lista aberto"])
        if not erros:
            resultado = " ".join(map(str, (hex(achada[-1].id),) + geometria(achada[-1])))
    elif pedido == "icone":
        achado = []
        erros = espera(segundos(0), lambda: [] if achado.append(encontra_icone()) or achado[-1]
                       else ["o ícone não está na bandeja"])
        resultado = achado and achado[-1] and hex(achado[-1].id)
    elif pedido == "geometria":
        resultado = " ".join(map(str, geometria(janela(argumentos[0]))))
    else:
        sys.exit(__doc__)
    if erros:
        print("; ".join(erros))
        sys.exit(1)
    if resultado:
        print(resultado)


main()
