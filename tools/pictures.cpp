// The pictures of the game: builds the six picture archives in video/.
#include <cctype>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <utility>

#include "archive_writer.h"
#include "generator.h"
#include "pictures.h"
#include "text/cp1250.h"

PictureList& PictureList::operator=(PictureList&& o) noexcept {
    // Swapping instead of clearing lets o's destructor release the surfaces this list held.
    std::swap(pics_, o.pics_); // o frees what this held
    return *this;
}

PictureList::~PictureList() {
    // Each picture owns the one surface reference Canvas::Share handed it.
    for (Picture& p : pics_) cairo_surface_destroy(p.surface);
}

void PictureList::Add(const std::string& name, const draw::Canvas& c, int patterns) {
    for (const Picture& p : pics_)
        if (p.name == name) throw std::runtime_error("picture added twice: " + name);
    // The pattern height is c.h / patterns in integer division: a 60-pixel canvas with 3 patterns
    // gives h 20. The duplicate check compares names exactly.
    pics_.push_back({name, c.Share(), c.w, c.h / patterns, patterns});
}

// Linear scan that returns the first name equal under ASCII case folding; casting to unsigned char
// keeps UTF-8 bytes above 127 a valid argument for tolower.
const Picture& PictureList::Find(const std::string& name) const {
    auto same = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (const Picture& p : pics_)
        if (same(p.name, name)) return p;
    throw std::runtime_error("no picture " + name);
}

namespace {

Library BuildAll() {
    // The archives are independent: build them on both cores.
    auto menu = std::async(std::launch::async, BuildHlavniMenu);
    auto board = std::async(std::launch::async, BuildSachovnice);
    Library lib;
    lib.stale = BuildStaleObrazky();
    lib.figury = BuildFigury();
    lib.novahra = BuildNovaHra();
    lib.loadsave = BuildLoadSave();
    lib.menu = menu.get();
    lib.board = board.get();
    return lib;
}

// Pictures go into the archive in the list's order, so positions match the order of Add calls.
void WriteArchive(const PictureList& list, const std::string& path) {
    ArchiveWriter w;
    // Names are kept in the game's own code page, like every text the game holds.
    for (const Picture& p : list.All())
        w.Add(cp1250::FromUtf8(p.name), p.surface, p.w, p.h, p.patterns);
    w.Write(path);
}

} // namespace

void GeneratePictures(const std::string& dir) {
    Library lib = BuildAll();
    const std::string v = dir + "/video/";
    WriteArchive(lib.menu, v + "hlavnimenu.dxg");
    WriteArchive(lib.stale, v + "staleobr.dxg");
    WriteArchive(lib.figury, v + "figury.dxg");
    WriteArchive(lib.novahra, v + "novahra.dxg");
    WriteArchive(lib.loadsave, v + "loadsave.dxg");
    WriteArchive(lib.board, v + "sachovnice.dxg");
}

void PreviewPictures(const std::string& dir) {
    std::filesystem::create_directories(dir);
    WritePreview(BuildAll(), dir);
}
