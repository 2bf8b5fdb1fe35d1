#include "core/catalog/parts_matching.h"

#include "core/parts/electronic_value.h"
#include "core/parts/footprint_package.h"
#include "core/store/database.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

// Part numbers per statement: with the packages and ids bound beside them, well below every
// engine's limit of bound values.
constexpr qsizetype kChunk = 2000;

const QString kMatchingColumns = QStringLiteral(
    "SELECT id, name, beschreibung, bauform, lagerort, bestand, bestellnummer0, bestellnummer1, "
    "bestellnummer2 FROM artikel WHERE ");

// The words of a name or description: values stand between blanks, slashes and brackets.
QList<QStringView> wordsOf(QStringView text) {
    QList<QStringView> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || text[i].isSpace() || text[i] == u'/' ||
                               text[i] == u'(' || text[i] == u')' || text[i] == u';';
        if (separator) {
            if (start >= 0) {
                words << text.mid(start, i - start);
            }
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return words;
}

// The values the text holds: at each word the longest run of up to three words that reads as a
// value, so that "10 µF" is one value and not "10" followed by a unit.
template <typename OnValue> void forEachValue(QStringView text, OnValue&& onValue) {
    const QList<QStringView> words = wordsOf(text);
    qsizetype i = 0;
    while (i < words.size()) {
        qsizetype taken = 0;
        for (qsizetype length = std::min<qsizetype>(3, words.size() - i); length > 0; --length) {
            const QStringView first = words[i];
            const QStringView last = words[i + length - 1];
            const QStringView run(first.data(), last.data() + last.size() - first.data());
            if (const std::optional<ElectronicValue> value = parseValue(run)) {
                onValue(*value);
                taken = length;
                break;
            }
        }
        i += std::max<qsizetype>(taken, 1);
    }
}

QString numberKey(const ElectronicValue& value) {
    return QStringLiteral("%1e%2").arg(value.number.significand).arg(value.number.exponent);
}

ArticleCandidate candidateOf(const RowView& row) {
    ArticleCandidate article;
    article.id = qint32(row.integer(0));
    article.name = row.text(1);
    article.description = row.text(2);
    article.package = row.text(3);
    article.location = row.text(4);
    article.stock = row.integer(5);
    for (int i = 0; i < 3; ++i) {
        article.orderNumbers[std::size_t(i)] = row.text(6 + i);
    }
    return article;
}

QString placeholders(qsizetype count) {
    QStringList marks;
    marks.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        marks << QStringLiteral("?");
    }
    return marks.join(u',');
}

QVariantList textValues(const QSet<QString>& texts) {
    QVariantList values;
    for (const QString& text : texts) {
        values << textValue(text);
    }
    return values;
}

// Reads the articles whose Bauform is one of packages, whose order numbers (as partNumberKey()
// makes them) are among numberKeys, or whose id is one of ids, in one pass over the table for
// each chunk of numbers.
void readArticles(const Database& db, const QSet<QString>& packages, const QSet<QString>& numbers,
                  const QSet<qint32>& ids, QHash<qint32, ArticleCandidate>& into) {
    const QVariantList keys = textValues(numbers);
    for (qsizetype first = 0; first == 0 || first < keys.size(); first += kChunk) {
        const QVariantList chunk = keys.mid(first, kChunk);
        QString with;
        QStringList terms;
        QVariantList values;
        if (!chunk.isEmpty()) {
            QStringList rows;
            for (qsizetype i = 0; i < chunk.size(); ++i) {
                rows << QStringLiteral("(?)");
            }
            with = QStringLiteral("WITH numbers (number) AS (VALUES %1) ").arg(rows.join(u','));
            values += chunk;
            for (const char* column : {"bestellnummer0", "bestellnummer1", "bestellnummer2"}) {
                terms << QStringLiteral("lower(replace(%1, ' ', '')) IN (SELECT number FROM "
                                        "numbers)")
                             .arg(QLatin1StringView(column));
            }
        }
        if (first == 0 && !packages.isEmpty()) {
            terms << QStringLiteral("bauform IN (%1)").arg(placeholders(packages.size()));
            values += textValues(packages);
        }
        if (first == 0 && !ids.isEmpty()) {
            terms << QStringLiteral("id IN (%1)").arg(placeholders(ids.size()));
            for (const qint32 id : ids) {
                values << qint64(id);
            }
        }
        if (terms.isEmpty()) {
            return;
        }
        db.forEachRow(with + kMatchingColumns + terms.join(QStringLiteral(" OR ")), values,
                      [&](const RowView& row) {
                          ArticleCandidate article = candidateOf(row);
                          into.insert(article.id, std::move(article));
                      });
    }
}

