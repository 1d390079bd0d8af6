// The window, the back surface, presenting frames and the main loop.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "text/cp1250.h"

namespace plat {
namespace {

bool initialised = false;
SDL_Surface* back = nullptr;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
// The signature of the drawing since the last flip, and of the frame the window shows. A frame
// whose drawing repeats the shown one's, starting from a filled surface, is not presented again.
constexpr std::uint64_t kSignatureStart = 14695981039346656037ull;
std::uint64_t drawing = kSignatureStart;
bool drawingCovers = false; // the drawing began by filling the whole surface
std::uint64_t shown = 0;
std::uint64_t pictureGeneration = 0;
bool lastFlipRepeated = false;
// A fill of the whole surface waits for the next drawing: an opaque picture that covers the whole
// surface (a screen's background) makes it needless, anything else carries it out first.
bool fillPending = false;
Uint16 fillPixel = 0;
// The drawings of the frame wait here, after the fill, until something needs the pixels: the flip
// of a frame that shows a new picture, a reading of the surface, or a picture or text about to be
// freed. A frame that repeats the one shown drops them, as the surface already holds its picture.
struct PendingDrawing {
    enum class Kind : std::uint8_t { Copy, Blit, FillRect } kind;
    SDL_Surface* from; // Copy and Blit
    SDL_Rect src;      // Copy and Blit
    SDL_Rect dst;      // Copy: x, y; Blit and FillRect: the rectangle
    SDL_Rect clip;     // the surface's clip rectangle when it was drawn (Blit and FillRect)
    Uint32 pixel;      // FillRect
};
std::vector<PendingDrawing> pending;
bool presentNeeded = true;
bool quit = false;

// Modifiers of the last key pressed; the text input that key produces follows it. A key pressed
// with Ctrl or Alt is a command and types nothing (X11 also sends Alt+letter as text).
Uint16 lastKeyModifiers = 0;
constexpr Uint16 kCommandModifiers = KMOD_CTRL | KMOD_ALT;

std::string errorText;
std::uint64_t errorUntil = 0;
std::string lastPrinted;
std::uint64_t lastPrintedAt = 0;

int VirtualKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return key::F1 + (k - SDLK_F1);
    switch (k) {
    case SDLK_ESCAPE:
        return key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return key::Enter;
    case SDLK_BACKSPACE:
        return key::Backspace;
    case SDLK_TAB:
        return key::Tab;
    case SDLK_PAUSE:
        return key::Pause;
    default:
        return 0;
    }
}

// Runs a handler; a failure is shown and the program goes on.
template <class F> void Guard(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
}

} // namespace

void detail::Dispatch(const SDL_Event& e, const Handlers& h, bool& firstFocus) {
    if (e.type == detail::songReadEvent) {
        detail::StartSongIfRead();
        return;
    }
    if (e.type == detail::musicEvent) {
        if (detail::OnMusicEnded(e.user.code) && h.MusicNotify) Guard(h.MusicNotify);
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            if (!firstFocus && h.Activate) Guard(h.Activate);
            firstFocus = false;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
            presentNeeded = true;
        break;
    case SDL_MOUSEMOTION:
        if (h.MouseMove)
            Guard([&] {
                h.MouseMove(std::clamp(e.motion.x, 0, kScreenW - 1),
                            std::clamp(e.motion.y, 0, kScreenH - 1));
            });
        break;
    case SDL_MOUSEBUTTONDOWN: {
        MouseButton b = e.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                        : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                               : MouseButton::Left;
        if (h.MouseDown)
            Guard([&] {
                h.MouseDown(b, std::clamp(e.button.x, 0, kScreenW - 1),
                            std::clamp(e.button.y, 0, kScreenH - 1));
            });
        break;
    }
    case SDL_MOUSEBUTTONUP:
        if (h.MouseUp)
            Guard([&] {
                h.MouseUp(std::clamp(e.button.x, 0, kScreenW - 1),
                          std::clamp(e.button.y, 0, kScreenH - 1));
            });
        break;
    case SDL_KEYDOWN: {
        int vk = VirtualKey(e.key.keysym.sym);
        bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        lastKeyModifiers = e.key.keysym.mod;
        if (vk && h.KeyDown) Guard([&] { h.KeyDown(vk, ctrl, alt); });
        // These keys bring no text input of their own but are characters to the game.
        if (h.KeyPress && !ctrl && !alt &&
            (vk == key::Escape || vk == key::Enter || vk == key::Backspace))
            Guard([&] { h.KeyPress(static_cast<std::uint8_t>(vk)); });
        break;
    }
    case SDL_TEXTINPUT: {
        const bool command = (lastKeyModifiers & kCommandModifiers) != 0;
        lastKeyModifiers = 0;
        if (h.KeyPress && !command) {
            std::string text =
                cp1250::FromUtf8(e.text.text); // characters outside the code page drop
            for (char c : text) Guard([&] { h.KeyPress(static_cast<std::uint8_t>(c)); });
        }
        break;
    }
    default:
        break;
    }
}

