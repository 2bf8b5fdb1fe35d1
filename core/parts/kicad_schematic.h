// Reads the parts of a KiCad 6, 7 or 8 schematic, its hierarchical sheets included: each placed
// sheet adds its symbols once more under that sheet's references. Used by readPartsList().
#pragma once

#include "core/parts/parts_list.h"
#include "core/parts/sexpr_reader.h"

#include <QString>

struct KicadLimits {
    SexprLimits file;
    int maxSheetInstances = 10'000; // placed sheets over the whole hierarchy
};

// Whether bytes begin (after blanks and a byte-order mark) with "(kicad_sch".
bool looksLikeKicadSchematic(QByteArrayView bytes);

// The parts list of the root schematic at path. Sheet files are found relative to the file that
// places them. Throws AppError naming the file: a broken file, a missing sheet file, a sheet that
// includes itself (directly or through others), or a hierarchy beyond the limits.
PartsList readKicadSchematic(const QString& path, const KicadLimits& limits = KicadLimits());
