// Reads S-expression text (the format of KiCad's schematic files) into a tree, within limits that
// keep a hostile or broken file from exhausting memory or the stack. Used by the KiCad schematic
// reader and the S-expression fuzz target.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// One node: an atom (a bare token or a quoted string) or a list of nodes.
struct SexprNode {
    bool isList = false;
    bool quoted = false; // an atom written in double quotes
    QString text;        // an atom's text, escapes resolved
    std::vector<SexprNode> children;
    int line = 0; // where the node starts, from 1
    int column = 0;

    // The head of a list: the text of its first child when that is an atom, else empty.
    QString head() const;
    // The first child list whose head is name, or nullptr.
    const SexprNode* child(QStringView name) const;
    // Every child list whose head is name.
    std::vector<const SexprNode*> childrenNamed(QStringView name) const;
    // The text of the atom at index (after the head) of the first child named name, or empty:
    // for (property "Value" "4k7"), childText(u"property") is "Value".
    QString childText(QStringView name, qsizetype index = 1) const;
    // The atom at index, or empty when there is none or it is a list.
    QString atom(qsizetype index) const;
};

struct SexprLimits {
    qsizetype maxBytes = 64 * 1024 * 1024;
    int maxDepth = 256;
    qsizetype maxTokens = 4'000'000;
};

// The one top-level expression of text. Throws AppError with a German message that names the file
// (fileName as given) and the line and column where the text went wrong: an unbalanced
// parenthesis, an unfinished string, a NUL byte, text after the expression, or a limit exceeded.
SexprNode readSexpr(QByteArrayView bytes, const QString& fileName,
                    const SexprLimits& limits = SexprLimits());
