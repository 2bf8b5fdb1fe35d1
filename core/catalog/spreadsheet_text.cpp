/*
 * Puts a quote in front of any CSV field whose first character could start a spreadsheet formula;
 * cart fields leave plain signed numbers as they are.
 */
#include "core/catalog/spreadsheet_text.h"

#include <QRegularExpression>

namespace {

bool beginsLikeFormula(const QString& text) {
    return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
}

bool isPlainNumber(const QString& text) {
    // An optional sign, digits, and at most one dot or comma fraction: "-5" matches, "-5." and
    // "1e3" do not.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?[0-9]+(?:[.,][0-9]+)?$)"));
    return number.match(text).hasMatch();
}

} // namespace

QString inertField(const QString& text) {
    return beginsLikeFormula(text) ? u'\'' + text : text;
}

QString inertCartField(const QString& text) {
    return isPlainNumber(text) ? text : inertField(text);
}
