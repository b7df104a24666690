#include "platform/ncurses/ncurses_terminal.h"

// ncurses' wide-character calls (setcchar, mvadd_wchnstr, unget_wch) come with key_decoding.h.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/code_page_437.h"
#include "platform/ncurses/key_decoding.h"

namespace tallybook {

struct Terminal {
    bool open = false;
    SCREEN* screen = nullptr;
    std::array<cchar_t, 256> glyphs {};  // what each byte of a cell draws as
    std::chrono::steady_clock::time_point lastMirror {};
    bool redrawAll = true;  // after opening and after a resize: repaint every cell
    bool blocking = true;   // the input mode ncurses is in
    int cursorMode = -1;    // last curs_set value; -1 unknown
    bool singleByteInput = false;  // the locale has one byte per character (C, Latin-1, ...)
};

namespace {

using std::chrono::milliseconds;

// During a long listing the terminal is brought up to date at most this often.
constexpr milliseconds kMirrorInterval {40};
// How long a lone Esc waits for the rest of an escape sequence.
constexpr int kEscapeDelayMs = 25;
// How long the first byte of a multibyte character waits for the next one. A terminal writes a
// character's bytes together, so they are all there at once; a byte that is not followed is a
// character cut off.
constexpr int kContinuationDelayMs = 25;

Terminal theTerminal;

// ---- Giving the terminal back from a signal handler ---------------------------------------
//
// endwin() is not safe inside a signal handler (it goes through stdio and ncurses' own state),
// so the bytes that put the terminal back (cursor to the bottom line, normal attributes, cursor
// shown, keypad and alternate screen off) are worked out beforehand, and the handler only calls
// write(), tcsetattr() and _exit(), all async-signal-safe. The bytes depend on the window height,
// so they are rebuilt after a resize into the spare of two buffers, which then becomes current:
// a handler never sees a half-built sequence.

struct SignalRestore {
    std::array<std::array<char, 512>, 2> bytes {};
    std::array<std::size_t, 2> length {};
    volatile sig_atomic_t current = 0;
    volatile sig_atomic_t armed = 0;
    termios shellModes {};
    bool haveShellModes = false;
};

SignalRestore restore;

// INT, TERM, HUP, ALRM, USR1 and USR2 end the program with status 128 + signal. A crash, a QUIT
// sent from outside (the terminal's own Ctrl-\ is a key in raw mode) or a spent CPU limit gives
// the terminal back and then dies by its signal as it would have (core dump included).
constexpr std::array<int, 6> kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGALRM, SIGUSR1, SIGUSR2};
constexpr std::array<int, 8> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL,
                                              SIGABRT, SIGQUIT, SIGXCPU, SIGSYS};
std::array<struct sigaction, kEndSignals.size() + kCrashSignals.size()> previousActions {};

void WriteRestoreBytes() {
    if (!restore.armed) return;
    restore.armed = 0;
    int which = restore.current;
    const char* p = restore.bytes[which].data();
    std::size_t n = restore.length[which];
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    if (restore.haveShellModes) ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &restore.shellModes);
}

void OnEndSignal(int sig) {
    WriteRestoreBytes();
    ::_exit(128 + sig);
}

void OnCrashSignal(int sig) {
    WriteRestoreBytes();
    // The handler was installed with SA_RESETHAND, so the signal's own action is back in place;
    // it is delivered as soon as this handler returns.
    ::raise(sig);
}

void AppendCapability(std::string& out, const char* cap) {
    if (cap != nullptr && cap != reinterpret_cast<const char*>(-1)) out += cap;
}

void PrepareSignalRestore(int lines) {
    std::string seq;
    const char* cup = tigetstr(const_cast<char*>("cup"));
    if (cup != nullptr && cup != reinterpret_cast<const char*>(-1)) {
        AppendCapability(seq, tiparm(cup, std::max(lines - 1, 0), 0));
    }
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        AppendCapability(seq, tigetstr(const_cast<char*>(name)));
    }
    int spare = 1 - restore.current;
    std::size_t n = std::min(seq.size(), restore.bytes[spare].size());
    std::memcpy(restore.bytes[spare].data(), seq.data(), n);
    restore.length[spare] = n;
    restore.current = spare;
}

