// Access to the program's config.ini with the behaviour of the Windows initialisation-file
// functions (GetPrivateProfileString and friends). Used wherever the program reads or keeps a
// setting.
#pragma once

#include <QList>
#include <QString>

// One value to write: "key=value" in the section.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};

// Every call opens and closes the file; nothing is cached, so changes made by others between two
// calls are seen. The file is Windows-1252 text of "[section]" lines and "key=value" lines;
// section and key names match without regard to letter case, and the first matching section and
// the first matching key in it win.
//
// Reading never fails: a missing or unreadable file, section or key gives the fallback.
// Writing changes only the lines of the keys written (or adds lines) and keeps every other byte
// of the file; each write, of one key or of several, replaces the file once, atomically, and
// throws FileError when it cannot.
//
// Section and key names are the program's own constants: they must not contain line breaks, a
// key no '=' and a section no ']'.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The value with blanks around it removed and, if it is enclosed in a matching pair of single
    // or double quotes, without that pair. A key that is present with an empty value gives "".
    QString readString(const QString& section, const QString& key,
                       const QString& fallback = QString()) const;
    // The value read as parseInt32 reads it; anything that is not such a number gives fallback.
    qint32 readInteger(const QString& section, const QString& key, qint32 fallback) const;
    // True for any integer other than 0; anything that is not a number gives fallback.
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    // Writes "key=value". An existing key keeps its spelling from the file. A value with blanks
    // at either end, or one that is itself enclosed in matching quotes, is written inside double
    // quotes so that readString gives it back unchanged; line breaks in the value become blanks.
    void writeString(const QString& section, const QString& key, const QString& value) const;
    // Decimal.
    void writeInteger(const QString& section, const QString& key, qint32 value) const;
    // "1" or "0".
    void writeBool(const QString& section, const QString& key, bool value) const;
    // Writes the entries in their order, as writeString would one after the other, but reads and
    // replaces the file only once: either all of them are kept or, when it throws, none.
    void write(const QList<IniEntry>& entries) const;

private:
    QString path_;
};
