#include "core/store/unicode_like.h"

#include "core/store/errors.h"

#include <QChar>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <optional>

namespace {

// Texts as code points (QString::toUcs4() gives uint), so that '_' takes a character outside
// the BMP whole.
using CodePoints = QList<uint>;

// A pattern after parsing: every code point is a literal (case-folded), or one of the two
// wildcards. Wildcards lie beyond the code point range, so an escaped '%' stays a literal.
constexpr uint kAnySequence = 0xFFFFFFFFu;
constexpr uint kAnyOne = 0xFFFFFFFEu;

CodePoints codePoints(sqlite3_value* value) {
    // Bytes and length, not a terminated string: a text may hold NUL.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int length = sqlite3_value_bytes(value);
    // Invalid UTF-8 turns into U+FFFD, which then only matches '_' or '%'.
    return QString::fromUtf8(bytes, length).toUcs4();
}

// Simple case folding keeps one code point per code point, so '_' still stands for exactly one
// character of the original text.
void fold(CodePoints& text) {
    for (uint& c : text) {
        c = QChar::toCaseFolded(c);
    }
}

// Nothing when the pattern ends in the escape character: like SQLite's, such a pattern matches
// no text at all.
std::optional<CodePoints> parsePattern(const CodePoints& pattern, std::optional<uint> escape) {
    CodePoints tokens;
    tokens.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const uint c = pattern.at(i);
        if (escape && c == *escape) {
            if (++i == pattern.size()) {
                return std::nullopt;
            }
            tokens << QChar::toCaseFolded(pattern.at(i));
        } else if (c == U'%') {
            // Runs of '%' mean the same as one; collapsing them keeps the backtracking short.
            if (tokens.isEmpty() || tokens.back() != kAnySequence) {
                tokens << kAnySequence;
            }
        } else if (c == U'_') {
            tokens << kAnyOne;
        } else {
            tokens << QChar::toCaseFolded(c);
        }
    }
    return tokens;
}

// Greedy matching that returns only to the last '%' seen: an earlier '%' can never do better,
// since the later one can absorb whatever the earlier one would have. No recursion, and at most
// O(text × pattern) steps whatever the pattern.
bool matches(const CodePoints& tokens, const CodePoints& text) {
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starToken = -1; // the last '%' seen
    qsizetype starText = 0;   // where the text resumes after it
    while (t < text.size()) {
        if (p < tokens.size() && tokens.at(p) == kAnySequence) {
            starToken = p++;
            starText = t;
        } else if (p < tokens.size() && (tokens.at(p) == kAnyOne || tokens.at(p) == text.at(t))) {
            ++p;
            ++t;
        } else if (starToken >= 0) {
            // Let the last '%' take one more character and try the rest again.
            p = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens.at(p) == kAnySequence) {
        ++p;
    }
    return p == tokens.size();
}

void like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    std::optional<uint> escape;
    if (argc == 3) {
        const CodePoints escapeText = codePoints(argv[2]);
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText.front();
    }
    const std::optional<CodePoints> tokens = parsePattern(codePoints(argv[0]), escape);
    CodePoints text = codePoints(argv[1]);
    fold(text);
    sqlite3_result_int(context, tokens && matches(*tokens, text) ? 1 : 0);
}

// search_fold(a, b, …): the texts folded as like() folds them, joined by U+001F (NULL as an empty
// text), in UTF-8. A text that like() matches with a pattern holds each of the pattern's literal
// runs, folded, as a part of its fold.
void searchFold(sqlite3_context* context, int argc, sqlite3_value** argv) {
    CodePoints joined;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) {
            joined << 0x1Fu;
        }
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL) {
            CodePoints text = codePoints(argv[i]);
            fold(text);
            joined << text;
        }
    }
    const QByteArray utf8 =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(joined.constData()), joined.size())
            .toUtf8();
    sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

// search_hash(a, b, …): 32 bits of FNV-1a over the values' texts, each ended by a byte that UTF-8
// never holds, so that the sum over many rows stays far from the integer range's end.
void searchHash(sqlite3_context* context, int argc, sqlite3_value** argv) {
    quint64 hash = 14695981039346656037ull;
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int i = 0; i < argc; ++i) {
        const auto* bytes = sqlite3_value_text(argv[i]);
        const int length = sqlite3_value_bytes(argv[i]);
        for (int b = 0; b < length; ++b) {
            add(bytes[b]);
        }
        add(0xFF);
    }
    sqlite3_result_int64(context, sqlite3_int64(hash >> 32));
}

} // namespace

void installUnicodeLike(sqlite3* db) {
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (const int arguments : {2, 3}) {
        if (sqlite3_create_function_v2(db, "like", arguments, kFlags, nullptr, &like, nullptr,
                                       nullptr, nullptr) != SQLITE_OK) {
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
    }
    if (sqlite3_create_function_v2(db, "search_fold", -1, kFlags, nullptr, &searchFold, nullptr,
                                   nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, "search_hash", -1, kFlags, nullptr, &searchHash, nullptr,
                                   nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}
