// Stand-ins for the rest of the program around the system information launcher.
#pragma once

#include "platform/os.h"

#include <windows.h>

#include <string>
#include <vector>

namespace quorvane::test {

struct Started {
    std::string path;
    std::string arguments;
    int showCommand;
    bool operator==(const Started&) const = default;
};

class RecordedStarts final : public ProgramStarter {
public:
    long Start(const std::string& path, const std::string& arguments, int showCommand) override
    {
        started.push_back({path, arguments, showCommand});
        return result;
    }
    long result = ERROR_SUCCESS;
    std::vector<Started> started;
};

}  // namespace quorvane::test