namespace {
// With KV_REPORT_STARTUP set, the moment the first frame reaches the window goes to stderr as
// wall-clock seconds, for measuring the start-up from outside.
void ReportFirstPresent() {
    static bool reported = false;
    if (reported || !std::getenv("KV_REPORT_STARTUP")) return;
    reported = true;
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    std::fprintf(stderr, "kvadrilon: first frame presented at %lld.%09ld\n",
                 static_cast<long long>(t.tv_sec), t.tv_nsec);
}

void Present() {
    presentNeeded = false;
    SDL_UpdateTexture(texture, nullptr, back->pixels, back->pitch);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    ReportFirstPresent();
}

} // namespace

namespace detail {

SDL_Surface* Back() {
    return back;
}

void NoteDrawing(const void* data, std::size_t bytes) {
    // FNV-1a over the bytes of the drawing operations: a few hundred bytes a frame.
    auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) drawing = (drawing ^ b[i]) * 1099511628211ull;
}

void NoteFullFill(std::int32_t colour) {
    drawing = kSignatureStart;
    drawingCovers = true;
    NoteDrawing(1, colour, pictureGeneration);
}

void Settle() {
    if (fillPending) {
        fillPending = false;
        std::fill_n(static_cast<Uint16*>(back->pixels),
                    static_cast<std::size_t>(back->pitch / 2) * back->h, fillPixel);
    }
    if (pending.empty()) return;
    SDL_Rect keep;
    SDL_GetClipRect(back, &keep);
    for (PendingDrawing& p : pending) {
        switch (p.kind) {
        case PendingDrawing::Kind::Copy: {
            const int bpp = back->format->BytesPerPixel;
            auto* from =
                static_cast<const Uint8*>(p.from->pixels) + p.src.y * p.from->pitch + p.src.x * bpp;
            auto* to = static_cast<Uint8*>(back->pixels) + p.dst.y * back->pitch + p.dst.x * bpp;
            for (int row = 0; row < p.src.h; ++row, from += p.from->pitch, to += back->pitch)
                std::memcpy(to, from, static_cast<std::size_t>(p.src.w) * bpp);
            break;
        }
        case PendingDrawing::Kind::Blit:
            SDL_SetClipRect(back, &p.clip);
            SDL_BlitSurface(p.from, &p.src, back, &p.dst);
            break;
        case PendingDrawing::Kind::FillRect:
            SDL_SetClipRect(back, &p.clip);
            SDL_FillRect(back, &p.dst, p.pixel);
            break;
        }
    }
    SDL_SetClipRect(back, &keep);
    pending.clear();
}

void CopyToBack(SDL_Surface* from, const SDL_Rect& src, int x, int y) {
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    if (x < 0) {
        sx -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        sy -= y;
        h += y;
        y = 0;
    }
    w = std::min({w, back->w - x, from->w - sx});
    h = std::min({h, back->h - y, from->h - sy});
    if (w <= 0 || h <= 0) return;
    if (x == 0 && y == 0 && w == back->w && h == back->h) {
        // Every pixel is written: what was drawn before is needless.
        fillPending = false;
        pending.clear();
    }
    pending.push_back(
        {PendingDrawing::Kind::Copy, from, SDL_Rect{sx, sy, w, h}, SDL_Rect{x, y, w, h}, {}, 0});
}

void BlitToBack(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst) {
    SDL_Rect clip;
    SDL_GetClipRect(back, &clip);
    pending.push_back({PendingDrawing::Kind::Blit, from, src, dst, clip, 0});
}

void FillRectOfBack(const SDL_Rect& r, Uint32 pixel) {
    SDL_Rect clip;
    SDL_GetClipRect(back, &clip);
    pending.push_back({PendingDrawing::Kind::FillRect, nullptr, {}, r, clip, pixel});
}

void NewPictures() {
    ++pictureGeneration;
}

Uint32 MapColour(std::int32_t bgr) {
    return SDL_MapRGB(back->format, Uint8(bgr & 0xFF), Uint8((bgr >> 8) & 0xFF),
                      Uint8((bgr >> 16) & 0xFF));
}

void DrawErrorOverlay() {
    if (errorText.empty() || NowMs() >= errorUntil) return;
    SDL_Rect band{0, 0, kScreenW, 26};
    const Uint32 red = SDL_MapRGB(back->format, 150, 20, 20);
    NoteDrawing(2, band.h, red);
    FillRectOfBack(band, red);
    try {
        SetFont("Arial", 11, 0xFFFFFF);
        TextOut(8, 4, cp1250::FromUtf8(errorText));
    } catch (const std::exception&) {
    }
}

} // namespace detail

