/*
 * Serves the stock to KiCad over HTTP. handleRequest checks each request's method, token, body and
 * path length in that order, then routes the few accepted paths. Categories and their listings
 * live in a Snapshot built on first use: snapshot() fills it from kicadArticles, and list() and
 * unlist() move single articles in or out. follow() applies catalog changes through list() and
 * unlist(), which clear the cached answers they touch. categoriesAnswer() and partsAnswer()
 * rebuild those cached bytes only when they are empty, while a single part is read from the
 * database on every request.
 */
#include "core/kicad/http_library.h"

#include "core/catalog/catalog.h"
#include "core/catalog/kicad_parts.h"
#include "core/kicad/database_library.h"
#include "core/store/file_output.h"

#include <QDir>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <iterator>
#include <utility>
#include <vector>

namespace {

using Status = QHttpServerResponder::StatusCode;

constexpr char kJson[] = "application/json";

// Longer than any path KiCad asks for.
constexpr qsizetype kMaxPathLength = 256;

// Visibility is written as the text "True" or "False", like the exclude flags in partObject, and
// not as a JSON boolean.
QJsonObject field(const QString& value, bool visible = false) {
    return {
        {QStringLiteral("value"), value},
        {QStringLiteral("visible"), visible ? QStringLiteral("True") : QStringLiteral("False")}};
}

// Only the first footprint is sent; an empty footprint list gives an empty value, because
// QList::value(0) returns a default string.
QJsonObject partObject(const KicadArticle& part, const std::array<QString, 3>& suppliers) {
    QJsonObject fields{
        {QStringLiteral("value"), field(part.name, true)},
        {QStringLiteral("footprint"), field(part.assignment.footprints.value(0))},
        {QStringLiteral("datasheet"), field(part.datasheet)},
        {QStringLiteral("description"), field(part.description)},
        {QString::fromLatin1(kKicadKeyColumn), field(QString::number(part.id))},
        {QStringLiteral("Bauform"), field(part.package)},
        {QStringLiteral("Lagerort"), field(part.place)},
        {QStringLiteral("Bestand"), field(QString::number(part.stock))},
    };
    // Each of the three order number slots gets a field. A blank supplier name falls back to
    // "Bestellnummer 1" to "3". If two suppliers trim to the same name, the later insert replaces
    // the earlier field.
    for (size_t i = 0; i < 3; ++i) {
        const QString supplier = suppliers[i].trimmed();
        fields.insert(supplier.isEmpty() ? QStringLiteral("Bestellnummer %1").arg(i + 1) : supplier,
                      field(part.orderNumbers[i]));
    }
    return {{QStringLiteral("id"), QString::number(part.id)},
            {QStringLiteral("name"), part.name},
            {QStringLiteral("symbolIdStr"), part.assignment.symbol},
            {QStringLiteral("exclude_from_bom"), QStringLiteral("False")},
            {QStringLiteral("exclude_from_board"), QStringLiteral("False")},
            {QStringLiteral("exclude_from_sim"), QStringLiteral("False")},
            {QStringLiteral("fields"), fields}};
}

// Compares in a time that does not depend on where the texts differ.
bool sameToken(const QByteArray& given, const QByteArray& expected) {
    // A length mismatch returns at once, so the timing can reveal the token's length but not its
    // content.
    if (given.size() != expected.size()) {
        return false;
    }
    // The OR of all byte XORs stays zero only when every byte matches, and the loop never exits
    // early.
    char difference = 0;
    for (qsizetype i = 0; i < given.size(); ++i) {
        difference = char(difference | (given[i] ^ expected[i]));
    }
    return difference == 0;
}

} // namespace

KicadHttpLibrary::KicadHttpLibrary(const Database& db, QString token,
                                   std::array<QString, 3> suppliers, QObject* parent)
    : QAbstractHttpServer(parent), db_(db), token_(std::move(token)),
      suppliers_(std::move(suppliers)) {}

quint16 KicadHttpLibrary::start(quint16 port) {
    return listen(QHostAddress::LocalHost, port);
}

