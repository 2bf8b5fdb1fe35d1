#!/usr/bin/env bash
# A private PostgreSQL 15 server for the tests, never the system service: a data folder and a Unix
# socket in one temporary folder, no TCP port. Meant to be sourced by scripts/test.sh:
#
#     source scripts/postgresql-test-server.sh
#     start_postgresql_test_server     # exports REGALWART_TEST_SERVER, stops the server on exit
#
# The server refuses to run as root, so as root it runs as the user postgres.

postgresql_bin=/usr/lib/postgresql/15/bin
postgresql_folder=

postgresql_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

stop_postgresql_test_server() {
    [ -n "$postgresql_folder" ] || return 0
    if [ -f "$postgresql_folder/data/postmaster.pid" ]; then
        postgresql_as_owner "$postgresql_bin/pg_ctl" -D "$postgresql_folder/data" -m fast -w stop \
            >/dev/null 2>&1 || true
    fi
    rm -rf "$postgresql_folder"
    postgresql_folder=
}

start_postgresql_test_server() {
    if [ ! -x "$postgresql_bin/pg_ctl" ]; then
        echo "PostgreSQL 15 is not installed ($postgresql_bin); run scripts/deps.sh --tests" >&2
        return 1
    fi
    postgresql_folder=$(mktemp -d "${TMPDIR:-/tmp}/regalwart-postgresql.XXXXXX")
    trap stop_postgresql_test_server EXIT
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres: "$postgresql_folder"
    fi
    # C.UTF-8: LIKE and comparisons of citext fold case for all letters, umlauts included.
    postgresql_as_owner "$postgresql_bin/initdb" -D "$postgresql_folder/data" -U postgres \
        -A trust --encoding=UTF8 --locale=C.UTF-8 >"$postgresql_folder/initdb.log" 2>&1 || {
        cat "$postgresql_folder/initdb.log" >&2
        return 1
    }
    postgresql_as_owner "$postgresql_bin/pg_ctl" -D "$postgresql_folder/data" -w \
        -l "$postgresql_folder/server.log" \
        -o "-c listen_addresses='' -k $postgresql_folder -c max_connections=200 -c fsync=off" \
        start >/dev/null || {
        cat "$postgresql_folder/server.log" >&2
        return 1
    }
    export REGALWART_TEST_SERVER="host=$postgresql_folder user=postgres dbname=postgres"
}
