#!/usr/bin/env bash
# The PostgreSQL server the tests of the shared store run against.
#   start: starts the local cluster (made when missing; Debian's cluster
#          tools, as root), creates a throwaway database and prints its
#          address; fails with the reason when there is no server to use.
#   stop ADDRESS: drops the database and stops the cluster if start started it.
# Only the address goes to standard output (the caller reads it); whatever
# the cluster tools say (e.g. "Removed stale pid file.") goes to stderr.
set -euo pipefail

state=/tmp/zelbor-test-postgres.started
user=$(id -un)

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then su postgres -c "$1"; else sudo -n -u postgres sh -c "$1"; fi
}

start() {
  command -v pg_lsclusters >/dev/null || { echo "brak narzędzi serwera PostgreSQL (pakiet postgresql)" >&2; exit 1; }
  local version
  version=$(ls /usr/lib/postgresql | sort -n | tail -1)
  [ -n "$version" ] || { echo "brak serwera PostgreSQL (pakiet postgresql)" >&2; exit 1; }
  if ! pg_lsclusters -h | awk '{print $1" "$2}' | grep -qx "$version main"; then
    as_postgres "pg_createcluster $version main" >&2
  fi
  if ! pg_lsclusters -h | awk '$1=="'"$version"'" && $2=="main" {print $4}' | grep -qx online; then
    as_postgres "pg_ctlcluster $version main start" >&2 || pg_ctlcluster "$version" main start >&2
    echo "$version" > "$state"
  fi
  local port
  port=$(pg_lsclusters -h | awk '$1=="'"$version"'" && $2=="main" {print $3}')
  as_postgres "psql -p $port -qtAc \"SELECT 1 FROM pg_roles WHERE rolname = '$user'\" | grep -q 1 || psql -p $port -qc 'CREATE ROLE \"$user\" LOGIN CREATEDB'" >/dev/null
  # roles of its own for the test of a server that asks for a password
  as_postgres "psql -p $port -qc 'ALTER ROLE \"$user\" CREATEROLE'" >/dev/null
  local db="zelbor_test_$$"
  as_postgres "createdb -p $port -O '$user' -T template0 -E UTF8 --locale=C $db" >&2
  echo "postgres://$user@:$port/$db"
}

stop() {
  local address=$1
  local port db
  port=$(echo "$address" | sed -E 's#.*:([0-9]+)/.*#\1#')
  db=$(echo "$address" | sed -E 's#.*/([^/?]+).*#\1#')
  as_postgres "dropdb -p $port --if-exists $db" || true
  if [ -f "$state" ]; then
    as_postgres "pg_ctlcluster $(cat "$state") main stop" || true
    rm -f "$state"
  fi
}

case "${1:-}" in
  start) start ;;
  stop) stop "$2" ;;
  *) echo "użycie: $0 start | stop ADRES" >&2; exit 2 ;;
esac