void InstallSignalHandlers() {
    std::size_t slot = 0;
    for (int sig : kEndSignals) {
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigfillset(&action.sa_mask);
        ::sigaction(sig, &action, &previousActions[slot++]);
    }
    for (int sig : kCrashSignals) {
        struct sigaction action {};
        action.sa_handler = OnCrashSignal;
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(sig, &action, &previousActions[slot++]);
    }
}

void RemoveSignalHandlers() {
    std::size_t slot = 0;
    for (int sig : kEndSignals) ::sigaction(sig, &previousActions[slot++], nullptr);
    for (int sig : kCrashSignals) ::sigaction(sig, &previousActions[slot++], nullptr);
}

// ---- Drawing -------------------------------------------------------------------------------

// A character the locale cannot show in one cell (any non-ASCII one in the C locale, say)
// draws as "?" so the columns stay in place.
bool ShowableInOneCell(wchar_t c) {
    if (c < 0x80) return true;
    char buffer[MB_LEN_MAX];
    std::mbstate_t state {};
    if (std::wcrtomb(buffer, c, &state) == static_cast<std::size_t>(-1)) return false;
    return ::wcwidth(c) == 1;
}

void BuildGlyphs(Terminal& t) {
    for (int b = 0; b < 256; ++b) {
        wchar_t c = static_cast<wchar_t>(Cp437ToUnicode(static_cast<unsigned char>(b)));
        if (!ShowableInOneCell(c)) c = L'?';
        wchar_t text[2] = {c, L'\0'};
        setcchar(&t.glyphs[b], text, A_NORMAL, 0, nullptr);
    }
}

bool TooSmall() { return LINES < kScreenRows || COLS < kScreenColumns; }

void SetCursorMode(Terminal& t, int mode) {
    if (t.cursorMode == mode) return;
    curs_set(mode);
    t.cursorMode = mode;
}

void DrawSizeNotice(Terminal& t) {
    erase();
    mvaddnstr(0, 0, "Please make this window at least 80 x 25", COLS);
    if (LINES > 1) {
        std::string size = "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) +
                           " now; Ctrl-C ends the program)";
        mvaddnstr(1, 0, size.c_str(), COLS);
    }
    SetCursorMode(t, 0);
    refresh();
}

void DrawModel(Terminal& t, const Screen& s) {
    if (!s.cursorVisible) SetCursorMode(t, 0);
    std::array<cchar_t, kScreenColumns> line;
    for (int r = 0; r < kScreenRows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c) {
            line[c] = t.glyphs[static_cast<unsigned char>(RowCells(s, r + 1)[c])];
        }
        mvadd_wchnstr(r, 0, line.data(), kScreenColumns);
    }
    // Column 81 (after a full row of 80) has no cell of its own: the cursor shows on column 80.
    move(s.row - 1, std::min(s.column, kScreenColumns) - 1);
    refresh();
    if (s.cursorVisible) SetCursorMode(t, 1);
}

// ---- Keys ----------------------------------------------------------------------------------

// The bytes after the first byte of a multibyte character, for AssembleCharacter.
struct ContinuationBytes {
    const Terminal& t;
    bool NextByte(int& byte) {
        timeout(kContinuationDelayMs);
        const int c = getch();
        timeout(t.blocking ? -1 : 0);  // back to the mode SetBlocking chose
        if (c == ERR) return false;
        if (c >= KEY_MIN) {
            ungetch(c);
            return false;
        }
        byte = c;
        return true;
    }
    void PutBack(int byte) { ungetch(byte); }
};

// One character or function key, reported as get_wch would report it. The bytes are read one by
// one and put together here rather than by get_wch, which, given a byte that starts no character
// of the locale, waits for more and swallows the keys typed after it, Ctrl-C included. A sequence
// that is no character gives the character 0, which is no key.
int ReadInput(const Terminal& t, wint_t& ch) {
    int c = getch();
    if (c == ERR) return ERR;
    if (c >= KEY_MIN) {
        ch = static_cast<wint_t>(c);
        return KEY_CODE_YES;
    }
    if (t.singleByteInput) {
        // One byte per character: the locale converts it (a byte it has no character for is no key).
        wint_t w = std::btowc(c);
        ch = w == WEOF ? 0 : w;
        return OK;
    }
    if (c < 0x80) {
        ch = static_cast<wint_t>(c);
        return OK;
    }
    ContinuationBytes more{t};
    ch = AssembleCharacter(c, more);
    return OK;
}

void SetBlocking(Terminal& t, bool wait) {
    if (t.blocking == wait) return;
    nodelay(stdscr, wait ? FALSE : TRUE);
    t.blocking = wait;
}

