/*
 * Runs a script of commands against the program: from a file, or line by line from standard input
 * when the path is "-". Each line is parsed into a ScriptCommand. Input commands drive the form's
 * handlers through Deliver, and time advances with RunOneFrame. A file is parsed whole before
 * anything runs, so a bad line anywhere stops the run before the first action. until counts
 * frames, while wait, waitfor, waitchat and waitboard run frames at the timer's real-time pace,
 * checking their condition before each frame. Run returns -1 to go on or an exit code to stop
 * with, and a close request ends the run with kScriptDone.
 */
#include "shell/script.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/platform.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/state.h"
#include "shell/state_json.h"
#include "text/cp1250.h"

namespace {

// A line that is not understood, and why.
struct BadLine {
    // Thrown by the parsing helpers and caught by ParseScript and RunScriptFromInput, which report
    // it.
    std::string why;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words of one line, taken from the left.
class Words {
  public:
    // Only views the line, so the line's text must outlive the Words object.
    explicit Words(std::string_view line) : rest_(line) {}

    // The next word, or an empty one at the end of the line.
    std::string_view Next() {
        // For example, "  frames 10" gives "frames" and leaves " 10", whose leading blank Text
        // relies on.
        SkipBlanks();
        std::size_t end = 0;
        while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
        std::string_view w = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return w;
    }
    std::string_view Required(const char* what) {
        std::string_view w = Next();
        // An empty word means the line ended early.
        if (w.empty()) throw BadLine{std::string("missing ") + what};
        return w;
    }
    // A whole number within lo..hi, written in decimal with an optional sign.
    int Number(const char* what, int lo = INT_MIN, int hi = INT_MAX) {
        std::string_view w = Required(what);
        // std::from_chars does not accept a leading '+', so one is dropped; "+-5" keeps its '+'
        // and then fails. For example, "+12" becomes "12".
        if (w.size() > 1 && w[0] == '+' && w[1] != '-') w.remove_prefix(1);
        long long v = 0;
        // Parsing into long long lets values beyond int reach the range test. For example, "12x"
        // is not a whole number, while twenty nines is out of range rather than not a whole
        // number.
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (end != w.data() + w.size() ||
            (ec != std::errc() && ec != std::errc::result_out_of_range))
            throw BadLine{std::string(what) + " is not a whole number"};
        if (ec != std::errc() || v < lo || v > hi)
            throw BadLine{std::string(what) + " is out of range"};
        // v lies within lo..hi, both ints, so the cast is exact.
        return static_cast<int>(v);
    }
    // The rest of the line after the one blank that ends the command word.
    std::string_view Text() const { return rest_.empty() ? rest_ : rest_.substr(1); }
    void End() {
        // Rejects anything left over after a command's last word.
        if (!Next().empty()) throw BadLine{"too many words"};
    }

