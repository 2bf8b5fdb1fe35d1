/*
 * Walks a KiCad schematic hierarchy depth-first from the root file and turns each placed symbol
 * into a parts line. read() resolves the root, then walk() gets each sheet file through file(),
 * which parses it and caches it by canonical path. walk() passes the sheet's symbols to
 * addSymbol() and recurses into each placed sheet, with that sheet's uuid appended to the sheet
 * path. addSymbol() takes the placement's reference, value and footprint from instanceOf(), which
 * needs rootFile_ set first. It skips repeated references, power symbols and excluded parts, and
 * hands the rest to the PartsMerger that read() installs for the walk.
 */
#include "core/parts/kicad_schematic.h"

#include "core/store/errors.h"
#include "core/text/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <map>
#include <memory>
#include <set>

namespace {

// A schematic file, read once however often it is placed.
struct SheetFile {
    // Held through a unique_ptr in files_, so the node pointers kept in kicad6Instances stay valid
    // while more files are cached.
    SexprNode root;
    // Only the root file's uuid is used: it begins every instance path that instanceOf() builds.
    QString uuid;
    QSet<QString> powerLibSymbols;                    // lib_symbols entries with the (power) flag
    // Only the root file's table is consulted, through rootFile_.
    QHash<QString, const SexprNode*> kicad6Instances; // root file: path → (path …) node
};

// The first property whose name atom equals name; an empty string when there is none, so a symbol
// without Value gets an empty value.
QString propertyValue(const SexprNode& node, QStringView name) {
    for (const SexprNode* property : node.childrenNamed(u"property")) {
        if (property->atom(1) == name) {
            return property->atom(2);
        }
    }
    return QString();
}

// The file a placed sheet names. KiCad writes the sheet's name and file as its first two
// properties, with (id 0) and (id 1) up to version 7, and names them in the user's language
// ("Nom feuille", "Fichier de feuille"); the English names come first for files written by hand.
QString sheetFileName(const SexprNode& sheet) {
    const std::vector<const SexprNode*> properties = sheet.childrenNamed(u"property");
    for (const SexprNode* property : properties) {
        if (property->atom(1) == u"Sheetfile" || property->atom(1) == u"Sheet file") {
            return property->atom(2);
        }
    }
    // The file property is found by its id, whatever language its name is written in.
    for (const SexprNode* property : properties) {
        if (property->childText(u"id") == u"1") {
            return property->atom(2);
        }
    }
    // Without ids the position decides; fewer than two properties gives an empty name, which
    // walk() refuses.
    return properties.size() >= 2 ? properties[1]->atom(2) : QString();
}

bool flagIs(const SexprNode& node, QStringView name, QStringView value) {
    return node.childText(name) == value;
}

class SchematicReader {
public:
    // limits_ is a reference, so the KicadLimits must outlive the reader; readKicadSchematic()
    // keeps it alive for the whole call.
    SchematicReader(const QString& rootPath, const KicadLimits& limits)
        : rootPath_(rootPath), limits_(limits) {}

    PartsList read() {
        PartsList list;
        list.path = rootPath_;
        list.form = PartsListForm::KicadSchematic;
        // An empty includedBy makes a missing root file report as not existing rather than as a
        // missing sheet.
        const QString canonical = canonicalPath(rootPath_, rootPath_, QString());
        // Set before walk(), because instanceOf() builds every path from the root file's uuid.
        rootFile_ = &file(canonical, rootPath_);
        PartsMerger merger(list.lines);
        // The merger lives in this frame only, so merger_ is cleared before returning; addSymbol()
        // may run only inside this walk.
        merger_ = &merger;
        // The stack starts with the root, so a sheet that places the root file is caught as
        // including itself.
        walk(canonical, QStringList(), QStringList{canonical}, list);
        merger_ = nullptr;
        return list;
    }

private:
    static QString canonicalPath(const QString& path, const QString& shownName,
                                 const QString& includedBy) {
        // canonicalFilePath() is empty for a file that does not exist, so an empty result means
        // the file is missing.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty()) {
            if (includedBy.isEmpty()) {
                throw FileError(QCoreApplication::translate("KicadSchematic", "„%1“ gibt es nicht.")
                                    .arg(shownName));
            }
            throw FileError(
                QCoreApplication::translate("KicadSchematic",
                                            "Die Blattdatei „%1“, eingebunden in „%2“, fehlt.")
                    .arg(shownName, includedBy));
        }
        return canonical;
    }

