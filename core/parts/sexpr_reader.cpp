/*
 * Parses S-expression text into a tree of SexprNode values and offers lookups over a node's direct
 * children. readSexpr checks the byte size, drops a UTF-8 byte order mark, decodes the bytes and
 * hands the text to a Reader. The Reader walks the text once, tracking position, line and column,
 * and builds nodes recursively. It throws AppError with that line and column at the first fault it
 * meets. Token count and nesting depth are checked each time a node starts. The lookup methods
 * match only child lists by their head and never descend below the direct children.
 */
#include "core/parts/sexpr_reader.h"

#include <QCoreApplication>

#include "core/store/errors.h"

// A list has a head only when its first child is an atom; "((a) b)" has an empty head, so child
// lookups by name never match such a list.
QString SexprNode::head() const {
    return isList && !children.empty() && !children.front().isList ? children.front().text
                                                                   : QString();
}

// Children are scanned in order and atoms are skipped even when their text equals name; when
// several lists share the head, the first one wins.
const SexprNode* SexprNode::child(QStringView name) const {
    for (const SexprNode& node : children) {
        if (node.isList && node.head() == name) {
            return &node;
        }
    }
    return nullptr;
}

std::vector<const SexprNode*> SexprNode::childrenNamed(QStringView name) const {
    std::vector<const SexprNode*> found;
    for (const SexprNode& node : children) {
        if (node.isList && node.head() == name) {
            found.push_back(&node);
        }
    }
    return found;
}

// With the default index 1 this is the first atom after the head. A missing child, an index out of
// range or a list at that index all yield an empty string, which looks the same as an empty quoted
// atom.
QString SexprNode::childText(QStringView name, qsizetype index) const {
    const SexprNode* node = child(name);
    return node != nullptr ? node->atom(index) : QString();
}

// For a list with an atom head, index 0 is the head itself.
QString SexprNode::atom(qsizetype index) const {
    if (index < 0 || index >= qsizetype(children.size()) || children[index].isList) {
        return QString();
    }
    return children[index].text;
}

namespace {

// Keeps only a view of the decoded text and references to the file name and limits, so all three
// must outlive the Reader; readSexpr keeps them alive for the whole read.
class Reader {
public:
    Reader(QStringView text, const QString& fileName, const SexprLimits& limits)
        : text_(text), fileName_(fileName), limits_(limits) {}

