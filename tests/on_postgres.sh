#!/usr/bin/env bash
# Runs a test program against the PostgreSQL store: ZELBOR_TEST_POSTGRES
# names the server's throwaway database (./test.sh starts one). Without
# it the run is reported as skipped, with the reason.
if [ -z "${ZELBOR_TEST_POSTGRES:-}" ]; then
  echo "POMINIĘTO: brak serwera PostgreSQL (ZELBOR_TEST_POSTGRES nie ustawione; ./test.sh uruchamia serwer sam)"
  exit 77
fi
exec "$@"