  private:
    void SkipBlanks() {
        while (!rest_.empty() && IsBlank(rest_[0])) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// Control characters other than the tab between words: a carriage return in mid-line, a NUL.
bool HasControl(std::string_view text) {
    for (char ch : text)
        if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7F) return true;
    return false;
}

// Named keys come first. F1 to F12 are taken as consecutive codes from key::F1, so "F5" gives
// key::F1 + 4. A single upper-case letter or digit stands for its own character code; lower case
// is rejected.
int KeyCode(std::string_view name) {
    static constexpr struct {
        const char* name;
        int key;
    } named[] = {{"Esc", key::Escape},
                 {"Enter", key::Enter},
                 {"Backspace", key::Backspace},
                 {"Pause", key::Pause},
                 {"Tab", key::Tab}};
    for (const auto& n : named)
        if (name == n.name) return n.key;
    for (int n = 1; n <= 12; ++n)
        if (name == "F" + std::to_string(n)) return key::F1 + n - 1;
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    throw BadLine{"unknown key " + std::string(name)};
}

MouseButton Button(Words& w) {
    std::string_view b = w.Next();
    // A missing button means left, so "click 10 20" is a left click.
    if (b.empty() || b == "left") return MouseButton::Left;
    if (b == "right") return MouseButton::Right;
    if (b == "middle") return MouseButton::Middle;
    throw BadLine{"unknown button " + std::string(b)};
}

// A pointer position as the window reports it: always a point of the screen.
void Point(Words& w, ScriptCommand& c) {
    // Coordinates out of the screen are clamped rather than rejected; for example, an X of 900
    // becomes kScreenW - 1. A number that does not fit in an int still fails.
    c.x = std::clamp(w.Number("X"), 0, plat::kScreenW - 1);
    c.y = std::clamp(w.Number("Y"), 0, plat::kScreenH - 1);
}

// type is handled before comments are cut off, so its text keeps '#'. For every other command, the
// line is checked for control characters and then read again up to the first '#'.
ScriptCommand ParseCommand(std::string_view line) {
    using Kind = ScriptCommand::Kind;
    Words w(line);
    std::string_view name = w.Next();
    ScriptCommand c;
    if (name == "type") {
        // The text is taken as it stands: blanks and '#' are typed too. A person types
        // characters, never control codes (a carriage return here would be Enter).
        c.kind = Kind::Type;
        std::string_view text = w.Text();
        if (HasControl(text) || text.find('\t') != std::string_view::npos)
            throw BadLine{"a control character in the text"};
        // The UTF-8 text is converted to cp1250, and Run types it one byte at a time.
        c.text = cp1250::FromUtf8(text);
        return c;
    }
    if (HasControl(line)) throw BadLine{"a control character in the line"};
    // Anywhere else '#' starts a comment.
    w = Words(line.substr(0, line.find('#')));
    name = w.Next();
    if (name == "frames") {
        c.kind = Kind::Frames;
        // A count of 0 is accepted and runs no frames.
        c.count = w.Number("N", 0);
    } else if (name == "move" || name == "up") {
        c.kind = name == "move" ? Kind::Move : Kind::Up;
        Point(w, c);
    } else if (name == "down" || name == "click") {
        c.kind = name == "down" ? Kind::Down : Kind::Click;
        Point(w, c);
        c.button = Button(w);
    } else if (name == "key") {
        c.kind = Kind::Key;
        c.key = KeyCode(w.Required("key name"));
        // Modifiers may come in any order, and a repeated one changes nothing.
        for (std::string_view mod = w.Next(); !mod.empty(); mod = w.Next()) {
            if (mod == "ctrl")
                c.ctrl = true;
            else if (mod == "alt")
                c.alt = true;
            else
                throw BadLine{"unknown modifier " + std::string(mod)};
        }
    } else if (name == "until") {
        c.kind = Kind::Until;
        c.text = w.Required("screen");
        c.count = w.Number("N", 0);
    } else if (name == "wait") {
        c.kind = Kind::Wait;
        c.count = w.Number("MS", 0);
    } else if (name == "waitfor") {
        c.kind = Kind::WaitFor;
        c.text = w.Required("screen");
        c.count = w.Number("MS", 0);
    } else if (name == "waitchat") {
        // The text may hold blanks: it runs up to the last word, the time.
        c.kind = Kind::WaitChat;
        // The line was cut at '#', so the chat text cannot hold '#'. For example, "waitchat hello
        // there 5000" gives the text "hello there" and 5000 ms. This command returns early,
        // because its time was the last word.
        std::string_view rest = w.Text();
        while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
        std::size_t blank = rest.find_last_of(" \t");
        if (blank == std::string_view::npos) throw BadLine{"missing text or MS"};
        Words ms(rest.substr(blank + 1));
        c.count = ms.Number("MS", 0);
        std::string_view text = rest.substr(0, blank);
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
        if (text.empty()) throw BadLine{"missing text"};
        if (text.find('\t') != std::string_view::npos)
            throw BadLine{"a control character in the text"};
        c.text = cp1250::FromUtf8(text);
        return c;
    } else if (name == "waitboard") {
        c.kind = Kind::WaitBoard;
        // The move index may range from 0 to kMoveLogSize + 1.
        c.moveIndex = w.Number("N", 0, kMoveLogSize + 1);
        c.text = w.Required("cells");
        // Cells are compared by index with Board[0] to Board[63]; see BoardIs.
        if (c.text.size() != 64 || c.text.find_first_not_of(".PRNBQKprnbqk") != std::string::npos)
            throw BadLine{"cells are not 64 of . P R N B Q K p r n b q k"};
        c.count = w.Number("MS", 0);
    } else if (name == "idle") {
        c.kind = Kind::Idle;
        // At most a day, so Run's seconds * 1000 stays within int: 86400 * 1000 = 86,400,000.
        c.count = w.Number("SECONDS", 0, 24 * 3600);
    } else if (name == "shot" || name == "state") {
        c.kind = name == "shot" ? Kind::Shot : Kind::State;
        // For state, the file "-" means standard output, as Run handles it.
        c.text = w.Required("file");
    } else if (name == "quit") {
        c.kind = Kind::Quit;
    } else {
        throw BadLine{"unknown command " + std::string(name)};
    }
    w.End();
    return c;
}

// A line that holds nothing but blanks or a comment.
bool IsEmpty(std::string_view line) {
    // A line whose first non-blank character is '#' is a comment.
    for (char ch : line) {
        if (ch == '#') return true;
        if (!IsBlank(ch)) return false;
    }
    return true;
}

// Runs frames at the timer's pace until `done` holds or `ms` milliseconds have passed.
template <class Done> bool RealTimeFrames(int ms, Done done) {
    using Clock = std::chrono::steady_clock;
    // The timeout is measured from the start, and the condition is checked before every frame, so
    // a condition that already holds runs no frame.
    const auto start = Clock::now();
    auto next = start;
    while (!plat::CloseRequested()) {
        if (done()) return true;
        if (Clock::now() - start >= std::chrono::milliseconds(ms)) return false;
        RunOneFrame();
        // Frames are spaced by the timer's interval. When a frame runs late, the next deadline
        // restarts from now, so missed frames are not run in a burst. For example, with a 20 ms
        // interval, a 100 ms wait runs about five frames.
        next += std::chrono::milliseconds(plat::TimerInterval());
        const auto now = Clock::now();
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    // After a close request, the condition is checked once more, so callers can tell success from
    // a close.
    return done();
}

bool ChatHolds(const std::string& text) {
    // Chat lines are 1-based and read up to the smaller of ChatCount and kChatLogSize; any line
    // containing the text matches.
    for (int i = 1; i <= ChatCount && i <= kChatLogSize; ++i)
        if (ChatLines[i].find(text) != std::string::npos) return true;
    return false;
}

// The board as the cells of `waitboard` write it: "." empty, P R N B Q K for 1..6, lower case
// for the negative values.
bool BoardIs(int moveIndex, const std::string& cells) {
    // The move number must match before any cell is compared.
    if (NextMoveIndex != moveIndex) return false;
    for (int i = 0; i < 64; ++i) {
        const i32 v = Board[i];
        // Values outside -6..6 give '?', which a parsed cells string never holds, so such a board
        // never matches.
        const char c = v == 0             ? '.'
                       : v > 0 && v <= 6  ? "PRNBQK"[v - 1]
                       : v < 0 && v >= -6 ? "prnbqk"[-v - 1]
                                          : '?';
        if (c != cells[i]) return false;
    }
    return true;
}

int Timeout(int line, const std::string& what, int ms) {
    std::fprintf(stderr, "kvadrilon: line %d: %s not reached in %d ms (on %s)\n", line,
                 what.c_str(), ms, CurrentScreen.c_str());
    return kScriptNotReached;
}

// Writes the file whole under another name first, so whoever watches for it never reads half.
void WriteFile(const std::string& path, const std::string& text) {
    // The stream is checked after close, so a failure while flushing is caught too. On failure,
    // the partial file is removed and the target stays as it was.
    const std::string part = path + ".part";
    {
        std::ofstream f(part, std::ios::binary);
        f << text;
        f.close();
        if (!f) {
            std::remove(part.c_str());
            throw plat::Error("Cannot write \"" + path + "\"");
        }
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        throw plat::Error("Cannot write \"" + path + "\"");
    }
}

// Runs one command; returns an exit code to stop with, or -1 to go on.
int Run(const ScriptLine& line) {
    using Kind = ScriptCommand::Kind;
    const ScriptCommand& c = line.command;
    switch (c.kind) {
    case Kind::Frames:
        // Stops early when the program is asked to close.
        for (int i = 0; i < c.count && !plat::CloseRequested(); ++i) RunOneFrame();
        break;
    case Kind::Move:
        Deliver([&] { DXDrawMouseMove(c.x, c.y); });
        break;
    case Kind::Down:
        Deliver([&] { DXDrawMouseDown(c.button, c.x, c.y); });
        break;
    case Kind::Up:
        Deliver([&] { DXDrawMouseUp(c.x, c.y); });
        break;
    case Kind::Click:
        Deliver([&] { DXDrawMouseMove(c.x, c.y); });
        Deliver([&] { DXDrawMouseDown(c.button, c.x, c.y); });
        Deliver([&] { DXDrawMouseUp(c.x, c.y); });
        break;
    case Kind::Key:
        // Only Escape, Enter and Backspace are also sent as a key press; a letter or digit given
        // here gets only the key-down, and text is typed with the type command.
        Deliver([&] { DXDrawKeyDown(c.key, c.ctrl, c.alt); });
        // As in the window: a key held with Ctrl or Alt types nothing.
        if (!c.ctrl && !c.alt &&
            (c.key == key::Escape || c.key == key::Enter || c.key == key::Backspace))
            Deliver([&] { DXDrawKeyPress(static_cast<std::uint8_t>(c.key)); });
        break;
    case Kind::Type:
        // One key press and then one frame per character. The cast keeps cp1250 bytes above 127 as
        // values from 128 to 255.
        for (char ch : c.text) {
            if (plat::CloseRequested()) break;
            Deliver([&] { DXDrawKeyPress(static_cast<std::uint8_t>(ch)); });
            RunOneFrame();
        }
        break;
    case Kind::Until: {
        int i = 0;
        // The screen is checked before each frame, so a screen that is already current costs no
        // frames. A close while waiting is not a failure.
        while (CurrentScreen != c.text && i < c.count && !plat::CloseRequested()) {
            RunOneFrame();
            ++i;
        }
        if (CurrentScreen != c.text && !plat::CloseRequested()) {
            std::fprintf(stderr, "kvadrilon: line %d: screen %s not reached in %d frames (on %s)\n",
                         line.number, c.text.c_str(), c.count, CurrentScreen.c_str());
            return kScriptNotReached;
        }
        break;
    }
    case Kind::Wait:
        // A plain wait never finishes early; frames run for the whole time.
        RealTimeFrames(c.count, [] { return false; });
        break;
    case Kind::WaitFor:
        if (!RealTimeFrames(c.count, [&] { return CurrentScreen == c.text; }) &&
            !plat::CloseRequested())
            return Timeout(line.number, "screen " + c.text, c.count);
        break;
    case Kind::WaitChat:
        if (!RealTimeFrames(c.count, [&] { return ChatHolds(c.text); }) && !plat::CloseRequested())
            return Timeout(line.number, "chat line \"" + cp1250::ToUtf8(c.text) + "\"", c.count);
        break;
    case Kind::WaitBoard:
        if (!RealTimeFrames(c.count, [&] { return BoardIs(c.moveIndex, c.text); }) &&
            !plat::CloseRequested())
            return Timeout(line.number, "board " + std::to_string(c.moveIndex) + " " + c.text,
                           c.count);
        RunOneFrame(); // the frame that shows it, as a person sees it before clicking
        break;
    case Kind::Idle:
        // Control passes to the platform's own loop for the given number of seconds; 0 skips it.
        if (c.count > 0) plat::RunLoop(FormHandlers(), c.count * 1000);
        break;
    case Kind::Shot:
    case Kind::State:
        try {
            if (c.kind == Kind::Shot) {
                plat::SaveScreenshot(c.text);
            } else if (c.text == "-") {
                // One line on standard output: the dump's line breaks lie only between values
                // (texts hold theirs escaped), so they are left out.
                std::string json = StateJson();
                // Removing every line break turns the dump into the single line that a reader of
                // standard output consumes per command.
                std::erase(json, '\n');
                json += '\n';
                if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() ||
                    std::fflush(stdout) != 0)
                    throw plat::Error("Cannot write the state to standard output");
            } else {
                // Written through WriteFile, so a watcher never sees half a dump.
                WriteFile(c.text, StateJson() + "\n");
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kvadrilon: line %d: %s\n", line.number, e.what());
            // Any failure to write, screenshot or state, ends the script with kScriptNotWritten.
            return kScriptNotWritten;
        }
        break;
    case Kind::Quit:
        return kScriptDone;
    }
    // -1 tells the callers to go on to the next line.
    return -1;
}

} // namespace

// Fills lines in order, up to the first bad line, and sets badLine and why only on failure. A
// three-byte marker at the very start is skipped.
bool ParseScript(std::string_view text, std::vector<ScriptLine>& lines, int& badLine,
                 std::string& why) {
    lines.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        // Lines end at '\n', with a trailing '\r' dropped. A last line without '\n' is still read.
        // Every line is counted, blank or not, so the numbers match the file.
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (IsEmpty(line)) continue;
        try {
            lines.push_back({number, ParseCommand(line)});
        } catch (const BadLine& b) {
            badLine = number;
            why = b.why;
            return false;
        }
    }
    return true;
}

namespace {

// Commands from standard input: each line is checked as it arrives and run before the next is
// read, so another program can play move by move. A bad line ends the run with exit code 2.
int RunScriptFromInput() {
    std::string text;
    int number = 0;
    while (std::getline(std::cin, text)) {
        ++number;
        std::string_view line = text;
        // The start marker can only come before the first line.
        if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsEmpty(line)) continue;
        ScriptLine parsed;
        try {
            parsed = {number, ParseCommand(line)};
        } catch (const BadLine& b) {
            std::fprintf(stderr, "kvadrilon: script line %d is not understood: %s\n", number,
                         b.why.c_str());
            return kScriptBadLine;
        }
        // Each line runs as soon as it is read, before the next one is waited for.
        if (int code = Run(parsed); code >= 0) return code;
        // Flushed after each command, so a program reading the output sees each state line at
        // once.
        std::fflush(stdout);
        if (plat::CloseRequested()) {
            // Reported on standard output rather than as an error, and the exit code is
            // kScriptDone.
            std::printf("kvadrilon: the program was closed at script line %d\n", number);
            return kScriptDone;
        }
    }
    // The end of input finishes the run the same way the quit command does.
    return kScriptDone;
}

} // namespace

int RunScript(const std::string& path) {
    if (path == "-") return RunScriptFromInput();
    std::error_code ec;
    // A folder is rejected up front rather than left to the stream, with the bad-line exit code.
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "kvadrilon: the script \"%s\" is a folder\n", path.c_str());
        return kScriptBadLine;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    // A file that cannot be opened or read exits with kScriptBadLine, the same code as a line that
    // is not understood.
    if (!file || file.bad()) {
        std::fprintf(stderr, "kvadrilon: cannot read script \"%s\"\n", path.c_str());
        return kScriptBadLine;
    }
    std::vector<ScriptLine> lines;
    int bad = 0;
    std::string why;
    if (!ParseScript(text.str(), lines, bad, why)) {
        std::fprintf(stderr, "kvadrilon: script line %d is not understood: %s\n", bad, why.c_str());
        return kScriptBadLine;
    }
    // Runs the commands in order; the first exit code, or a close request, ends the run.
    for (const ScriptLine& line : lines) {
        if (int code = Run(line); code >= 0) return code;
        if (plat::CloseRequested()) {
            std::printf("kvadrilon: the program was closed at script line %d\n", line.number);
            return kScriptDone;
        }
    }
    return kScriptDone;
}