    const SheetFile& file(const QString& canonical, const QString& shownName) {
        // A sheet file placed several times is parsed once; each later placement reuses the cached
        // tree.
        auto found = files_.find(canonical);
        if (found != files_.end()) {
            return *found->second;
        }
        auto sheet = std::make_unique<SheetFile>();
        // limits_.file bounds each file's parse separately.
        sheet->root = readSexpr(readFileBytes(canonical), shownName, limits_.file);
        if (sheet->root.head() != u"kicad_sch") {
            throw AppError(QCoreApplication::translate(
                               "KicadSchematic", "„%1“ ist kein KiCad-Schaltplan (kicad_sch).")
                               .arg(shownName));
        }
        sheet->uuid = sheet->root.childText(u"uuid");
        if (const SexprNode* libSymbols = sheet->root.child(u"lib_symbols")) {
            for (const SexprNode* symbol : libSymbols->childrenNamed(u"symbol")) {
                // Library symbols that carry a (power) child; addSymbol() counts placements of
                // their lib ids as power symbols even without the "power:" prefix.
                if (symbol->child(u"power") != nullptr) {
                    sheet->powerLibSymbols.insert(symbol->atom(1));
                }
            }
        }
        // In this layout every placement's reference sits in the root file's symbol_instances,
        // keyed by its path.
        if (const SexprNode* instances = sheet->root.child(u"symbol_instances")) {
            for (const SexprNode* path : instances->childrenNamed(u"path")) {
                sheet->kicad6Instances.insert(path->atom(1), path);
            }
        }
        // The returned reference stays valid, since the SheetFile is owned on the heap and map
        // nodes do not move.
        return *files_.emplace(canonical, std::move(sheet)).first->second;
    }

    // sheetPath: the uuids of the placed sheets from the root down to this one.
    void walk(const QString& canonical, const QStringList& sheetPath, const QStringList& stack,
              PartsList& list) {
        // For the root the file is already cached by read(); placed sheets are named by their
        // canonical path in messages.
        const SheetFile& sheet = file(canonical, stack.size() == 1 ? rootPath_ : canonical);
        for (const SexprNode* symbol : sheet.root.childrenNamed(u"symbol")) {
            addSymbol(sheet, *symbol, sheetPath, list);
        }
        for (const SexprNode* placed : sheet.root.childrenNamed(u"sheet")) {
            // Counts placements, not distinct files. A root that places sheet A 3 times, where A
            // places 4 sheets, counts 3 + 3×4 = 15.
            if (++sheetInstances_ > limits_.maxSheetInstances) {
                throw AppError(QCoreApplication::translate("KicadSchematic",
                                                           "„%1“ setzt mehr als %2 Blätter ein.")
                                   .arg(rootPath_)
                                   .arg(limits_.maxSheetInstances));
            }
            const QString name = sheetFileName(*placed);
            if (name.trimmed().isEmpty()) {
                throw AppError(
                    QCoreApplication::translate("KicadSchematic",
                                                "„%1“, Zeile %2: das Blatt nennt keine Blattdatei.")
                        .arg(canonical)
                        .arg(placed->line));
            }
            // The name is resolved relative to the directory of the file that places it, with
            // native separators turned into '/'.
            const QString childPath =
                QFileInfo(canonical).dir().filePath(QDir::fromNativeSeparators(name));
            const QString child = canonicalPath(childPath, name, canonical);
            // stack holds the canonical paths from the root down to here, so a repeat would
            // recurse without end. The same file under two different parents is not on the stack
            // and is walked once more.
            if (stack.contains(child)) {
                throw AppError(
                    QCoreApplication::translate("KicadSchematic",
                                                "Das Blatt „%1“ enthält sich selbst (über „%2“).")
                        .arg(child, canonical));
            }
            // Each placement's uuid extends the sheet path, so the symbols of a sheet placed twice
            // look up two different instances.
            walk(child, sheetPath + QStringList{placed->childText(u"uuid")},
                 stack + QStringList{child}, list);
        }
    }

