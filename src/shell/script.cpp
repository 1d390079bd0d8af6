// Script commands, one per line ('#' starts a comment):
//   frames N                 run N frames
//   move X Y                 pointer moved to X, Y
//   down X Y [BUTTON]        button pressed (left, right or middle; left when not given)
//   up X Y                   button released
//   click X Y [BUTTON]       move, down, up
//   key NAME [ctrl] [alt]    key down of Esc, Enter, Backspace, Pause, Tab, F1..F12, A..Z, 0..9;
//                            Esc, Enter and Backspace also give their key press (27, 13, 8)
//   type TEXT                the rest of the line as typed characters, one frame after each
//   until SCREEN N           frames until CurrentScreen is SCREEN; fails after N frames
//   wait MS                  frames in real time for MS milliseconds, the network handled
//                            between frames as in a real run
//   waitfor SCREEN MS        frames in real time until CurrentScreen is SCREEN; fails after MS
//   waitchat TEXT MS         frames in real time until a chat line contains TEXT (UTF-8, may
//                            hold blanks); fails after MS
//   shot FILE                the back surface as PNG
//   state FILE               the shared state as JSON
//   quit                     ends the script
#include "shell/script.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "shell/cp1250.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/state.h"
#include "shell/state_json.h"

namespace {

struct BadLine {};

int Number(std::istringstream& in) {
    long v;
    if (!(in >> v)) throw BadLine{};
    return static_cast<int>(v);
}

MouseButton Button(std::istringstream& in) {
    std::string b;
    if (!(in >> b) || b == "left") return MouseButton::Left;
    if (b == "right") return MouseButton::Right;
    if (b == "middle") return MouseButton::Middle;
    throw BadLine{};
}

int KeyCode(const std::string& name) {
    if (name == "Esc") return key::Escape;
    if (name == "Enter") return key::Enter;
    if (name == "Backspace") return key::Backspace;
    if (name == "Pause") return key::Pause;
    if (name == "Tab") return key::Tab;
    if (name.size() >= 2 && name[0] == 'F') {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return key::F1 + n - 1;
    }
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    throw BadLine{};
}

// Runs frames at the timer's pace until `done` holds or `ms` milliseconds have passed.
template <class Done> bool RealTimeFrames(int ms, Done done) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto next = start;
    while (!plat::CloseRequested()) {
        if (done()) return true;
        if (Clock::now() - start >= std::chrono::milliseconds(ms)) return false;
        RunOneFrame();
        next += std::chrono::milliseconds(plat::TimerInterval());
        const auto now = Clock::now();
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    return done();
}

bool ChatHolds(const std::string& text) {
    for (int i = 1; i <= ChatCount && i <= kChatLogSize; ++i)
        if (ChatLines[i].find(text) != std::string::npos) return true;
    return false;
}

int Timeout(int line, const std::string& what, int ms) {
    std::fprintf(stderr, "kvadrilon: line %d: %s not reached in %d ms (on %s)\n", line,
                 what.c_str(), ms, CurrentScreen.c_str());
    return 3;
}

// Writes the file whole under another name first, so whoever watches for it never reads half.
void WriteFile(const std::string& path, const std::string& text) {
    const std::string part = path + ".part";
    {
        std::ofstream f(part, std::ios::binary);
        f << text;
        if (!f) throw plat::Error("Cannot write \"" + path + "\"");
    }
    if (std::rename(part.c_str(), path.c_str()) != 0)
        throw plat::Error("Cannot write \"" + path + "\"");
}

} // namespace

int RunScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "kvadrilon: cannot read script \"%s\"\n", path.c_str());
        return 2;
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        if (auto hash = line.find('#');
            hash != std::string::npos && line.compare(0, 4, "type") != 0)
            line.erase(hash);
        std::istringstream in(line);
        std::string cmd;
        if (!(in >> cmd)) continue;
        try {
            if (cmd == "frames") {
                int n = Number(in);
                for (int i = 0; i < n && !plat::CloseRequested(); ++i) RunOneFrame();
            } else if (cmd == "move") {
                int x = Number(in), y = Number(in);
                Deliver([&] { DXDrawMouseMove(x, y); });
            } else if (cmd == "down") {
                int x = Number(in), y = Number(in);
                MouseButton b = Button(in);
                Deliver([&] { DXDrawMouseDown(b, x, y); });
            } else if (cmd == "up") {
                int x = Number(in), y = Number(in);
                Deliver([&] { DXDrawMouseUp(x, y); });
            } else if (cmd == "click") {
                int x = Number(in), y = Number(in);
                MouseButton b = Button(in);
                Deliver([&] { DXDrawMouseMove(x, y); });
                Deliver([&] { DXDrawMouseDown(b, x, y); });
                Deliver([&] { DXDrawMouseUp(x, y); });
            } else if (cmd == "key") {
                std::string name, mod;
                if (!(in >> name)) throw BadLine{};
                int k = KeyCode(name);
                bool ctrl = false, alt = false;
                while (in >> mod) {
                    if (mod == "ctrl")
                        ctrl = true;
                    else if (mod == "alt")
                        alt = true;
                    else
                        throw BadLine{};
                }
                Deliver([&] { DXDrawKeyDown(k, ctrl, alt); });
                // As in the window: a key held with Ctrl or Alt types nothing.
                if (!ctrl && !alt && (k == key::Escape || k == key::Enter || k == key::Backspace))
                    Deliver([&] { DXDrawKeyPress(static_cast<std::uint8_t>(k)); });
            } else if (cmd == "type") {
                std::string rest = line.size() > 5 ? line.substr(5) : "";
                for (char c : cp1250::FromUtf8(rest)) {
                    if (plat::CloseRequested()) break;
                    Deliver([&] { DXDrawKeyPress(static_cast<std::uint8_t>(c)); });
                    RunOneFrame();
                }
            } else if (cmd == "until") {
                std::string screen;
                if (!(in >> screen)) throw BadLine{};
                int n = Number(in);
                int i = 0;
                while (CurrentScreen != screen && i < n && !plat::CloseRequested()) {
                    RunOneFrame();
                    ++i;
                }
                if (CurrentScreen != screen && !plat::CloseRequested()) {
                    std::fprintf(stderr,
                                 "kvadrilon: line %d: screen %s not reached in %d frames (on %s)\n",
                                 number, screen.c_str(), n, CurrentScreen.c_str());
                    return 3;
                }
            } else if (cmd == "wait") {
                int ms = Number(in);
                RealTimeFrames(ms, [] { return false; });
            } else if (cmd == "waitfor") {
                std::string screen;
                if (!(in >> screen)) throw BadLine{};
                int ms = Number(in);
                if (!RealTimeFrames(ms, [&] { return CurrentScreen == screen; }) &&
                    !plat::CloseRequested())
                    return Timeout(number, "screen " + screen, ms);
            } else if (cmd == "waitchat") {
                std::string rest;
                std::getline(in, rest);
                auto last = rest.find_last_of(' ');
                if (last == std::string::npos) throw BadLine{};
                std::istringstream msText(rest.substr(last + 1));
                int ms = Number(msText);
                std::string text = rest.substr(0, last);
                text.erase(0, text.find_first_not_of(' '));
                if (text.empty()) throw BadLine{};
                const std::string wanted = cp1250::FromUtf8(text);
                if (!RealTimeFrames(ms, [&] { return ChatHolds(wanted); }) &&
                    !plat::CloseRequested())
                    return Timeout(number, "chat line \"" + text + "\"", ms);
            } else if (cmd == "shot") {
                std::string out;
                if (!(in >> out)) throw BadLine{};
                plat::SaveScreenshot(out);
            } else if (cmd == "state") {
                std::string out;
                if (!(in >> out)) throw BadLine{};
                WriteFile(out, StateJson() + "\n");
            } else if (cmd == "quit") {
                return 0;
            } else {
                throw BadLine{};
            }
        } catch (const BadLine&) {
            std::fprintf(stderr, "kvadrilon: script line %d is not understood: %s\n", number,
                         line.c_str());
            return 2;
        } catch (const std::exception& e) {
            plat::ReportError(e.what());
        }
        if (plat::CloseRequested()) {
            std::printf("kvadrilon: the program was closed at script line %d\n", number);
            return 0;
        }
    }
    return 0;
}
