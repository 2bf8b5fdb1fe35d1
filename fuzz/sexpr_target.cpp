// Fuzz entry point for the S-expression reader: any input either fails with the program's own
// error naming the file, or gives a tree that reads back the same after writing it out again.
#include "fuzz/fuzz_targets.h"

#include "core/parts/sexpr_reader.h"
#include "core/store/errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace {

const QString kName = QStringLiteral("fuzz.kicad_sch");

void write(const SexprNode& node, QString& out) {
    if (!node.isList) {
        QString escaped = node.text;
        escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        out += u'"' + escaped + u'"';
        return;
    }
    out += u'(';
    for (const SexprNode& child : node.children) {
        write(child, out);
        out += u' ';
    }
    out += u')';
}

bool sameTree(const SexprNode& a, const SexprNode& b) {
    if (a.isList != b.isList || a.text != b.text || a.children.size() != b.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        if (!sameTree(a.children[i], b.children[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

int fuzzSexpr(const std::uint8_t* data, std::size_t size) {
    SexprLimits limits;
    limits.maxBytes = 1024 * 1024;
    limits.maxDepth = 64;
    limits.maxTokens = 100'000;
    const QByteArrayView bytes(data, qsizetype(size));
    SexprNode root;
    try {
        root = readSexpr(bytes, kName, limits);
    } catch (const AppError& error) {
        FUZZ_CHECK(error.message().startsWith(QStringLiteral("„%1“").arg(kName)));
        return 0;
    }
    QString text;
    write(root, text);
    // Quoting every atom adds no tokens and no depth, so the same limits hold.
    limits.maxBytes = 16 * 1024 * 1024;
    const SexprNode again = readSexpr(text.toUtf8(), kName, limits);
    FUZZ_CHECK(sameTree(root, again));
    return 0;
}
