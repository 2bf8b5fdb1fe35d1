// KiCad's HTTP library, served live from the stock: a server on 127.0.0.1 only that answers
// GET requests bearing the token (header "Authorization: Token …") on KiCad's four paths —
// v1/, v1/categories.json (the top groups, as the database library has them),
// v1/parts/category/{id}.json (all parts of one category in one answer) and v1/parts/{id}.json
// (one part with its fields) — from the same data as the database library. It reads through a
// const Database and has no path that writes: read-only by construction. Anything else gets its
// status code and an empty body: another method 405, a missing or wrong token 401, an unknown
// path or id 404, a request with a body or an overlong path 413/414. writeKicadHttpLibFile
// writes the .kicad_httplib that points KiCad at it. The categories and their parts' answers are
// built once and kept until invalidate(), which the owner calls on the catalog's notification
// (of this copy's changes and of the others'); one part is read afresh on every request.
#pragma once

#include <QAbstractHttpServer>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class Database;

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

    // A new random token for first use: 40 hexadecimal digits.
    static QString newToken();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Snapshot {
        QByteArray categories;         // the answer to v1/categories.json
        std::vector<QByteArray> parts; // the answer for each category, by id - 1
    };
    const Snapshot& snapshot();

    const Database& db_;
    QString token_;
    std::array<QString, 3> suppliers_;
    std::optional<Snapshot> snapshot_;
};

// Writes the .kicad_httplib into folder for a server on 127.0.0.1 at port with this token.
void writeKicadHttpLibFile(const QString& folder, quint16 port, const QString& token);
