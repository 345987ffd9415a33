#!/usr/bin/env bash
# The real station's first start under a window manager with the tray host: every box of
# the start-up and the folder picker can be read and answered over the splash; a new data
# folder gets the empty tables; the lists open on a click and stay open; the report
# preview opens at the top of page 1.
#   inicio.sh VOZER VESK-ADMIN GERENCIADOR
set -euo pipefail
vozer=$1
admin=$2
trabalho=$(mktemp -d)
source "$(dirname "$0")/area.sh"
trap 'encerra_tudo; [ -n "${VOZER_GUARDA:-}" ] || rm -rf "$trabalho"' EXIT

ambiente_da_estacao
pasta="$XDG_DATA_HOME/Tolvan/VESK/Dados"
inicia_tela "$3"
inicia_bandeja

# First start: no data folder yet.
inicia_estacao
responde Return  # no printer installed
picker_na_frente() {
  local seletor
  seletor=$(tela titulo "Seleção de Pasta" 10) || falha "o seletor de pasta não abriu"
  tela frente "$seletor" >/dev/null || falha "o seletor não está à vista: $(tela frente "$seletor" 0)"
  xdotool key Escape
  tela escondida "$seletor" >/dev/null || falha "o seletor não fechou com Esc"
}
responde Return  # "Sim": another place for the data folder
picker_na_frente
responde alt+n   # "Não": on with the folder as it is
responde Return  # no users yet: vesk-admin adds them
tela frente "$(janela_principal)" >/dev/null || falha "a janela principal não abriu: $(tela frente "$(janela_principal)" 0)"
! tela titulo "Vozer - Tolvan" 1 >/dev/null || falha "uma caixa a mais depois do início"
tabelas=$(sqlite3 "$pasta/vesk.sqlite" .tables)
for tabela in PONTOS PONTOCONF USUARIOS FERIADOS; do
  grep -qw "$tabela" <<<"$tabelas" || falha "a base nova não tem a tabela $tabela ($tabelas)"
done
echo "ok: caixas e seletor à vista sobre o splash; base nova com as tabelas vazias"

# The administration tool fills the station's new folder.
para_estacao
principal=
"$admin" demo "$pasta" >/dev/null || falha "vesk-admin demo não aceitou a base criada pela estação"
inicia_estacao
responde Return  # no printer installed
na_frente "segundo início"

# A click on a list's text opens it; it stays open until Esc or a choice.
lista_aberta() { tela popup "$1" >/dev/null; }
for lista in clica_nome clica_marcacao; do
  $lista
  lista_aberta 3 || falha "$lista: a lista não abriu com um clique no texto"
  sleep 1
  lista_aberta 0 || falha "$lista: a lista fechou sozinha"
  xdotool key Escape
  espera 3 bash -c "! /usr/bin/python3 '$aqui/tela.py' popup 0" || falha "$lista: Esc não fechou a lista"
  $lista
  popup "$lista: a lista, de novo," 3
  read -r aberta _ _ largura _ <<<"$popup"
  clica "$aberta" $(( largura / 2 )) 8  # the first item
  espera 3 bash -c "! /usr/bin/python3 '$aqui/tela.py' popup 0" || falha "$lista: a escolha não fechou a lista"
done
clica_registrar
responde Return  # "Vozer registrado!": a name and a slot were chosen from the lists
echo "ok: as listas abrem com um clique no texto e ficam abertas até Esc ou uma escolha"

# The report of the employee who punched, once named again (the window comes back with no
# one chosen): the preview, maximised, at the top of page 1.
clica_icone
na_frente "relatório"
clica_nome
popup "a lista de nomes" 3
read -r aberta _ _ largura _ <<<"$popup"
clica "$aberta" $(( largura / 2 )) 8  # the first item, as before the punch
espera 3 bash -c "! /usr/bin/python3 '$aqui/tela.py' popup 0" || falha "a escolha do nome não fechou a lista"
clica_relatorio
filtro=$(tela titulo "Relatório das Marcaçãos de Vozer" 10) || falha "o filtro do relatório não abriu"
tela frente "$filtro" >/dev/null || falha "o filtro não está à vista: $(tela frente "$filtro" 0)"
xdotool key alt+v
previa=$(tela titulo "Relatório de Pontos" 20) || falha "a visualização não abriu"
tela frente "$previa" >/dev/null || falha "a visualização não está à vista: $(tela frente "$previa" 0)"
read -r _ _ largura altura < <(tela geometria "$previa")
[ "$largura" -gt 900 ] && [ "$altura" -gt 600 ] || falha "a visualização não está maximizada ($largura x $altura)"
sleep 2  # the pages drawn
import -window "$previa" "$trabalho/previa.png"
/usr/bin/python3 "$aqui/imagem.py" "$trabalho/previa.png" || falha "a visualização não abriu no topo da página 1"
echo "ok: a visualização abre maximizada no topo da página 1, na largura da página"
