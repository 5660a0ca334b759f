#!/usr/bin/env bash
# Runs a test program against the PostgreSQL store: ZELBOR_TEST_SERVER
# names the server's throwaway database (./test.sh starts one); the other
# entries run on SQLite. Without it the run is reported as skipped, with
# the reason.
if [ -z "${ZELBOR_TEST_SERVER:-}" ]; then
  echo "POMINIĘTO: brak serwera PostgreSQL (ZELBOR_TEST_SERVER nie ustawione; ./test.sh uruchamia serwer sam)"
  exit 77
fi
export ZELBOR_TEST_POSTGRES="$ZELBOR_TEST_SERVER"
exec "$@"
