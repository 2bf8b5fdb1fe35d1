#!/usr/bin/env bash
# Checks that the user interface connects signals to the program's own code only through
# connectGuarded (gui/kit/guard.h), which runs the handler in the guard. Any other connect() in
# gui/ must say on its line, or the line before it, "// not a handler: <why>" (a signal forwarded
# as a signal, a slot of Qt's own); every other one is reported with file and line, and the test
# fails.
#
# With --self-test it first runs itself on a small tree with an unguarded handler, a multi-line
# one and a marked one, and fails unless exactly the two unmarked ones are found.
set -euo pipefail

# Prints every unguarded connect below the source root $1; returns 1 if any.
check_tree() {
    local root=$1
    local found
    found=$(find "$root/gui" -name '*.cpp' -o -name '*.h' | sort | while IFS= read -r file; do
        [ "${file#"$root"/}" = gui/kit/guard.h ] && continue
        awk -v name="${file#"$root"/}" '
            /(^|[^A-Za-z0-9_:])(QObject::)?connect\(/ && !/connectGuarded\(/ {
                if ($0 !~ /\/\/ not a handler: / && previous !~ /\/\/ not a handler: /) {
                    printf "%s:%d: %s\n", name, NR, $0
                }
            }
            { previous = $0 }' "$file"
    done)
    if [ -n "$found" ]; then
        printf 'connect() outside the guard (use connectGuarded, or mark it "// not a handler: …"):\n%s\n' "$found"
        return 1
    fi
}

if [ "${1:-}" = --self-test ]; then
    sample=$(mktemp -d)
    trap 'rm -rf "$sample"' EXIT
    mkdir -p "$sample/gui/kit" "$sample/gui/window"
    cat > "$sample/gui/window/w.cpp" <<'SAMPLE'
connect(button, &QPushButton::clicked, this, &W::okClick);
QObject::connect(box, &QComboBox::activated, this,
                 [this] { pick(); });
connect(button, &QPushButton::clicked, this, &QDialog::close); // not a handler: Qt's own slot
// not a handler: forwards a signal
connect(button, &QPushButton::clicked, this, &W::requested);
connectGuarded(button, &QPushButton::clicked, this, dialogs, &W::okClick);
SAMPLE
    output=$(check_tree "$sample" || true)
    if [ "$(printf '%s\n' "$output" | grep -c '^gui/window/w.cpp:')" != 2 ] ||
        ! printf '%s\n' "$output" | grep -q 'w.cpp:1:' || ! printf '%s\n' "$output" | grep -q 'w.cpp:2:'; then
        printf 'self-test failed; found:\n%s\n' "$output"
        exit 1
    fi
fi
check_tree "$(cd "$(dirname "$0")/.." && pwd)"
