// Process ids for the tests on Windows: a "cmd /c exit" that has ended, and the first other
// process of the system's list (the system's own ones run as long as it does).
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <string>

#include "support/Processes.h"

namespace tarvik::test {

long endedProcessId() {
    std::wstring command = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);  // the id is free once the last handle goes
    return static_cast<long>(process.dwProcessId);
}

long otherRunningProcessId() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    long found = -1;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && found < 0; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID != 0 && entry.th32ProcessID != GetCurrentProcessId())
            found = static_cast<long>(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

}  // namespace tarvik::test