    // The (path …) node that holds this placement's reference, or nullptr.
    const SexprNode* instanceOf(const SexprNode& symbol, const QStringList& sheetPath) const {
        // For the sheet path {a, b}, sheets is "/a/b" and full is '/' + root uuid + "/a/b".
        const QString sheets = sheetPath.isEmpty() ? QString() : u'/' + sheetPath.join(u'/');
        const QString full = u'/' + rootFile_->uuid + sheets;
        if (const SexprNode* instances = symbol.child(u"instances")) {
            const SexprNode* onlyOne = nullptr;
            int count = 0;
            // Newer files keep one (path …) per placement under the symbol's instances, grouped by
            // project.
            for (const SexprNode* project : instances->childrenNamed(u"project")) {
                for (const SexprNode* path : project->childrenNamed(u"path")) {
                    if (path->atom(1) == full) {
                        return path;
                    }
                    onlyOne = path;
                    ++count;
                }
            }
            // On the root sheet, a symbol with exactly one path takes it even when its text
            // differs from full.
            if (count == 1 && sheetPath.isEmpty()) {
                return onlyOne;
            }
        }
        // The fallback looks up the root table by the sheet uuids and the symbol's uuid, without
        // the root uuid ("/a/b/<symbol uuid>"); value() gives nullptr when the key is absent.
        const QString key = sheets + u'/' + symbol.childText(u"uuid");
        return rootFile_->kicad6Instances.value(key, nullptr);
    }

    void addSymbol(const SheetFile& sheet, const SexprNode& symbol, const QStringList& sheetPath,
                   PartsList& list) {
        const QString libId = symbol.childText(u"lib_id");
        PartsLine part;
        // The symbol's own properties are the defaults. An instance replaces the reference always,
        // and the value and footprint only where it has them.
        QString reference = propertyValue(symbol, u"Reference");
        part.value = propertyValue(symbol, u"Value");
        part.footprint = propertyValue(symbol, u"Footprint");
        if (const SexprNode* instance = instanceOf(symbol, sheetPath)) {
            reference = instance->childText(u"reference");
            if (instance->child(u"value") != nullptr) {
                part.value = instance->childText(u"value");
            }
            if (instance->child(u"footprint") != nullptr) {
                part.footprint = instance->childText(u"footprint");
            }
        }
        // The other units of a multi-unit part share its reference and count once.
        if (!reference.endsWith(u'?') && !seenReferences_.insert(reference).second) {
            return;
        }
        // Power is tested before exclusion, so a power symbol with in_bom no counts only as a
        // power symbol.
        if (libId.startsWith(u"power:") || reference.startsWith(u'#') ||
            sheet.powerLibSymbols.contains(libId)) {
            ++list.powerSymbols;
            return;
        }
        if (flagIs(symbol, u"in_bom", u"no") || flagIs(symbol, u"dnp", u"yes")) {
            ++list.excludedParts;
            return;
        }
        // Every other property becomes a field; for a name given twice, QMap::insert keeps the
        // later value.
        for (const SexprNode* property : symbol.childrenNamed(u"property")) {
            const QString name = property->atom(1);
            if (name != u"Reference" && name != u"Value" && name != u"Footprint") {
                part.fields.insert(name, property->atom(2));
            }
        }
        part.references = QStringList{reference};
        part.symbol = libId;
        // One per placement; PartsMerger sums the quantities of the parts it joins.
        part.quantity = 1;
        merger_->add(std::move(part));
    }

    QString rootPath_;
    const KicadLimits& limits_;
    std::map<QString, std::unique_ptr<SheetFile>> files_;
    const SheetFile* rootFile_ = nullptr;
    PartsMerger* merger_ = nullptr; // while read() runs
    std::set<QString> seenReferences_;
    int sheetInstances_ = 0;
};

} // namespace

bool looksLikeKicadSchematic(QByteArrayView bytes) {
    // A leading byte-order mark is cut off, then ASCII blanks are skipped.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    qsizetype start = 0;
    while (start < bytes.size() && QChar::isSpace(uchar(bytes[start]))) {
        ++start;
    }
    return bytes.sliced(start).startsWith("(kicad_sch");
}

PartsList readKicadSchematic(const QString& path, const KicadLimits& limits) {
    // A new reader for each call, so its caches, seen references and sheet count start empty.
    return SchematicReader(path, limits).read();
}