// The key SQLite's lower(replace(number, ' ', '')) makes of a stored order number, in UTF-8:
// its blanks dropped, its ASCII letters lowered (SQLite's lower() leaves all others).
void sqliteNumberKey(QByteArrayView number, std::string& key) {
    key.clear();
    for (const char c : number) {
        if (c != ' ') {
            key += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
    }
}

// readArticles() on SQLite in one pass over the table that reads only the ids, the order numbers
// and whether the Bauform is one of packages, and compares the numbers here as the statement
// would (the engine's lower() and replace() per row and number cost more than the pass), then
// the whole rows of the articles kept, by their ids.
void readArticlesInOnePass(const Database& db, const QSet<QString>& packages,
                           const QSet<QString>& numbers, const QSet<qint32>& ids,
                           QHash<qint32, ArticleCandidate>& into) {
    QSet<QByteArray> keys;
    for (const QString& number : numbers) {
        keys.insert(number.toUtf8());
    }
    QList<qint64> kept(ids.cbegin(), ids.cend());
    const QString byPackage =
        packages.isEmpty() ? QStringLiteral("0")
                           : QStringLiteral("bauform IN (%1)").arg(placeholders(packages.size()));
    QByteArray scratch;
    std::string key;
    if (!keys.isEmpty() || !packages.isEmpty()) {
        db.forEachRow(
            QStringLiteral("SELECT id, %1, bestellnummer0, bestellnummer1, bestellnummer2 "
                           "FROM artikel")
                .arg(byPackage),
            textValues(packages), [&](const RowView& row) {
                bool keep = row.integer(1) != 0;
                for (int column = 2; !keep && column < 5; ++column) {
                    if (!row.isNull(column)) {
                        sqliteNumberKey(row.utf8(column, scratch), key);
                        keep = keys.contains(
                            QByteArray::fromRawData(key.data(), qsizetype(key.size())));
                    }
                }
                if (keep) {
                    kept << row.integer(0);
                }
            });
    }
    if (kept.isEmpty()) {
        return;
    }
    db.forEachRow(kMatchingColumns + db.inIdList(QLatin1StringView("id")), {idListValue(kept)},
                  [&](const RowView& row) {
                      ArticleCandidate article = candidateOf(row);
                      into.insert(article.id, std::move(article));
                  });
}

QString folded(QStringView text) {
    return text.trimmed().toString().toCaseFolded();
}

void sortCandidates(QList<qint32>& ids, const QHash<qint32, ArticleCandidate>& articles) {
    std::sort(ids.begin(), ids.end(), [&](qint32 a, qint32 b) {
        const int order = QString::compare(articles[a].name, articles[b].name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace

QString partNumberKey(QStringView number) {
    QString key;
    key.reserve(number.size());
    for (const QChar c : number) {
        if (!c.isSpace()) {
            key += c;
        }
    }
    return key.toLower();
}

QStringList linePartNumbers(const PartsLine& line) {
    QStringList numbers;
    for (auto field = line.fields.cbegin(); field != line.fields.cend(); ++field) {
        if (isPartNumberField(field.key()) && !partNumberKey(field.value()).isEmpty()) {
            numbers << field.value();
        }
    }
    return numbers;
}

bool textHoldsValue(QStringView text, const ElectronicValue& value) {
    bool found = false;
    forEachValue(text,
                 [&](const ElectronicValue& held) { found = found || sameValue(held, value); });
    return found;
}

PartsMatching matchParts(const Database& db, const QList<PartsLine>& lines,
                         const QSet<qint32>& alsoRead) {
    QSet<QString> numberKeys;
    QSet<QString> packages;
    QList<QStringList> lineKeys;
    for (const PartsLine& line : lines) {
        QStringList keys;
        for (const QString& number : linePartNumbers(line)) {
            keys << partNumberKey(number);
        }
        numberKeys.unite(QSet<QString>(keys.begin(), keys.end()));
        lineKeys << keys;
        if (const QString package = footprintPackage(line.footprint); !package.isEmpty()) {
            packages.insert(package);
        }
    }

    QSet<qint32> keyed = alsoRead;
    for (const PartsLine& line : lines) {
        if (const std::optional<qint32> key = lineArticleKey(line)) {
            keyed.insert(*key);
        }
    }
    QHash<qint32, ArticleCandidate> articles;
    if (db.engine() == Database::Engine::SQLite) {
        readArticlesInOnePass(db, packages, numberKeys, keyed, articles);
    } else {
        readArticles(db, packages, numberKeys, keyed, articles);
    }

    // The articles by order number, and by package with each value or word their texts hold.
    // Only the packages whose lines look for a value, or for a word: an article's values and
    // words are taken only where some line may look for them.
    QSet<QString> valuePackages;
    QSet<QString> wordPackages;
    for (const PartsLine& line : lines) {
        if (const QString package = folded(footprintPackage(line.footprint));
            !package.isEmpty() && !line.value.trimmed().isEmpty()) {
            (parseValue(line.value) ? valuePackages : wordPackages).insert(package);
        }
    }
    QHash<QString, QList<qint32>> byNumber;
    struct Held {
        qint32 id;
        std::optional<ElectronicValue> value;
    };
    QHash<QString, QList<Held>> byPackageAndWord;
    for (const ArticleCandidate& article : std::as_const(articles)) {
        for (const QString& number : article.orderNumbers) {
            if (const QString key = partNumberKey(number); !key.isEmpty()) {
                byNumber[key] << article.id;
            }
        }
        const QString package = folded(article.package);
        const bool values = valuePackages.contains(package);
        const bool words = wordPackages.contains(package);
        if (!values && !words) {
            continue;
        }
        for (const QString& text : {article.name, article.description}) {
            if (values) {
                forEachValue(text, [&](const ElectronicValue& value) {
                    byPackageAndWord[package + QStringLiteral("|v:") + numberKey(value)]
                        << Held{article.id, value};
                });
            }
            if (!words) {
                continue;
            }
            for (const QStringView word : wordsOf(text)) {
                byPackageAndWord[package + QStringLiteral("|t:") + folded(word)]
                    << Held{article.id, {}};
            }
        }
    }

    PartsMatching matching;
    matching.lines.reserve(lines.size());
    QHash<QString, QList<qint32>> byPackageAndValue;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PartsLine& line = lines[i];
        LineMatch match;
        if (const QString keyText = lineArticleKeyText(line); !keyText.isEmpty()) {
            const std::optional<qint32> key = lineArticleKey(line);
            if (key && articles.contains(*key)) {
                match.rule = MatchRule::ArticleKey;
                match.candidates << *key;
            } else {
                match.missingKey = keyText;
            }
            matching.lines << match;
            continue;
        }
        for (const QString& key : lineKeys[i]) {
            match.candidates += byNumber.value(key);
        }
        if (!match.candidates.isEmpty()) {
            match.rule = MatchRule::OrderNumber;
        } else if (const QString package = folded(footprintPackage(line.footprint));
                   !package.isEmpty() && !line.value.trimmed().isEmpty()) {
            // Lines of one package and value (the same resistor on many lines) find the same
            // articles in the same order.
            const QString same = package + QChar(0x1F) + line.value;
            if (const auto found = byPackageAndValue.constFind(same);
                found != byPackageAndValue.cend()) {
                match.candidates = *found;
                match.rule = match.candidates.isEmpty() ? match.rule : MatchRule::ValuePackage;
                matching.lines << match;
                continue;
            }
            const std::optional<ElectronicValue> value = parseValue(line.value);
            // A text of several words ("LED rot") is looked up by its first and must stand in
            // the name or description as a whole.
            const QList<QStringView> words = wordsOf(line.value);
            const QString phrase = folded(line.value);
            const QString key = value ? QStringLiteral("|v:") + numberKey(*value)
                                      : QStringLiteral("|t:") + folded(words.value(0));
            for (const Held& held : byPackageAndWord.value(package + key)) {
                const ArticleCandidate& article = articles[held.id];
                if (value ? held.value && sameValue(*held.value, *value)
                          : words.size() < 2 || folded(article.name).contains(phrase) ||
                                folded(article.description).contains(phrase)) {
                    match.candidates << held.id;
                }
            }
            if (!match.candidates.isEmpty()) {
                match.rule = MatchRule::ValuePackage;
            }
            sortCandidates(match.candidates, articles);
            byPackageAndValue.insert(same, match.candidates);
            matching.lines << match;
            continue;
        }
        sortCandidates(match.candidates, articles);
        matching.lines << match;
    }
    // Only what a line matched or the caller asked for.
    QSet<qint32> kept = alsoRead;
    for (const LineMatch& match : std::as_const(matching.lines)) {
        kept.unite(QSet<qint32>(match.candidates.begin(), match.candidates.end()));
    }
    for (const qint32 id : std::as_const(kept)) {
        if (const auto found = articles.constFind(id); found != articles.constEnd()) {
            matching.articles.insert(id, *found);
        }
    }
    return matching;
}
