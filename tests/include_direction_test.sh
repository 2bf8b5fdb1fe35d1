#!/usr/bin/env bash
# Checks that the sources include one another only in the allowed direction: each room (a folder
# of core/ or gui/, and app) names below the rooms it may include besides itself. An include
# against that table, core code that includes anything of Qt's GUI modules, and a cycle between
# rooms (in the includes or in the table) are reported, and the test fails. The table in
# CONTRIBUTING.md's "Layers and the include rule" must state the same rooms and directions.
#
# With --self-test it first runs itself on a small tree with one wrong include of each kind and a
# guide that differs, and fails unless every one of them is found.
set -euo pipefail

# room | the rooms it may include. A room is matched exactly first, then by a pattern ending in /*.
read -r -d '' kRooms <<'EOF' || true
core/store      |
core/config     | core/store
core/text       | core/config core/store
core/parts      | core/text core/store
core/catalog    | core/parts core/text core/config core/store
core/import     | core/catalog core/text core/config core/store
core/projects   | core/catalog core/parts core/text core/config core/store
core/stocktake  | core/catalog core/text core/config core/store
core/receiving  | core/catalog core/text core/config core/store
core/kicad      | core/catalog core/parts core/text core/config core/store
gui/kit         | core/*
gui/frame       | gui/* core/*
gui/*           | gui/kit core/*
app             | gui/* core/*
EOF

# The rooms room may include, from the table $2 (default kRooms); "?" when it names none.
allowed() {
    local room=$1 table=${2:-$kRooms} key rules
    while IFS='|' read -r key rules; do
        key=$(echo "$key" | xargs)
        if [ "$key" = "$room" ]; then
            echo "$rules" | xargs
            return
        fi
    done <<<"$table"
    while IFS='|' read -r key rules; do
        key=$(echo "$key" | xargs)
        # shellcheck disable=SC2254
        case "$key" in */\*) case "$room" in ${key}) echo "$rules" | xargs; return ;; esac ;; esac
    done <<<"$table"
    echo "?"
}

