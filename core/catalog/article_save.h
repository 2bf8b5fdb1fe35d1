// The article editor's save as one action: the article's fields, its KiCad values and its prices
// in one transaction with one journal action, so that one undo takes back all of them and a
// conflict or a failure leaves all of them as they were. The catalog calls these for the editor.
#pragma once

#include "core/catalog/article_record.h"
#include "core/catalog/kicad_parts.h"
#include "core/catalog/prices.h"

#include <QList>

#include <optional>

class Database;

// Inserts the article (insertArticle) with its assignment (none when empty) and its prices (none
// where a slot is empty) and returns its id.
qint32 insertEditedArticle(Database& db, const TArtikel& article, const KicadAssignment& assignment,
                           const ArticlePrices& prices);
// Writes the changed fields (updateChangedFields) and, unless that finds conflicts or no article,
// the assignment when one is given and the edited price slots; otherwise writes nothing.
ChangedFieldsResult updateEditedArticle(Database& db, qint32 id, const TArtikel& shown,
                                        const TArtikel& wanted,
                                        const QList<FieldDecision>& decisions,
                                        const std::optional<KicadAssignment>& assignment,
                                        const PricesEdit& prices);
