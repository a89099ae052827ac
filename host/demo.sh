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
ORDERS=$("$ROOT/scripts/db" --dir "$PGDIR" psql -At -c \
  "SELECT string_agg(DISTINCT n.sequencial_pedido::bigint::text, ' ') FROM zavro_mat.nota_saida n JOIN zavro_ven.item_pedido i USING (sequencial_pedido)" 2>/dev/null || true)
if [ -n "$ORDERS" ]; then
  step "Calbrio sanitary certificate for the invoiced demo orders $ORDERS (files in $OUT)"
  # shellcheck disable=SC2086
  run imprimir ex_impressao_certificado_sanitario_calbrio $ORDERS --saida "$OUT"
  ls -l "$OUT" 2>/dev/null || true
  step "a layout not built yet answers plainly"
  # shellcheck disable=SC2086
  run imprimir ex_impressao_guia_transito_pellardo $ORDERS --saida "$OUT"
fi
