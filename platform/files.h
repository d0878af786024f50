// Files written only where and when the user asks: the Save As dialog, the
// documents folder it opens in, and a backup file written and read back.
#pragma once

#include "core/registry_snapshot.h"

#include <windows.h>

#include <commdlg.h>

#include <string>

namespace quorvane {

struct SaveAsRequest {
    std::string title;
    std::string folder;    // where the dialog opens; "" leaves it to the system
    std::string fileName;  // proposed, so that Enter alone saves there
};

// Asking the user where to save; tests answer in its place.
class SaveAsDialog {
public:
    virtual ~SaveAsDialog() = default;
    // The full path chosen, or "" when there is none. `error` is 0 when the
    // user cancelled, else the dialog's own failure code.
    virtual std::string Ask(HWND owner, const SaveAsRequest& request, long& error) = 0;
};

// The system's standard Save As dialog (comdlg32) for .reg files.
class CommonSaveAsDialog final : public SaveAsDialog {
public:
    std::string Ask(HWND owner, const SaveAsRequest& request, long& error) override;
};

// What GetSaveFileNameA is given: the record size every Windows from 95 on
// knows, the .reg type, an overwrite prompt. `path` holds the proposed name
// and receives the chosen path.
OPENFILENAMEA SaveAsRecord(HWND owner, const SaveAsRequest& request, char* path, DWORD pathSize);

// The user's documents folder ("My Documents"), or "" where none is known.
std::string DocumentsFolder();

// BackupFileName for the local date and time now.
std::string BackupFileNameNow();
// The local time now, as a save's record shows it.
std::string RecordTimeNow();

// Writes the snapshot at `path` as a .reg file and reads it back: "" when the
// file holds exactly the snapshot, else the message for the user. A file that
// was not written whole, or does not read back, is removed.
std::string WriteBackupFile(const std::string& path, const RegistrySnapshot& snapshot);

}  // namespace quorvane
