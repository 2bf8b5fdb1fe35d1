// KiCad's HTTP library, served live from the stock: a server on 127.0.0.1 only that answers
// GET requests bearing the token (header "Authorization: Token …") on KiCad's four paths —
// v1/, v1/categories.json (the top groups, as the database library has them),
// v1/parts/category/{id}.json (all parts of one category in one answer) and v1/parts/{id}.json
// (one part with its fields) — from the same data as the database library. It reads through a
// const Database and has no path that writes: read-only by construction. Anything else gets its
// status code and an empty body: another method 405, a missing or wrong token 401, an unknown
// path or id 404, a request with a body or an overlong path 413/414. writeKicadHttpLibFile
// writes the .kicad_httplib that points KiCad at it. The categories and their parts are read once
// and kept, each answer built when first asked for; the owner hands every notification of the
// catalog (of this copy's changes and of the others') to follow(), which reads again only the
// articles it names. One part is read afresh on every request.
#pragma once

#include <QAbstractHttpServer>
#include <QString>

#include <QByteArray>
#include <QHash>
#include <QMap>

#include <array>
#include <map>
#include <optional>

class Database;
struct CatalogChange;
struct KicadArticle;

inline constexpr char kKicadHttpLibFileName[] = "Regalwart.kicad_httplib";

class KicadHttpLibrary : public QAbstractHttpServer {
    Q_OBJECT

public:
    KicadHttpLibrary(const Database& db, QString token, std::array<QString, 3> suppliers,
                     QObject* parent = nullptr);

    // Listens on 127.0.0.1 at port (0: any free one); the port listened on, 0 when it cannot.
    quint16 start(quint16 port);

    // Drops the kept categories: the next request reads the articles again.
    void invalidate() { snapshot_.reset(); }
    // Brings what is kept up to date with a change the catalog announced: the articles it names
    // are read again and moved into, within or out of their categories, whose answers are then
    // built anew; a change of all of them (the groups' defaults among them) drops everything.
    void follow(const CatalogChange& change);

    // A new random token for first use: 40 hexadecimal digits.
    static QString newToken();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    // A part in its category: the name of the library its top group gives (the category is
    // named as its first part's), and the part's object in the category's answer, so that the
    // answer after a change is only these joined.
    struct Listed {
        QString library;
        QByteArray json;
    };
    struct Category {
        std::map<qint32, Listed> parts; // by article id: the answer's order
        QByteArray answer;              // empty until asked for since the last change
    };
    struct Snapshot {
        // By the library's name folded: the categories' order, their ids counting from 1.
        QMap<QString, Category> categories;
        QHash<qint32, QString> categoryOf; // the key of each listed article's category
        QByteArray categoriesAnswer;       // empty until asked for since the last change
    };
    Snapshot& snapshot();
    static void list(Snapshot& kept, const KicadArticle& article);
    static void unlist(Snapshot& kept, qint32 id);
    static const QByteArray& categoriesAnswer(Snapshot& kept);
    static const QByteArray& partsAnswer(Category& category);

    const Database& db_;
    QString token_;
    std::array<QString, 3> suppliers_;
    std::optional<Snapshot> snapshot_;
};

// Writes the .kicad_httplib into folder for a server on 127.0.0.1 at port with this token.
void writeKicadHttpLibFile(const QString& folder, quint16 port, const QString& token);
