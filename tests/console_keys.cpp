// Types keys into the console it runs in, then runs a program in that console and ends with the
// program's exit status: a test of what a user types at a Windows console.
//   console_keys [--then-read] KEYS PROGRAM [ARG...]
//   console_keys --no-input PROGRAM [ARG...]
// KEYS is typed character by character, a line feed as Enter. A PROGRAM path that starts with /
// is taken on wine's Z: drive, which maps the Linux file tree. With --then-read, once the program
// has ended, the next line the console gives is read and shown as "then: [LINE]": what the
// program left of the typed keys for the next one. With --no-input no keys are given and the
// program starts with no standard input at all, as one started without a console or a file for it
// (its output is this one's).
#include <windows.h>

#include <iterator>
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
    const std::wstring opcija = argc > 1 ? argv[1] : L"";
    const bool zatim_citaj = opcija == L"--then-read", bez_ulaza = opcija == L"--no-input";
    if (zatim_citaj) {
        --argc;
        ++argv;
    }
    // Without input there are no keys: the option stands in their place.
    if (argc < 3) return 2;
    HANDLE ulaz = bez_ulaza ? nullptr
                            : CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
    if (ulaz == INVALID_HANDLE_VALUE) return 3;
    std::vector<INPUT_RECORD> tasteri;
    for (const wchar_t* p = bez_ulaza ? L"" : argv[1]; *p; ++p) {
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
    if (bez_ulaza) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), komanda.data(), nullptr, nullptr, bez_ulaza, 0, nullptr,
                        nullptr, &si, &pi))
        return 5;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(pi.hProcess, &status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (zatim_citaj) {
        std::wstring linija;
        wchar_t jedinice[64];
        DWORD n = 0;
        while (ReadConsoleW(ulaz, jedinice, static_cast<DWORD>(std::size(jedinice)), &n, nullptr) &&
               n > 0) {
            linija.append(jedinice, n);
            if (linija.back() == L'\n') break;
        }
        while (!linija.empty() && (linija.back() == L'\n' || linija.back() == L'\r'))
            linija.pop_back();
        const std::wstring pokazi = L"then: [" + linija + L"]\r\n";
        DWORD napisano = 0;
        WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), pokazi.data(),
                      static_cast<DWORD>(pokazi.size()), &napisano, nullptr);
    }
    return static_cast<int>(status);
}