room_of() {
    case "$1" in
        app/*) echo app ;;
        *) dirname "$1" ;;
    esac
}

# Prints every include that breaks the table below the source root $1, and every cycle between
# rooms; returns 1 if any.
check_tree() {
    local root=$1 found=0 file room target edges
    local -A rulesOf=()
    edges=$(mktemp)
    while IFS= read -r file; do
        room=$(room_of "${file#"$root"/}")
        local rules
        if [ -z "${rulesOf[$room]+set}" ]; then
            rulesOf[$room]=$(allowed "$room")
        fi
        rules=${rulesOf[$room]}
        if [ "$rules" = "?" ]; then
            echo "${file#"$root"/}: the room $room is not in the table of include directions"
            found=1
            continue
        fi
        while IFS=: read -r line target; do
            local folder ok=0
            case "$target" in
                core/*|gui/*) folder=$(dirname "$target") ;;
                app/*) folder=app ;;
                *) continue ;;
            esac
            [ "$folder" = "$room" ] && continue
            echo "$room $folder" >>"$edges"
            for rule in $rules; do
                # shellcheck disable=SC2254
                case "$folder" in $rule) ok=1 ;; esac
            done
            if [ $ok -eq 0 ]; then
                echo "${file#"$root"/}:$line: $room must not include $target"
                found=1
            fi
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" |
                     sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
        # Core code builds without the user interface: no widget or GUI module of Qt.
        case "$room" in
            core/*)
                if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets|QtGui)/' "$file"; then
                    echo "${file#"$root"/}: core code must not include Qt's GUI modules"
                    found=1
                fi ;;
        esac
    done < <(find "$root/core" "$root/gui" "$root/app" -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
    if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.loop"; then
        echo "the rooms include one another in a cycle:"
        grep -v '^tsort: -: input contains a loop:' "$edges.loop" | sed 's/^tsort: /  /'
        found=1
    fi
    rm -f "$edges" "$edges.loop"
    return $found
}

# The table itself: its core rooms, each with what it may include, must form no cycle.
check_table() {
    local key rules rule
    while IFS='|' read -r key rules; do
        key=$(echo "$key" | xargs)
        case "$key" in core/*) ;; *) continue ;; esac
        for rule in $rules; do
            echo "$key $rule"
        done
    done <<<"$kRooms" | tsort >/dev/null 2>&1 || {
        echo "the table of include directions holds a cycle"
        return 1
    }
}

# The guide's table: the rows of the "Layers and the include rule" section whose first cell is
# a room in backquotes, as "room | may include" (the last cell's rooms in backquotes).
guide_table() {
    awk '
        /^## / { inside = ($0 ~ /^## Layers and the include rule/) ; next }
        inside && /^\|/ {
            n = split($0, cells, "|")
            first = cells[2]; last = cells[n - 1]
            if (first !~ /`/) next
            gsub(/.*`/, "", first); room = cells[2]; sub(/^[^`]*`/, "", room); sub(/`.*/, "", room)
            sub(/\/$/, "", room)
            rules = ""
            while (match(last, /`[^`]*`/)) {
                rule = substr(last, RSTART + 1, RLENGTH - 2); sub(/\/$/, "", rule)
                rules = rules " " rule
                last = substr(last, RSTART + RLENGTH)
            }
            print room " |" rules
        }' "$1"
}

# Normalised "room: rules" lines of a table, sorted, for comparing.
normalised() {
    local key rules
    while IFS='|' read -r key rules; do
        key=$(echo "$key" | xargs)
        [ -z "$key" ] && continue
        echo "$key: $(printf '%s\n' $rules | sort | xargs)"
    done <<<"$1" | sort
}

# Whether the guide $1 states the same table; prints the differences.
check_guide() {
    local guide
    guide=$(guide_table "$1")
    if ! diff <(normalised "$kRooms") <(normalised "$guide") >/dev/null; then
        echo "the table in ${1##*/} differs from the include directions checked here" \
             "(< this test, > the guide):"
        diff <(normalised "$kRooms") <(normalised "$guide") | grep '^[<>]' || true
        return 1
    fi
}

self_test() {
    local tree
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' RETURN
    mkdir -p "$tree/core/store" "$tree/core/catalog" "$tree/core/parts" "$tree/core/text" \
             "$tree/gui/kit" "$tree/gui/grid" "$tree/gui/tree" "$tree/gui/frame" "$tree/app"
    printf '#include "core/catalog/x.h"\n' > "$tree/core/store/a.cpp"
    printf '#include "gui/kit/dialogs.h"\n' > "$tree/core/catalog/b.cpp"
    printf '#include <QtWidgets/QWidget>\n' > "$tree/core/catalog/c.cpp"
    printf '#include "gui/tree/group_tree.h"\n' > "$tree/gui/grid/d.cpp"
    printf '#include "gui/frame/main_window.h"\n' > "$tree/gui/grid/e.cpp"
    printf '#include "gui/grid/result_grid.h"\n' > "$tree/gui/kit/f.h"
    printf '#include "core/catalog/catalog.h"\n' > "$tree/core/parts/i.cpp"
    printf '#include "core/parts/parts_list.h"\n' > "$tree/core/text/j.cpp"
    # Allowed ones, which must not be reported.
    printf '#include "core/store/database.h"\n#include "gui/kit/guard.h"\n' > "$tree/gui/tree/g.cpp"
    printf '#include "gui/grid/result_grid.h"\n#include "gui/tree/group_tree.h"\n' > "$tree/gui/frame/h.cpp"
    printf '#include "gui/frame/program.h"\n' > "$tree/app/main.cpp"
    printf '#include "core/parts/parts_list.h"\n' > "$tree/core/catalog/k.cpp"
    local report
    report=$(check_tree "$tree" || true)
    local expected
    for expected in core/store/a.cpp core/catalog/b.cpp core/catalog/c.cpp gui/grid/d.cpp \
                    gui/grid/e.cpp gui/kit/f.h core/parts/i.cpp core/text/j.cpp; do
        if ! grep -q "^$expected:" <<<"$report"; then
            echo "self-test: the wrong include in $expected was not found"
            return 1
        fi
    done
    if ! grep -q 'in a cycle' <<<"$report"; then
        echo "self-test: the cycle catalog → parts → catalog was not found"
        return 1
    fi
    if grep -qE '^(gui/tree/g.cpp|gui/frame/h.cpp|app/main.cpp|core/catalog/k.cpp):' <<<"$report"; then
        echo "self-test: an allowed include was reported:"
        echo "$report"
        return 1
    fi
    # A guide with a room missing, one with a direction too many: both differ.
    local guide=$tree/CONTRIBUTING.md
    {
        echo "## Layers and the include rule"
        echo "| room | what | may include |"
        echo "|---|---|---|"
        while IFS='|' read -r key rules; do
            key=$(echo "$key" | xargs)
            local cells=""
            for rule in $rules; do cells="$cells \`$rule\`,"; done
            echo "| \`$key/\` | something | ${cells%,} |"
        done <<<"$kRooms"
        echo "## Next"
        echo "| \`core/other\` | not part of it | \`core/store\` |"
    } >"$guide"
    if ! check_guide "$guide" >/dev/null; then
        echo "self-test: a guide stating the same table was reported as different"
        return 1
    fi
    sed '/`core\/stocktake\/`/d' "$guide" >"$guide.without"
    if check_guide "$guide.without" >/dev/null; then
        echo "self-test: a guide without a room was not reported"
        return 1
    fi
    sed 's/| `core\/store\/` | something |  |/| `core\/store\/` | something | `core\/config` |/' \
        "$guide" >"$guide.more"
    if cmp -s "$guide" "$guide.more" || check_guide "$guide.more" >/dev/null; then
        echo "self-test: a guide with a direction too many was not reported"
        return 1
    fi
}

source_root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--self-test" ]; then
    self_test
fi
failed=0
check_tree "$source_root" || failed=1
check_table || failed=1
check_guide "$source_root/CONTRIBUTING.md" || failed=1
if [ $failed -eq 0 ]; then
    echo "include directions: 1 passed, 0 failed"
else
    echo "include directions: 0 passed, 1 failed"
    exit 1
fi
