# Sourced by the test scripts: starts a throw-away PostgreSQL 15 cluster on a Unix socket
# in a temporary folder, exports VOZER_PG_TESTE (a libpq connection string to it) and
# stops and removes it when the calling shell exits, whatever happens.

PG_BIN=/usr/lib/postgresql/15/bin
VOZER_PG_PASTA=$(mktemp -d /tmp/vozer-pg.XXXXXX)
chmod 755 "$VOZER_PG_PASTA"

comoPostgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

paraPostgres() {
  comoPostgres "$PG_BIN/pg_ctl" -D "$VOZER_PG_PASTA/dados" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$VOZER_PG_PASTA"
}
trap paraPostgres EXIT

[ "$(id -u)" -eq 0 ] && chown postgres:postgres "$VOZER_PG_PASTA"
comoPostgres "$PG_BIN/initdb" -D "$VOZER_PG_PASTA/dados" -A trust -U postgres -E UTF8 --no-sync >"$VOZER_PG_PASTA/initdb.log" 2>&1 \
  || { cat "$VOZER_PG_PASTA/initdb.log"; exit 1; }
comoPostgres "$PG_BIN/pg_ctl" -D "$VOZER_PG_PASTA/dados" -l "$VOZER_PG_PASTA/servidor.log" -w \
  -o "-k $VOZER_PG_PASTA -c listen_addresses='' -c max_connections=${VOZER_PG_CONEXOES:-200} -c fsync=off" start >/dev/null \
  || { cat "$VOZER_PG_PASTA/servidor.log"; exit 1; }

export VOZER_PG_TESTE="host=$VOZER_PG_PASTA port=5432 user=postgres dbname=postgres"
echo "PostgreSQL de teste em $VOZER_PG_PASTA"
