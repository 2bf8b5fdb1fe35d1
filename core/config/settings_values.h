// The values in effect that the settings dialog's boxes hold: the three supplier names and the
// datasheet folder. Settings keeps them in memory for the run and in config.ini on OK.
#pragma once

#include <QString>

#include <array>

struct SettingsValues {
    std::array<QString, 3> suppliers; // supplier names 1, 2, 3
    QString datasheetFolder;

    bool operator==(const SettingsValues&) const = default;
};
