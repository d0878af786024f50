// Times Express saves over the in-memory store and over the real registry
// (Wine's, when run under Wine). Usage: registry_benchmark [saves]
#include "core/advanced_save.h"
#include "core/express_save.h"
#include "core/memory_registry_store.h"
#include "core/undo_history.h"
#include "platform/win32_registry_store.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace quorvane;

double MicrosecondsPerSave(RegistryStore& store, WindowsPlatform platform, ConnectionType connection, int saves)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < saves; ++i) CarryOutDecision(store, DecideExpressSave(platform, connection));
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) / saves;
}

// From the preview of the largest plan to the save done, kept for the undo:
// the preview reads the values, the save records them and carries out its
// plan. Saves of Windows 98's values and "Use Windows' Default" take turns,
// so every save changes what the one before it did.
double MicrosecondsPreviewToDone(RegistryStore& store, int saves)
{
    const std::vector<RegistryOperation> plans[] = {ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable),
                                                    RestoreDefaultsPlan()};
    UndoHistory history(store);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < saves; ++i) {
        const auto& plan = plans[i % 2];
        const auto rows = PreviewRows(TakeSnapshot(store, plan), plan);
        if (rows.size() != plan.size()) std::abort();
        CarryOutDecision(store, Planned(plan), &history);
    }
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) / saves;
}

}  // namespace

int main(int argc, char** argv)
{
    const int saves = argc > 1 ? std::atoi(argv[1]) : 200;
    MemoryRegistryStore memory;
    Win32RegistryStore registry;
    const struct {
        const char* name;
        WindowsPlatform platform;
        ConnectionType connection;
    } cases[] = {
        {"Windows 98, High-Speed (20 writes)", WindowsPlatform::Windows98, ConnectionType::Cable},
        {"Windows 98, Restore (21 deletes)", WindowsPlatform::Windows98, ConnectionType::Restore},
        {"Windows XP, High-Speed (11 writes)", WindowsPlatform::WindowsXP, ConnectionType::Cable},
    };
    std::printf("%-36s %14s %14s\n", "Express save", "memory (us)", "registry (us)");
    for (const auto& c : cases) {
        const double inMemory = MicrosecondsPerSave(memory, c.platform, c.connection, saves);
        const double inRegistry = MicrosecondsPerSave(registry, c.platform, c.connection, saves);
        std::printf("%-36s %14.1f %14.1f\n", c.name, inMemory, inRegistry);
    }
    std::printf("%-36s %14.1f %14.1f\n", "Preview to done, 20 or 31 values", MicrosecondsPreviewToDone(memory, saves),
                MicrosecondsPreviewToDone(registry, saves));
    CarryOutDecision(registry, DecideExpressSave(WindowsPlatform::Windows98, ConnectionType::Restore));
    CarryOutDecision(registry, DecideExpressSave(WindowsPlatform::WindowsXP, ConnectionType::Restore));
    return 0;
}
