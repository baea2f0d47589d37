// The calls to the system that the platform's code makes, in one table: each platform file
// reaches the system only through a `sistem`, and every call it makes is one of these, so that a
// test can put its own in place of any call and make it fail, fall short or be interrupted at the
// step it chooses, on every build.
// The program itself takes the real one, pravi_sistem(), whose calls are the system's own. The C
// library's own work is not in it: memory from malloc, which a test narrows through a `memorija`
// instead, and the locale's name.
#pragma once

#include <cstddef>

#ifdef _WIN32
// Windows' own types, as <windows.h> spells them, without bringing its macros into every unit.
class sistem {
  public:
    using DWORD = unsigned long;
    using BOOL = int;
    using UINT = unsigned;
    using HANDLE = void*;

    // CreateFileW with no security attributes and no template, as the program opens its file.
    virtual HANDLE CreateFileW(const wchar_t* ime, DWORD pristup, DWORD deljenje, DWORD nacin,
                               DWORD atributi);
    virtual HANDLE GetStdHandle(DWORD koji);
    virtual BOOL ReadFile(HANDLE h, void* kuda, DWORD koliko, DWORD* procitano);
    virtual BOOL WriteFile(HANDLE h, const void* sta, DWORD koliko, DWORD* napisano);
    virtual BOOL CloseHandle(HANDLE h);
    virtual BOOL GetConsoleMode(HANDLE h, DWORD* rezim);
    virtual BOOL ReadConsoleW(HANDLE h, wchar_t* kuda, DWORD koliko, DWORD* procitano);
    virtual BOOL WriteConsoleW(HANDLE h, const wchar_t* sta, DWORD koliko, DWORD* napisano);
    virtual DWORD GetLastError();
    virtual int MultiByteToWideChar(UINT strana, DWORD opcije, const char* sta, int koliko,
                                    wchar_t* kuda, int najvise);
    virtual int WideCharToMultiByte(UINT strana, DWORD opcije, const wchar_t* sta, int koliko,
                                    char* kuda, int najvise, const char* zamena, BOOL* zamenjeno);
    virtual void* VirtualAlloc(void* adresa, std::size_t koliko, DWORD vrsta, DWORD zastita);
    virtual BOOL VirtualFree(void* adresa, std::size_t koliko, DWORD vrsta);

  protected:
    ~sistem() = default;
};
#else
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>

class sistem {
  public:
    virtual int open(const char* putanja, int zastavice);
    virtual int fstat(int d, struct stat* o);
    virtual ssize_t read(int d, void* kuda, std::size_t koliko);
    virtual ssize_t write(int d, const void* sta, std::size_t koliko);
    virtual int close(int d);
    // fcntl with a command that takes no argument (F_GETFD).
    virtual int fcntl(int d, int komanda);
    virtual int madvise(void* adresa, std::size_t duzina, int savet);
    virtual int isatty(int d);
    virtual int poll(pollfd* opisnici, nfds_t broj, int cekanje);
    virtual long sysconf(int ime);

  protected:
    ~sistem() = default;
};
#endif

// The system's own calls, for the run.
sistem& pravi_sistem();
