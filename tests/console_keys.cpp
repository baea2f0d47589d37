// Runs a program as a Windows user would meet it and ends with the program's exit status: with
// keys typed into the console it runs in, with standard input a Windows pipe, or with none.
//   console_keys [--then-read] KEYS PROGRAM [ARG...]
//   console_keys --output-to FILE KEYS PROGRAM [ARG...]
//   console_keys --pipe-from FILE PROGRAM [ARG...]
//   console_keys --no-input PROGRAM [ARG...]
// KEYS is typed character by character, a line feed as Enter. With --then-read, once the program
// has ended, the next line the console gives is read and shown as "then: [LINE]": what the
// program left of the typed keys for the next one. With --output-to the program's standard output
// is FILE, made anew, while its input is the console the keys are typed at. With --pipe-from the
// bytes of FILE reach the program through an anonymous pipe, as cmd's | gives them (its end is a
// broken pipe). With
// --no-input the program starts with no standard input handle at all. A PROGRAM path that starts
// with / is taken on wine's Z: drive, which maps the Linux file tree.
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
    const bool zatim_citaj = opcija == L"--then-read", iz_cevi = opcija == L"--pipe-from",
               bez_ulaza = opcija == L"--no-input", u_datoteku = opcija == L"--output-to";
    int a = zatim_citaj || iz_cevi || bez_ulaza ? 2 : 1;  // the first argument after the option
    const wchar_t* izlaz = nullptr;
    if (u_datoteku) {
        if (argc < 3) return 2;
        izlaz = argv[2];
        a = 3;
    }
    const wchar_t* tasteri_ili_datoteka = bez_ulaza ? L"" : a < argc ? argv[a++] : nullptr;
    if (!tasteri_ili_datoteka || a >= argc) return 2;

    STARTUPINFOW si{};
    si.cb = sizeof si;
    HANDLE konzola = nullptr;  // the console's input, for keys typed and the line read after
    SECURITY_ATTRIBUTES nasledljivo{sizeof nasledljivo, nullptr, TRUE};
    if (bez_ulaza || iz_cevi || u_datoteku) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    if (iz_cevi) {
        HANDLE f = CreateFileW(tasteri_ili_datoteka, GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) return 3;
        std::string bajtovi;
        char deo[4096];
        for (DWORD n; ReadFile(f, deo, sizeof deo, &n, nullptr) && n > 0;)
            bajtovi.append(deo, n);
        CloseHandle(f);
        // The pipe holds all of it at once, so that the writing never waits for the program.
        HANDLE citanje, pisanje;
        if (!CreatePipe(&citanje, &pisanje, &nasledljivo,
                        static_cast<DWORD>(bajtovi.size() + 4096)))
            return 3;
        SetHandleInformation(pisanje, HANDLE_FLAG_INHERIT, 0);
        DWORD upisano = 0;
        if (!bajtovi.empty() && !WriteFile(pisanje, bajtovi.data(),
                                           static_cast<DWORD>(bajtovi.size()), &upisano, nullptr))
            return 4;
        CloseHandle(pisanje);
        si.hStdInput = citanje;
    } else if (!bez_ulaza) {
        konzola =
            CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &nasledljivo, OPEN_EXISTING, 0, nullptr);
        if (konzola == INVALID_HANDLE_VALUE) return 3;
        if (u_datoteku) {
            si.hStdInput = konzola;
            si.hStdOutput = CreateFileW(izlaz, GENERIC_WRITE, FILE_SHARE_READ, &nasledljivo,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (si.hStdOutput == INVALID_HANDLE_VALUE) return 3;
        }
        std::vector<INPUT_RECORD> tasteri;
        for (const wchar_t* p = tasteri_ili_datoteka; *p; ++p) {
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
        if (!tasteri.empty() && !WriteConsoleInputW(konzola, tasteri.data(),
                                                    static_cast<DWORD>(tasteri.size()), &upisano))
            return 4;
    }

    std::wstring program = argv[a];
    if (!program.empty() && program[0] == L'/') {
        for (wchar_t& c : program)
            if (c == L'/') c = L'\\';
        program = L"Z:" + program;
    }
    std::wstring komanda = navodnici(program);
    for (int i = a + 1; i < argc; ++i)
        komanda += L" " + navodnici(argv[i]);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), komanda.data(), nullptr, nullptr,
                        si.dwFlags == STARTF_USESTDHANDLES, 0, nullptr, nullptr, &si, &pi))
        return 5;
    if (iz_cevi) CloseHandle(si.hStdInput);
    if (u_datoteku) CloseHandle(si.hStdOutput);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(pi.hProcess, &status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (zatim_citaj) {
        std::wstring linija;
        wchar_t jedinice[64];
        DWORD n = 0;
        while (
            ReadConsoleW(konzola, jedinice, static_cast<DWORD>(std::size(jedinice)), &n, nullptr) &&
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
