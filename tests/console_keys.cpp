// Types keys into the console it runs in, then runs a program in that console and ends with the
// program's exit status: a test of what a user types at a Windows console.
//   console_keys KEYS PROGRAM [ARG...]
// KEYS is typed character by character, a line feed as Enter. A PROGRAM path that starts with /
// is taken on wine's Z: drive, which maps the Linux file tree.
#include <windows.h>

#include <string>
#include <vector>

namespace {

// The command line that gives `a` to a program as one argument.
std::wstring navodnici(const std::wstring& a) {
    std::wstring s = L"\"";
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::size_t kose = 0;
        while (i < a.size() && a[i] == L'\\')
            ++kose, ++i;
        if (i == a.size()) {
            s.append(2 * kose, L'\\');
            break;
        }
        s.append(a[i] == L'"' ? 2 * kose + 1 : kose, L'\\');
        s += a[i];
    }
    return s + L"\"";
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc < 3) return 2;
    HANDLE ulaz =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (ulaz == INVALID_HANDLE_VALUE) return 3;
    std::vector<INPUT_RECORD> tasteri;
    for (const wchar_t* p = argv[1]; *p; ++p) {
        INPUT_RECORD r{};
        r.EventType = KEY_EVENT;
        r.Event.KeyEvent.bKeyDown = TRUE;
        r.Event.KeyEvent.wRepeatCount = 1;
        const bool enter = *p == L'\n';
        r.Event.KeyEvent.wVirtualKeyCode = enter ? VK_RETURN : 0;
        r.Event.KeyEvent.uChar.UnicodeChar = enter ? L'\r' : *p;
        tasteri.push_back(r);
    }
    DWORD upisano = 0;
    if (!tasteri.empty() &&
        !WriteConsoleInputW(ulaz, tasteri.data(), static_cast<DWORD>(tasteri.size()), &upisano))
        return 4;

    std::wstring program = argv[2];
    if (!program.empty() && program[0] == L'/') {
        for (wchar_t& c : program)
            if (c == L'/') c = L'\\';
        program = L"Z:" + program;
    }
    std::wstring komanda = navodnici(program);
    for (int i = 3; i < argc; ++i)
        komanda += L" " + navodnici(argv[i]);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), komanda.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi))
        return 5;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(pi.hProcess, &status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(status);
}