void Init(const Options& o) {
    if (SDL_Init(0) != 0) throw Error(std::string("Cannot start SDL: ") + SDL_GetError());
    back = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 16, SDL_PIXELFORMAT_RGB565);
    if (!back) throw Error(std::string("Cannot create the back surface: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    for (const std::string& path : o.prefetch) PrefetchImageList(path);
    detail::InitText();
    detail::InitClock(o.headless);
    detail::musicEvent = SDL_RegisterEvents(2);
    detail::songReadEvent = detail::musicEvent + 1;
    if (!o.headless) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // SDL's own software renderer: presenting the one 800x600 picture costs it a quarter of
        // the CPU that OpenGL over Mesa's software rasteriser takes, and the window needs none
        // of Mesa's 60 MB. The window surface it draws to is then shown without OpenGL too.
        // (The environment's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose.)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw Error(std::string("Cannot open the display: ") + SDL_GetError());
        Uint32 flags = o.window ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Fullscreen starts at the desktop's own size, so that the screen is filled even where no
        // window manager carries out the fullscreen request.
        int w = kScreenW, h = kScreenH;
        SDL_DisplayMode desktop;
        if (!o.window && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            w = desktop.w;
            h = desktop.h;
        }
        window = SDL_CreateWindow("Kvadrilon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  flags);
        if (!window) throw Error(std::string("Cannot open the window: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) throw Error(std::string("Cannot draw into the window: ") + SDL_GetError());
        SDL_RenderSetLogicalSize(renderer, kScreenW, kScreenH);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenW, kScreenH);
        if (!texture)
            throw Error(std::string("Cannot create the screen texture: ") + SDL_GetError());
        SDL_StartTextInput();
    }
    detail::InitAudio(!o.headless);
    quit = false;
    initialised = true;
}

void Shutdown() {
    if (!initialised) return;
    pending.clear();
    fillPending = false;
    net::CloseSession();
    detail::ShutdownAudio();
    detail::ShutdownImages();
    detail::ShutdownText();
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_FreeSurface(back);
    back = nullptr;
    shown = 0;
    drawing = kSignatureStart;
    drawingCovers = false;
    presentNeeded = true;
    IMG_Quit();
    SDL_Quit();
    initialised = false;
}

void HideSystemPointer() {
    if (window) SDL_ShowCursor(SDL_DISABLE);
}

void Fill(std::int32_t colour) {
    detail::NoteFullFill(colour);
    pending.clear(); // the fill covers it all
    fillPending = true;
    fillPixel = static_cast<Uint16>(detail::MapColour(colour));
}

// With KV_CHECK_REPEATED_FRAMES set, every frame taken for a repeat is drawn all the same and
// compared pixel by pixel with the frame before it, and a difference (a drawing that was not
// noted) ends the program.
bool CheckingRepeats() {
    static const bool check = std::getenv("KV_CHECK_REPEATED_FRAMES") != nullptr;
    return check;
}

void CheckRepeat() {
    static std::vector<Uint16> last;
    if (!CheckingRepeats()) return;
    auto* px = static_cast<const Uint16*>(back->pixels);
    std::size_t n = static_cast<std::size_t>(back->pitch / 2) * back->h;
    if (lastFlipRepeated && (last.size() != n || std::memcmp(last.data(), px, n * 2) != 0)) {
        std::fprintf(stderr, "kvadrilon: a frame taken for a repeat differs from the last one\n");
        std::abort();
    }
    last.assign(px, px + n);
}

void Flip() {
    detail::DrawErrorOverlay();
    lastFlipRepeated = drawingCovers && drawing == shown && !(renderer && presentNeeded);
    shown = drawingCovers ? drawing : 0;
    drawing = kSignatureStart;
    drawingCovers = false;
    if (lastFlipRepeated && !CheckingRepeats()) {
        // The surface still holds the picture this frame drew again.
        pending.clear();
        fillPending = false;
    } else {
        detail::Settle();
    }
    CheckRepeat();
    if (renderer && !lastFlipRepeated) Present();
}

bool LastFlipRepeated() {
    return lastFlipRepeated;
}

void ForgetShownFrame() {
    shown = 0;
}

const std::uint16_t* BackPixels(int& pitch) {
    detail::Settle();
    pitch = back->pitch;
    return static_cast<const std::uint16_t*>(back->pixels);
}

void SaveScreenshot(const std::string& path) {
    detail::Settle();
    if (IMG_SavePNG(back, path.c_str()) != 0)
        throw Error("Cannot write \"" + path + "\": " + IMG_GetError());
}

void LogError(const std::string& message) {
    std::uint64_t now = initialised ? detail::NowMs() : 0;
    if (message != lastPrinted || now - lastPrintedAt >= 2000) {
        std::fprintf(stderr, "kvadrilon: %s\n", message.c_str());
        lastPrinted = message;
        lastPrintedAt = now;
    }
}

void ReportError(const std::string& message) {
    LogError(message);
    errorText = ErrorBandText(message);
    errorUntil = (initialised ? detail::NowMs() : 0) + 5000;
}

std::string ErrorBandText(const std::string& message) {
    // The quoted name of a message ('name' or "name"), if it has one.
    auto quoted = [&message]() -> std::string {
        for (const char* q : {"'", "\"", "\u201E"}) {
            const auto open = message.find(q);
            if (open == std::string::npos) continue;
            const auto start = open + std::string_view(q).size();
            const char* close = std::string_view(q) == "\u201E" ? "\u201C" : q;
            const auto end = message.find(close, start);
            if (end != std::string::npos) return message.substr(start, end - start);
        }
        return "";
    };
    auto starts = [&message](std::string_view head) { return message.starts_with(head); };
    auto has = [&message](std::string_view part) {
        return message.find(part) != std::string::npos;
    };
    const std::string name = "\u201E" + quoted() + "\u201C";
    if (starts("Image '")) return "Chyba v datech hry: chybí obrázek " + name;
    if (starts("Pattern ") || starts("List index"))
        return "Chyba v datech hry: obrázek " + name + " je neúplný";
    if (has("is not a picture archive"))
        return "Chyba v datech hry: archiv " + name + " je poškozený";
    if (starts("Cannot open file") || starts("Cannot read file"))
        return "Chyba v datech hry: soubor " + name + " nelze přečíst";
    if (starts("Wave '")) return "Chyba v datech hry: chybí zvuk " + name;
    if (starts("Cannot open song") || starts("Cannot play song"))
        return "Hudbu nelze přehrát: " + name;
    if (starts("Cannot open a font")) return "Chyba v datech hry: chybí písmo " + name;
    if (starts("The settings file") || (starts("Read beyond end of file") && has("nastaveni")))
        return "Soubor nastavení " + name + " je poškozený; platí výchozí nastavení";
    if (starts("Cannot write")) return "Soubor " + name + " nelze zapsat";
    if (starts("Cannot open \"")) return "Soubor " + name + " nelze otevřít";
    if (starts("Network provider")) return "Zvolený druh sítě neexistuje";
    if (starts("Cannot open a network game") || starts("Cannot start the network"))
        return "Síťovou hru nelze otevřít";
    // Messages the program writes in Czech itself stay as they are.
    if (has("\xC3") || has("\xC4") || has("\xC5") || starts("Nelze") || starts("Seznam"))
        return message;
    return "Nastala chyba programu (podrobnosti ve výpisu chyb)";
}

void CloseMainWindow() {
    quit = true;
}

bool CloseRequested() {
    return quit;
}

void MinimizeMainWindow() {
    if (window) SDL_MinimizeWindow(window);
}

void RunLoop(const Handlers& h, int milliseconds) {
    quit = false;
    if (!window) {
        std::uint64_t end = detail::NowMs() + static_cast<std::uint64_t>(std::max(milliseconds, 0));
        while (!quit && detail::NowMs() < end) {
            Guard(h.Frame);
            HeadlessFrameDone();
            DeliverNotifications(h);
            net::Pump(h);
        }
        return;
    }
    bool firstFocus = true;
    std::uint64_t last = SDL_GetTicks64();
    std::uint64_t end = milliseconds > 0 ? last + static_cast<std::uint64_t>(milliseconds) : 0;
    while (!quit && (end == 0 || SDL_GetTicks64() < end)) {
        net::Pump(h);
        Uint32 flags = SDL_GetWindowFlags(window);
        bool active = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
        std::uint64_t now = SDL_GetTicks64();
        if (active && now - last >= static_cast<std::uint64_t>(TimerInterval())) {
            last = now;
            Guard(h.Frame);
            detail::CountFrame();
            if (quit) break;
        }
        int wait = 100;
        now = SDL_GetTicks64();
        if (active) {
            std::uint64_t due = last + static_cast<std::uint64_t>(TimerInterval());
            wait = due > now ? static_cast<int>(due - now) : 0;
        }
        if (end != 0) wait = std::min<std::uint64_t>(wait, end > now ? end - now : 0);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait)) {
            detail::Dispatch(e, h, firstFocus);
            while (!quit && SDL_PollEvent(&e)) detail::Dispatch(e, h, firstFocus);
        }
    }
}

} // namespace plat