// The next character if one is already waiting (never blocks); false otherwise. A function key
// found waiting is put back for the next read.
bool NextWaitingChar(Terminal& t, wint_t& ch) {
    SetBlocking(t, false);
    int status = ReadInput(t, ch);
    if (status == KEY_CODE_YES) ungetch(static_cast<int>(ch));
    return status == OK;
}

// A blocking read that fails other than by a signal: if the terminal has gone away (window
// closed, connection dropped) the program ends as on a hang-up, its files already safe.
void CheckTerminalStillThere() {
    pollfd p {STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) >= 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return;
    ::raise(SIGHUP);
}

// The characters already waiting after an Esc, for FinishEscape.
struct WaitingCharacters {
    Terminal& t;
    bool NextWaiting(wint_t& ch) { return NextWaitingChar(t, ch); }
    void PutBack(wint_t ch) { unget_wch(ch); }
};

}  // namespace

Terminal* OpenTerminal() {
    Terminal& t = theTerminal;
    if (t.open) return &t;
    // The character set comes from the user's locale; numbers keep the C locale's decimal point,
    // which the amounts on screen, on paper and in the text files use whatever the language.
    std::setlocale(LC_CTYPE, "");
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return nullptr;
    if (!TerminalUnusable().empty()) return nullptr;
    restore.haveShellModes = ::tcgetattr(STDOUT_FILENO, &restore.shellModes) == 0;
    if (t.screen != nullptr) delscreen(t.screen);  // left from an earlier opening
    t.screen = newterm(nullptr, stdout, stdin);
    if (t.screen == nullptr) return nullptr;
    set_term(t.screen);
    raw();    // Ctrl-S, Ctrl-Q and Ctrl-Z arrive as keys; Ctrl-C too, which the keyboard turns
              // into the request to leave
    noecho();
    nonl();   // Enter arrives as 13
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    set_escdelay(kEscapeDelayMs);
    BuildGlyphs(t);
    t.singleByteInput = MB_CUR_MAX == 1;
    t.open = true;
    t.redrawAll = true;
    t.blocking = true;
    t.cursorMode = -1;
    t.lastMirror = {};
    PrepareSignalRestore(LINES);
    restore.armed = 1;
    InstallSignalHandlers();
    return &t;
}

void CloseTerminal(Terminal* t) {
    if (t == nullptr || !t->open) return;
    t->open = false;
    restore.armed = 0;
    endwin();
    RemoveSignalHandlers();
}

void MirrorScreen(Terminal& t, Screen& s, bool force) {
    if (!t.open) return;
    auto now = std::chrono::steady_clock::now();
    if (!force && now - t.lastMirror < kMirrorInterval) return;
    if (!s.changed && !t.redrawAll) return;
    t.lastMirror = now;
    if (t.redrawAll) {
        erase();
        clearok(curscr, TRUE);  // repaint the whole window, whatever it showed before
    }
    if (TooSmall()) {
        DrawSizeNotice(t);
    } else {
        DrawModel(t, s);
    }
    s.changed = false;
    t.redrawAll = false;
}

void RepaintTerminal(Terminal& t) { t.redrawAll = true; }

bool ReadTerminalKey(Terminal& t, Screen& s, Key& key, bool wait) {
    if (!t.open) return false;
    SetBlocking(t, wait);
    for (;;) {
        wint_t ch = 0;
        errno = 0;
        int status = ReadInput(t, ch);
        if (status == ERR) {
            if (!wait) return false;
            if (errno != EINTR) CheckTerminalStillThere();
            continue;
        }
        if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
            PrepareSignalRestore(LINES);
            t.redrawAll = true;
            MirrorScreen(t, s, true);
            continue;
        }
        // While the window is too small the user cannot see what a key would answer, so keys
        // are dropped; Ctrl-C, which leaves the program, is the way out when the window cannot be
        // made larger.
        if (TooSmall()) {
            if (status == OK && ch == kKeyCtrlC) {
                key = Key{kKeyCtrlC, 0};
                return true;
            }
            continue;
        }
        const bool wasBlocking = t.blocking;
        WaitingCharacters waiting{t};
        const bool isKey = DecodeInput(status, ch, waiting, key);
        SetBlocking(t, wasBlocking);  // reading what followed an Esc never blocked
        if (isKey) return true;
    }
}

}  // namespace tallybook
