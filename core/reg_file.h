// Snapshots as REGEDIT4 text: merging the file with the system's registry
// editor puts every value back as it was, and the program reads it back.
#pragma once

#include "core/registry_snapshot.h"

#include <string>
#include <string_view>

namespace quorvane {

// ANSI text with CR LF line ends. A key header each time the key changes, so
// the values keep the snapshot's order. Unreadable values are left out (a
// comment line says so): nothing is known that could be put back.
std::string RegFileText(const RegistrySnapshot& snapshot);

struct RegFileReading {
    RegistrySnapshot snapshot;
    std::string problem;  // empty when the whole text was understood
    bool Read() const { return problem.empty(); }
};

// Reads what RegFileText writes, and the same notation as the registry
// editor writes it (hex continuation lines, comments, blank lines). The first
// line it cannot understand ends the reading with a problem that names it.
RegFileReading ReadRegFile(std::string_view text);

// The registry editor's notation for bytes of a type: "hex(7):61,00,00",
// "hex:0a" for binary data; on one line.
std::string HexNotation(RegistryValueType type, const RegistryBytes& data);

// "Quorvane backup 2026-05-04 15-30-12.reg": sorts by date, and holds no
// character a file name may not.
// A number with zeros before it to at least `digits` digits: "07".
std::string ZeroPadded(int number, std::size_t digits);
std::string BackupFileName(int year, int month, int day, int hour, int minute, int second);

inline constexpr std::string_view kBackupTitle = "Back Up Current Values";
std::string BackupSavedText(std::string_view path);
// errorText: the system's wording of why the file could not be written.
std::string BackupNotWrittenText(std::string_view path, std::string_view errorText);
std::string BackupNotReadBackText(std::string_view path, std::string_view problem);

}  // namespace quorvane
