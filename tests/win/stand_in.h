// Copies of the stand-in program (stand_in_program.cpp) at the names and
// places a test needs, and what they leave behind when started.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {

// The folder of the running test program, with a trailing backslash.
inline std::string OwnFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

inline std::string MarkerOf(const std::string& programPath) { return programPath + ".started"; }

// Deletes a file, waiting a little while a program that was just started from it ends.
inline bool DeleteWhenFree(const std::string& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return true;
        Sleep(50);
    }
    return false;
}

// The command line the stand-in at `programPath` was started with, once its
// marker appears within `patienceMs`; nothing when it does not.
inline std::optional<std::string> WaitForMarker(const std::string& programPath, DWORD patienceMs)
{
    const std::string marker = MarkerOf(programPath);
    const DWORD start = GetTickCount();
    do {
        HANDLE file = CreateFileA(marker.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            char text[1024] = {};
            DWORD read = 0;
            ReadFile(file, text, sizeof text - 1, &read, nullptr);
            CloseHandle(file);
            return std::string(text, read);
        }
        Sleep(50);
    } while (GetTickCount() - start < patienceMs);
    return std::nullopt;
}

// Copies of the stand-in; every copy, its marker and every folder made for
// them go again when this ends.
class StandIns {
public:
    StandIns() = default;
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;
    ~StandIns()
    {
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
            DeleteWhenFree(MarkerOf(*it));
            DeleteWhenFree(*it);
        }
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) RemoveDirectoryA(it->c_str());
    }

    // Places a copy at `path` (a full path), making missing folders on the way.
    bool Place(const std::string& path)
    {
        for (std::size_t slash = path.find('\\', 3); slash != std::string::npos; slash = path.find('\\', slash + 1)) {
            const std::string folder = path.substr(0, slash);
            if (CreateDirectoryA(folder.c_str(), nullptr)) folders_.push_back(folder);
        }
        if (!CopyFileA((OwnFolder() + "stand_in_program.exe").c_str(), path.c_str(), FALSE)) return false;
        files_.push_back(path);
        return true;
    }

    // Forgets what the copies left, so a test can start them again.
    void ClearMarkers()
    {
        for (const auto& file : files_) DeleteWhenFree(MarkerOf(file));
    }

private:
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
};

}  // namespace quorvane::test
