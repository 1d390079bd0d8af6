// Keys and typed text as the window delivers them to the game's handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// Global because the handlers are lambdas without captures; each test clears it first.
std::string calls; // what the handlers received, in order

// Records KeyDown as "down <key>[ ctrl][ alt];" and KeyPress as "press <byte>;".
plat::Handlers Recorder() {
    plat::Handlers h;
    h.KeyDown = [](int key, bool ctrl, bool alt) {
        calls += "down " + std::to_string(key) + (ctrl ? " ctrl" : "") + (alt ? " alt" : "") + ";";
    };
    h.KeyPress = [](std::uint8_t ch) { calls += "press " + std::to_string(ch) + ";"; };
    return h;
}

// Zero-initialised, so every field not set here is zero.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// strncpy leaves the last byte of the zeroed buffer untouched, so the text always ends with a
// terminating zero.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

struct KeyCase {
    const char* name;
    std::vector<SDL_Event> events;
    const char* calls;
};

// Makes gtest print the case's name instead of the raw bytes of its events.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Key codes arrive as uppercase letters (SDLK_p gives 80) and typed text as one byte (p gives
// 112); Enter types 13 without any text event.
const KeyCase kKeyCases[] = {
    {"a letter types", {KeyDown(SDLK_p, 0), Text("p")}, "down 80;press 112;"},
    {"a Czech capital types in Windows-1250",
     {KeyDown(SDLK_c, KMOD_LSHIFT), Text("Č")},
     "down 67;press 200;"},
    {"Alt and a letter is a command only", {KeyDown(SDLK_p, KMOD_LALT), Text("p")}, "down 80 alt;"},
    {"right Alt as Alt is a command only", {KeyDown(SDLK_e, KMOD_RALT), Text("e")}, "down 69 alt;"},
    {"Ctrl and Alt and a letter",
     {KeyDown(SDLK_q, KMOD_LCTRL | KMOD_LALT), Text("q")},
     "down 81 ctrl alt;"},
    {"AltGr still types its character",
     {KeyDown(SDLK_v, KMOD_MODE), Text("@")},
     "down 86;press 64;"},
    {"Enter types 13", {KeyDown(SDLK_RETURN, 0)}, "down 13;press 13;"},
    {"Alt and Enter types nothing", {KeyDown(SDLK_RETURN, KMOD_LALT)}, "down 13 alt;"},
    {"a letter after a command types again",
     {KeyDown(SDLK_p, KMOD_LALT), Text("p"), KeyDown(SDLK_a, 0), Text("a")},
     "down 80 alt;down 65;press 97;"},
};

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, KeyCombinationsWithAltOrCtrlTypeNothing) {
    const KeyCase& c = GetParam();
    calls.clear();
    const plat::Handlers h = Recorder();
    bool firstFocus = false;
    for (const SDL_Event& e : c.events) plat::detail::Dispatch(e, h, firstFocus);
    EXPECT_EQ(calls, c.calls);
}

// Test names may hold only letters, digits and underscores, so "a letter types" becomes
// "a_letter_types".
INSTANTIATE_TEST_SUITE_P(Typing, Keys, ::testing::ValuesIn(kKeyCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

} // namespace
