// Text the user types to find things, turned into the pattern of an SQL LIKE: '*' stands for any
// run of characters. The search dialog and the history's filter by name build their patterns
// here; letter case is ignored by the LIKE itself (the installed one on SQLite, citext on
// PostgreSQL).
#pragma once

#include <QLatin1StringView>
#include <QString>

enum class LikeSigns {
    // '%' and '_' keep their LIKE meaning (the search dialog's documented rule).
    Wildcards,
    // '%' and '_' match as they stand; the pattern needs likeTermEscaped().
    Literal,
};

// The LIKE pattern for the typed text, matched as a whole.
QString likePattern(const QString& typed, LikeSigns signs);

// "column LIKE ? ESCAPE '!'": the term for a Literal pattern, the same text on either engine.
QString likeTermEscaped(QLatin1StringView column);
