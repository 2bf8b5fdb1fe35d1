// Reads a text file of unknown encoding as lines: UTF-8 when the bytes say so, Windows-1252
// otherwise. Used by the import dialog, the parts lists and the distributors' order files.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The file's lines without their line breaks (CR LF, LF or a lone CR). A final break adds no
// empty line; an empty file has none. The text is UTF-8 when the file starts with a UTF-8
// byte-order mark (which is dropped) or is valid UTF-8 with at least one multi-byte sequence,
// Windows-1252 otherwise. Throws FileError naming the file when it cannot be read.
QStringList readTextLines(const QString& path);

// The file's bytes as they are. Throws FileError naming the file when it cannot be read.
QByteArray readFileBytes(const QString& path);

// The lines of a file's content, decoded and split as readTextLines does it.
QStringList decodeTextLines(QByteArrayView bytes);
