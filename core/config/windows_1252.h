// The Windows-1252 code page, the byte encoding of config.ini. Used by the INI file access
// (settings/ini_file.h) and by anything else that reads or writes Windows-1252 text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace windows1252 {

// Every byte decodes to one character. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) decode to the control characters of the same number, as Windows does, so
// decode() followed by encode() gives back any byte sequence unchanged.
QString decode(QByteArrayView bytes);

// One byte per character; a character the code page lacks (including one written as a surrogate
// pair, and an unpaired surrogate) becomes a single '?'.
QByteArray encode(QStringView text);

// The characters of text that encode() would write as '?', each once, in the order of their
// first appearance. A surrogate pair is one character, and so is an unpaired surrogate.
QStringList unencodable(QStringView text);

} // namespace windows1252
