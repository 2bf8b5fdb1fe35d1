#!/usr/bin/env bash
# Creates the table artikel in an empty PostgreSQL database, from core/store/schema_postgresql.sql.
# Usage: scripts/create-postgresql-schema.sh "host=lager.local dbname=regalwart user=werkstatt"
# The password comes from ~/.pgpass (or psql asks for it); never put it into the argument.
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 CONNINFO" >&2
    exit 2
fi
schema="$(cd "$(dirname "$0")/.." && pwd)/core/store/schema_postgresql.sql"
psql --no-psqlrc --set ON_ERROR_STOP=1 --single-transaction --quiet --dbname "$1" --file "$schema"