QString KicadHttpLibrary::newToken() {
    // 20 bytes from the system generator, hex-encoded, give the 40 characters of the token.
    QByteArray bytes(20, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

// Every branch writes a response and returns true, so no request falls through to missingHandler.
// The token is checked before the body and the path, so a caller without it only ever sees 405 or
// 401.
bool KicadHttpLibrary::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponder responder = makeResponder(request, socket);
    if (request.method() != QHttpServerRequest::Method::Get) {
        responder.write(Status::MethodNotAllowed);
        return true;
    }
    QByteArray authorization;
    // Header names are compared without regard to case. If the header appears more than once, the
    // last one wins.
    for (const auto& [key, value] : request.headers()) {
        if (key.compare("authorization", Qt::CaseInsensitive) == 0) {
            authorization = value;
        }
    }
    // An empty token refuses every request, so a server set up without a token answers nothing but
    // 401.
    if (token_.isEmpty() ||
        !sameToken(authorization, QByteArrayLiteral("Token ") + token_.toLatin1())) {
        responder.write(Status::Unauthorized);
        return true;
    }
    // A GET that carries a body is refused with 413 rather than ignored.
    if (!request.body().isEmpty()) {
        responder.write(Status::PayloadTooLarge);
        return true;
    }
    // The path is taken fully encoded, so escapes such as %2E stay literal and cannot match the
    // patterns below.
    const QString path = request.url().path(QUrl::FullyEncoded);
    if (path.size() > kMaxPathLength) {
        responder.write(Status::UriTooLong);
        return true;
    }
    // Only these paths, with ids of digits: no "..", no encoded character gets through.
    static const QRegularExpression kCategoryParts(
        QStringLiteral("^/v1/parts/category/(\\d{1,9})\\.json$"));
    // At most nine digits keep an id below 1,000,000,000, inside qint32 and within what toInt()
    // accepts.
    static const QRegularExpression kPart(QStringLiteral("^/v1/parts/(\\d{1,9})\\.json$"));
    if (path == u"/v1/" || path == u"/v1") {
        responder.write(QJsonDocument(QJsonObject{{QStringLiteral("categories"), QString()},
                                                  {QStringLiteral("parts"), QString()}}));
        return true;
    }
    if (path == u"/v1/categories.json") {
        responder.write(categoriesAnswer(snapshot()), kJson);
        return true;
    }
    if (const QRegularExpressionMatch match = kCategoryParts.match(path); match.hasMatch()) {
        Snapshot& kept = snapshot();
        // Category ids count from 1 in the QMap's key order. For example, "category/2.json" gives
        // index 1, the second category by folded name, and "category/0.json" gives -1 and so 404.
        const qsizetype index = match.captured(1).toLongLong() - 1;
        if (index < 0 || index >= kept.categories.size()) {
            responder.write(Status::NotFound);
            return true;
        }
        responder.write(partsAnswer(*std::next(kept.categories.begin(), index)), kJson);
        return true;
    }
    if (const QRegularExpressionMatch match = kPart.match(path); match.hasMatch()) {
        // A deleted id gives an empty result. An article without a symbol also gives 404, matching
        // list(), which leaves such articles out of every category.
        const std::vector<KicadArticle> found =
            kicadArticles(db_, QSet<qint32>{match.captured(1).toInt()});
        if (found.empty() || found.front().assignment.symbol.isEmpty()) {
            responder.write(Status::NotFound);
            return true;
        }
        responder.write(QJsonDocument(partObject(found.front(), suppliers_)));
        return true;
    }
    responder.write(Status::NotFound);
    return true;
}

// snapshot_ is empty after construction, after invalidate() and after a change of everything; it
// is then filled by reading every article.
KicadHttpLibrary::Snapshot& KicadHttpLibrary::snapshot() {
    if (!snapshot_) {
        Snapshot kept;
        for (const KicadArticle& article : kicadArticles(db_)) {
            list(kept, article);
        }
        snapshot_ = std::move(kept);
    }
    return *snapshot_;
}

void KicadHttpLibrary::follow(const CatalogChange& change) {
    // With nothing kept there is nothing to update, because the next snapshot() reads every
    // article anyway.
    if (!snapshot_) {
        return;
    }
    if (change.all) {
        snapshot_.reset();
        return;
    }
    Snapshot& kept = *snapshot_;
    // Unlisting first moves an article whose top group changed out of its old category before it
    // is listed in the new one.
    for (const qint32 id : change.ids) {
        unlist(kept, id);
    }
    // Those still there, with what they have now; a deleted one stays out.
    for (const KicadArticle& article : kicadArticles(db_, change.ids)) {
        list(kept, article);
    }
}

void KicadHttpLibrary::list(Snapshot& kept, const KicadArticle& article) {
    // Articles without a symbol stay out, so they appear in no category listing.
    if (article.assignment.symbol.isEmpty()) {
        return;
    }
    const QString library = kicadLibraryName(article.topGroup);
    // Keys are case-folded, so top groups differing only in case share one category; its shown
    // name comes from its lowest-id part.
    const QString key = library.toCaseFolded();
    Category& category = kept.categories[key];
    const QJsonObject listed{{QStringLiteral("id"), QString::number(article.id)},
                             {QStringLiteral("name"), article.name},
                             {QStringLiteral("description"), article.description}};
    // Each part's compact JSON is stored once, so partsAnswer only has to join the stored pieces;
    // insert_or_assign replaces an earlier listing of the same id.
    category.parts.insert_or_assign(
        article.id, Listed{library, QJsonDocument(listed).toJson(QJsonDocument::Compact)});
    category.answer.clear();
    kept.categoryOf.insert(article.id, key);
    kept.categoriesAnswer.clear();
}

void KicadHttpLibrary::unlist(Snapshot& kept, qint32 id) {
    const auto found = kept.categoryOf.constFind(id);
    if (found == kept.categoryOf.cend()) {
        return;
    }
    // The category is looked up before the erase because found points into categoryOf, and erasing
    // first would invalidate *found.
    const auto category = kept.categories.find(*found);
    kept.categoryOf.erase(found);
    if (category == kept.categories.end()) {
        return;
    }
    category->parts.erase(id);
    category->answer.clear();
    // An emptied category is removed, so categoriesAnswer, which reads parts.begin(), never meets
    // a category without parts.
    if (category->parts.empty()) {
        kept.categories.erase(category);
    }
    // Its name is its first part's, and ids count through the categories: both may change.
    kept.categoriesAnswer.clear();
}

const QByteArray& KicadHttpLibrary::categoriesAnswer(Snapshot& kept) {
    if (kept.categoriesAnswer.isEmpty()) {
        QJsonArray categories;
        for (const Category& category : std::as_const(kept.categories)) {
            const QString& name = category.parts.begin()->second.library;
            // The id is the position plus one, the same numbering handleRequest decodes into an
            // index.
            categories.append(
                QJsonObject{{QStringLiteral("id"), QString::number(categories.size() + 1)},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("description"), name}});
        }
        kept.categoriesAnswer = QJsonDocument(categories).toJson(QJsonDocument::Compact);
    }
    return kept.categoriesAnswer;
}

