// A script for the script mode. Every script either parses into commands that a person could
// give (pointer on the screen, counts and times from 0, known keys, typed and awaited text
// without control codes, one-word screens and files) or is refused naming a line that exists.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "shell/script.h"
#include "shell/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptLine> lines;
    int bad = 0;
    std::string why;
    std::size_t count = 1;
    for (char c : text) count += c == '\n';
    if (!ParseScript(text, lines, bad, why)) {
        if (bad < 1 || static_cast<std::size_t>(bad) > count || why.empty()) std::abort();
        return 0;
    }
    int last = 0;
    for (const ScriptLine& l : lines) {
        using Kind = ScriptCommand::Kind;
        const ScriptCommand& c = l.command;
        if (l.number <= last || static_cast<std::size_t>(l.number) > count) std::abort();
        last = l.number;
        if (c.count < 0 || c.x < 0 || c.x >= plat::kScreenW || c.y < 0 || c.y >= plat::kScreenH)
            std::abort();
        if (c.kind == Kind::Type || c.kind == Kind::WaitChat)
            for (char ch : c.text)
                if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) std::abort();
        if ((c.kind == Kind::Until || c.kind == Kind::WaitFor || c.kind == Kind::Shot ||
             c.kind == Kind::State) &&
            (c.text.empty() || c.text.find_first_of(" \t\r\n#") != std::string::npos))
            std::abort();
        if (c.kind == Kind::WaitBoard &&
            (c.moveIndex < 0 || c.moveIndex > kMoveLogSize + 1 || c.text.size() != 64 ||
             c.text.find_first_not_of(".PRNBQKprnbqk") != std::string::npos))
            std::abort();
        if (c.kind == Kind::Key &&
            !(c.key == key::Escape || c.key == key::Enter || c.key == key::Backspace ||
              c.key == key::Pause || c.key == key::Tab ||
              (c.key >= key::F1 && c.key < key::F1 + 12) || (c.key >= 'A' && c.key <= 'Z') ||
              (c.key >= '0' && c.key <= '9')))
            std::abort();
    }
    return 0;
}