    // Exactly one expression, with nothing but blanks around it, is accepted. A stray ")" after it
    // gets its own message before the general trailing-text one.
    SexprNode read() {
        skipBlanks();
        if (atEnd()) {
            fail(QCoreApplication::translate("SexprReader", "Die Datei enthält keinen Ausdruck."));
        }
        SexprNode root = node(0);
        skipBlanks();
        if (!atEnd() && peek() == u')') {
            fail(QCoreApplication::translate("SexprReader", "„)“ ohne passende „(“."));
        }
        if (!atEnd()) {
            fail(QCoreApplication::translate("SexprReader",
                                             "Nach dem Ende des Ausdrucks folgt weiterer Text."));
        }
        return root;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    QChar peek() const { return text_[pos_]; }

    // Every advance goes through here so that line and column stay in step with pos_; a newline
    // moves to column 1 of the next line. Callers check atEnd first, because text_[pos_] is read
    // unchecked.
    void step() {
        if (text_[pos_] == u'\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++pos_;
    }

    [[noreturn]] void fail(const QString& what) const { failAt(line_, column_, what); }
    [[noreturn]] void failAt(int line, int column, const QString& what) const {
        throw AppError(QCoreApplication::translate("SexprReader", "„%1“, Zeile %2, Spalte %3: %4")
                           .arg(fileName_)
                           .arg(line)
                           .arg(column)
                           .arg(what));
    }

    // An atom stops at a NUL without consuming it, so the NUL is found here on the next call,
    // after the token before it has been read.
    void skipBlanks() {
        while (!atEnd() && peek().isSpace()) {
            step();
        }
        if (!atEnd() && peek() == u'\0') {
            fail(QCoreApplication::translate(
                "SexprReader", "Die Datei enthält ein NUL-Zeichen und ist keine Textdatei."));
        }
    }

    // Counted once for each node started, atoms and lists alike, so "(a b)" uses three tokens.
    void countToken() {
        if (++tokens_ > limits_.maxTokens) {
            fail(QCoreApplication::translate("SexprReader", "Die Datei hat mehr als %1 Elemente.")
                     .arg(limits_.maxTokens));
        }
    }

    // Lists recurse, bounded by maxDepth, which keeps the stack small.
    SexprNode node(int depth) {
        // The position is taken before any step, so both the node and any error about it point at
        // its first character.
        SexprNode result;
        result.line = line_;
        result.column = column_;
        countToken();
        const QChar c = peek();
        if (c == u')') {
            fail(QCoreApplication::translate("SexprReader", "„)“ ohne passende „(“."));
        }
        if (c == u'(') {
            // The root is depth 0. With maxDepth 1, "(a)" is read, but the inner "(" of "((a))" is
            // at depth 1 and fails, so at most maxDepth lists can nest.
            if (depth >= limits_.maxDepth) {
                fail(QCoreApplication::translate("SexprReader", "Mehr als %1 Ebenen ineinander.")
                         .arg(limits_.maxDepth));
            }
            result.isList = true;
            step();
            for (;;) {
                skipBlanks();
                if (atEnd()) {
                    // An unclosed list is reported at its own opening parenthesis, not at the end
                    // of the text, where the reader stands.
                    failAt(result.line, result.column,
                           QCoreApplication::translate("SexprReader",
                                                       "Diese „(“ wird nie geschlossen."));
                }
                if (peek() == u')') {
                    step();
                    return result;
                }
                // The only recursion in the reader; it is bounded by the depth check above.
                result.children.push_back(node(depth + 1));
            }
        }
        if (c == u'"') {
            result.quoted = true;
            result.text = quoted(result.line, result.column);
            return result;
        }
        // A bare atom runs until a blank, a parenthesis, a quote or a NUL. Inside a list, abc"x"
        // gives the atom abc and the quoted atom x as two siblings.
        while (!atEnd() && !peek().isSpace() && peek() != u'(' && peek() != u')' &&
               peek() != u'"' && peek() != u'\0') {
            result.text += peek();
            step();
        }
        return result;
    }

    QString quoted(int line, int column) {
        QString value;
        // Steps past the opening quote.
        step();
        for (;;) {
            if (atEnd()) {
                failAt(line, column,
                       QCoreApplication::translate("SexprReader",
                                                   "Dieser Text in Anführungszeichen endet nie."));
            }
            QChar c = peek();
            if (c == u'\0') {
                fail(QCoreApplication::translate(
                    "SexprReader", "Die Datei enthält ein NUL-Zeichen und ist keine Textdatei."));
            }
            step();
            if (c == u'"') {
                return value;
            }
            if (c == u'\\' && !atEnd()) {
                c = peek();
                // An escaped NUL is a NUL all the same.
                if (c == u'\0') {
                    fail(QCoreApplication::translate(
                        "SexprReader",
                        "Die Datei enthält ein NUL-Zeichen und ist keine Textdatei."));
                }
                step();
                if (c == u'n') {
                    c = u'\n';
                } else if (c == u't') {
                    c = u'\t';
                }
            }
            value += c;
        }
    }

    QStringView text_;
    const QString& fileName_;
    const SexprLimits& limits_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    qsizetype tokens_ = 0;
};

} // namespace

SexprNode readSexpr(QByteArrayView bytes, const QString& fileName, const SexprLimits& limits) {
    // The limit is checked on the raw bytes, before decoding, and it counts a byte order mark if
    // there is one.
    if (bytes.size() > limits.maxBytes) {
        throw AppError(
            QCoreApplication::translate(
                "SexprReader", "„%1“ ist mit %2 Bytes zu groß (höchstens %3 Bytes werden gelesen).")
                .arg(fileName)
                .arg(bytes.size())
                .arg(limits.maxBytes));
    }
    // A UTF-8 byte order mark would otherwise become a non-blank first character and be read as
    // part of an atom.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    const QString text = QString::fromUtf8(bytes);
    return Reader(text, fileName, limits).read();
}
