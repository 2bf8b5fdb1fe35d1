#pragma once
// Whether a text is shown to the user or written into a file or the database: shown, it is in the
// language the program runs in; written, it keeps its fixed German form, as other programs and
// other copies of the program read it.

enum class TextUse { Display, File };
