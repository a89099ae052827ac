#!/usr/bin/env bash
# Runs the stand-in host against the demo database: usage host/demo.sh BUILD_DIR
# (scripts/demo calls it once the demo cluster is up).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:?usage: host/demo.sh BUILD_DIR}
PGDIR=${DOVR_DEMO_PG_DIR:-$ROOT/var/pg}
HOST="$BUILD/host/dovrantis-host"

export DOVR_HOST_SERVER="host=127.0.0.1 port=$(cat "$PGDIR/port") dbname=erp"
export DOVR_HOST_USER=GERENTE
export DOVR_HOST_PASSWORD_FILE="$PGDIR/demo-users.pass"
export DOVR_APP_SECRET_FILE="$PGDIR/app-secret"
export DOVR_HOST_LANGUAGE=1
export DOVR_HOST_COMPANY=1
export DOVR_LIB_DIR="$BUILD/lib"

# The plant's machines run in the server's time zone; the clock check of the
# order screens compares the two.
TZ=$("$ROOT/scripts/db" --dir "$PGDIR" psql -At -c "SHOW timezone" 2>/dev/null || echo UTC)
export TZ

step() { echo; echo "=== demo: $*"; }
run() { "$HOST" "$@" || echo "demo: (o host terminou com erro $?)"; }

step "order list of Dovrantis, modal (the automatic user closes it)"
run pedidos --modal
step "order list, not modal: the call returns with the screen open"
run pedidos --nao-modal
step "stock and sales query of Dovrantis_2"
run estoque --modal
step "both libraries in one process, each with its own application and data module"
run ambas

OUT="$BUILD/demo-impressao"
mkdir -p "$OUT"
# Order 1010 of the demo story: shipped, invoiced, its lots under the plant's
# inspection number.
ORDER=$("$ROOT/scripts/db" --dir "$PGDIR" psql -At -c \
  "SELECT sequencial_pedido::bigint FROM zavro_ven.pedido WHERE numero_pedido = 1010")
if [ -z "$ORDER" ]; then
  echo "demo: order 1010 is missing from the demo database (run scripts/db reset)" >&2
  exit 1
fi
# The lots of order 1010 and the document each went out on.
lots() {
  "$ROOT/scripts/db" --dir "$PGDIR" psql -At -c \
    "SELECT 'demo: lot ' || id_lote_entrada || ' SIF ' || codigo_sif || ': ' || coalesce(tipo_documento, '-') || ' ' || coalesce(numero_documento::bigint::text, '-')
       FROM zavro_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 11 AND 14 ORDER BY 1" 2>/dev/null || true
}
step "Calbrio sanitary certificate of order 1010 (files in $OUT)"
# this one must work: a failure ends the demo with the host's own message
"$HOST" imprimir ex_impressao_certificado_sanitario_calbrio "$ORDER" --saida "$OUT"
echo "demo: the certificate: $OUT/ex_impressao_certificado_sanitario_calbrio-RDprint1.pdf"
echo "demo:   (also .txt, .prn for an Epson matrix printer, and -p1.png of the first page)"
lots
step "Calbrio transit guide of order 1010, a guide (G) for the lots of its first product (files in $OUT)"
"$HOST" imprimir ex_impressao_guia_transito_calbrio "$ORDER" --saida "$OUT"
echo "demo: the guide: $OUT/ex_impressao_guia_transito_calbrio-RDprint1.pdf"
lots
step "Quessan sanitary certificate of order 1010, the compact layout (files in $OUT)"
"$HOST" imprimir ex_impressao_certificado_sanitario_quessan "$ORDER" --saida "$OUT"
echo "demo: the certificate: $OUT/ex_impressao_certificado_sanitario_quessan-RDprint1.pdf"
step "Quessan transit guide of order 1010, the compact guide: the lots of the whole order marked G (files in $OUT)"
"$HOST" imprimir ex_ImpressaoGuiaTransitoQuessan "$ORDER" --saida "$OUT" --campo edSerie=1 --campo edGrau1=-18
echo "demo: the guide: $OUT/ex_ImpressaoGuiaTransitoQuessan-RDprint1.pdf"
lots
step "Penvard transit guide of order 1010, the counter-style guide with the host form's footer (files in $OUT)"
"$HOST" imprimir ex_ImpressaoGuiaTransitoPenvard "$ORDER" --saida "$OUT" --campo edVias=2 \
  --campo "Memo1=CARGA LACRADA NA ORIGEM."
echo "demo: the guide: $OUT/ex_ImpressaoGuiaTransitoPenvard-RDprint1.pdf"
step "Pellardo sanitary certificate of order 1010, on RDprint2 (files in $OUT)"
"$HOST" imprimir ex_impressao_certificado_sanitario_pellardo "$ORDER" --saida "$OUT" \
  --campo edSerie=1 --campo edGrau1=-18 --campo edVias=3 --campo AdrockDateTimeEdit3=07:45 \
  --campo "Memo1=CARGA LACRADA NA ORIGEM."
echo "demo: the certificate: $OUT/ex_impressao_certificado_sanitario_pellardo-RDprint2.pdf"
step "an order with nothing invoiced: the layout says so and the print stops"
run imprimir ex_impressao_certificado_sanitario_calbrio 1 --saida "$OUT"
