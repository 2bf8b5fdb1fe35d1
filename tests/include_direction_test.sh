#!/usr/bin/env bash
# Checks that the sources include one another only downwards: app → gui/frame → the window
# folders → gui/kit → core, and inside core kicad → catalog and import → config → store (the catalog
# also reads parts lists' values and packages). A window folder
# that includes the frame or another window folder, or core code that includes anything of the
# user interface, is reported with file and line, and the test fails.
#
# With --self-test it first runs itself on a small tree with one wrong include of each kind and
# fails unless every one of them is found.
set -euo pipefail

# The folders a room may include from, besides its own.
allowed() {
    case "$1" in
        core/store)   echo "" ;;
        core/config)  echo "core/store" ;;
        core/catalog) echo "core/store core/config core/parts" ;;
        core/import)  echo "core/store core/config core/catalog" ;;
        core/receiving) echo "core/store core/config core/catalog core/import" ;;
        core/parts)   echo "core/store core/import" ;;
        core/kicad)   echo "core/store core/config core/catalog core/parts" ;;
        gui/kit)      echo "core/*" ;;
        gui/frame)    echo "core/* gui/*" ;;
        app)          echo "core/* gui/*" ;;
        gui/*)        echo "core/* gui/kit" ;;
        *)            echo "*" ;;
    esac
}

# Prints every include that breaks the direction below the source root $1; returns 1 if any.
check_tree() {
    local root=$1 found=0 file room target
    while IFS= read -r file; do
        room=${file#"$root"/}
        case "$room" in
            app/*) room=app ;;
            *) room=$(dirname "$room") ;;
        esac
        local rules
        rules=$(allowed "$room")
        while IFS=: read -r line target; do
            local folder ok=0
            case "$target" in
                core/*|gui/*) folder=$(dirname "$target") ;;
                app/*) folder=app ;;
                *) continue ;;
            esac
            [ "$folder" = "$room" ] && continue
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
    return $found
}

self_test() {
    local tree
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' RETURN
    mkdir -p "$tree/core/store" "$tree/core/catalog" "$tree/gui/kit" "$tree/gui/grid" \
             "$tree/gui/tree" "$tree/gui/frame" "$tree/app"
    printf '#include "core/catalog/x.h"\n' > "$tree/core/store/a.cpp"
    printf '#include "gui/kit/dialogs.h"\n' > "$tree/core/catalog/b.cpp"
    printf '#include <QtWidgets/QWidget>\n' > "$tree/core/catalog/c.cpp"
    printf '#include "gui/tree/group_tree.h"\n' > "$tree/gui/grid/d.cpp"
    printf '#include "gui/frame/main_window.h"\n' > "$tree/gui/grid/e.cpp"
    printf '#include "gui/grid/result_grid.h"\n' > "$tree/gui/kit/f.h"
    # Allowed ones, which must not be reported.
    printf '#include "core/store/database.h"\n#include "gui/kit/guard.h"\n' > "$tree/gui/tree/g.cpp"
    printf '#include "gui/grid/result_grid.h"\n#include "gui/tree/group_tree.h"\n' > "$tree/gui/frame/h.cpp"
    printf '#include "gui/frame/program.h"\n' > "$tree/app/main.cpp"
    local report
    report=$(check_tree "$tree" || true)
    local expected
    for expected in core/store/a.cpp core/catalog/b.cpp core/catalog/c.cpp gui/grid/d.cpp \
                    gui/grid/e.cpp gui/kit/f.h; do
        if ! grep -q "^$expected:" <<<"$report"; then
            echo "self-test: the wrong include in $expected was not found"
            return 1
        fi
    done
    if grep -qE '^(gui/tree/g.cpp|gui/frame/h.cpp|app/main.cpp):' <<<"$report"; then
        echo "self-test: an allowed include was reported:"
        echo "$report"
        return 1
    fi
}

source_root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--self-test" ]; then
    self_test
fi
if check_tree "$source_root"; then
    echo "include directions: 1 passed, 0 failed"
else
    echo "include directions: 0 passed, 1 failed"
    exit 1
fi
