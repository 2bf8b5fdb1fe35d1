/*
 * Saves the article editor's input through one Transaction and one JournalWriter, handing the same
 * journal to each write: fields first, then KiCad values, then prices. The commit comes last, so a
 * return or throw before it leaves everything as it was.
 */
#include "core/catalog/article_save.h"

#include "core/catalog/journal.h"
#include "core/store/database.h"
#include "core/store/transaction.h"

qint32 insertEditedArticle(Database& db, const TArtikel& article, const KicadAssignment& assignment,
                           const ArticlePrices& prices) {
    Transaction transaction(db);
    JournalWriter journal(db, JournalKind::Created);
    const qint32 id = insertArticle(db, journal, article);
    // An empty assignment is skipped for a new article, whereas the update path writes whatever
    // assignment it is given.
    if (!assignment.isEmpty()) {
        assignArticleKicad(db, journal, id, article.name, assignment);
    }
    writeEditedPrices(db, journal, id, article.name, {{}, prices});
    transaction.commit();
    return id;
}

ChangedFieldsResult updateEditedArticle(Database& db, qint32 id, const TArtikel& shown,
                                        const TArtikel& wanted,
                                        const QList<FieldDecision>& decisions,
                                        const std::optional<KicadAssignment>& assignment,
                                        const PricesEdit& prices) {
    Transaction transaction(db);
    JournalWriter journal(db, JournalKind::Changed);
    const ChangedFieldsResult result =
        updateChangedFields(db, journal, id, shown, wanted, decisions);
    // Returning before the commit means a conflict or a missing article writes nothing.
    if (!result.found || !result.conflicts.isEmpty()) {
        return result;
    }
    // The name as the fields just left it.
    const QString name = db.select(QStringLiteral("SELECT name FROM artikel WHERE id = ?"), {id})
                             .rows.value(0)
                             .value(0)
                             .toString();
    // An empty optional leaves the KiCad values untouched.
    if (assignment) {
        assignArticleKicad(db, journal, id, name, *assignment);
    }
    writeEditedPrices(db, journal, id, name, prices);
    transaction.commit();
    return result;
}