const QByteArray& KicadHttpLibrary::partsAnswer(Category& category) {
    if (category.answer.isEmpty()) {
        // The reserved size is two brackets plus each part and a comma, one byte more than needed:
        // parts of 30 and 40 bytes reserve 74 and write 73.
        qsizetype size = 2;
        for (const auto& [id, part] : category.parts) {
            size += part.json.size() + 1;
        }
        category.answer.reserve(size);
        category.answer += '[';
        for (const auto& [id, part] : category.parts) {
            // After '[' the size is 1, so a comma goes before every part except the first.
            if (category.answer.size() > 1) {
                category.answer += ',';
            }
            category.answer += part.json;
        }
        category.answer += ']';
    }
    return category.answer;
}

// Any request that handleRequest does not claim gets a bare 404.
void KicadHttpLibrary::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(Status::NotFound);
}

void writeKicadHttpLibFile(const QString& folder, quint16 port, const QString& token) {
    const QJsonObject file{
        {QStringLiteral("meta"), QJsonObject{{QStringLiteral("version"), 1.0}}},
        {QStringLiteral("name"), QStringLiteral("Regalwart")},
        {QStringLiteral("description"), QStringLiteral("Die Artikel aus dem Lager von Regalwart")},
        {QStringLiteral("source"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("REST_API")},
                     {QStringLiteral("api_version"), QStringLiteral("v1")},
                     {QStringLiteral("root_url"), QStringLiteral("http://127.0.0.1:%1").arg(port)},
                     {QStringLiteral("token"), token},
                     {QStringLiteral("timeout_parts_seconds"), 60},
                     {QStringLiteral("timeout_categories_seconds"), 600}}},
    };
    writeWholeFile(QDir(folder).filePath(QString::fromLatin1(kKicadHttpLibFileName)),
                   QJsonDocument(file).toJson(QJsonDocument::Indented));
}
