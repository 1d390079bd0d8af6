/*
 * Checks that picture archives, whether written by ArchiveWriter or assembled byte by byte, load
 * back into the plat image lists and draw correctly, and that damaged ones are refused. RawArchive
 * builds the layout the loader reads: the tag "KVDX", a 4-byte version, a 4-byte entry count, then
 * for each entry a 1-byte name length, the name, 16-bit width, height and pattern count, a 4-byte
 * PNG length and the PNG bytes, all little-endian. Each refusal must throw plat::Error with a
 * recognisable message and leave the list that was loaded before unchanged.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "archive_writer.h"
#include "support/headless_fixture.h"

namespace {

using Archives = HeadlessGame;

// Paints the whole ARGB32 surface one colour; alpha 0 gives a fully transparent picture. The
// caller owns the surface and must destroy it.
cairo_surface_t* Solid(int w, int h, double r, double g, double b, double a) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// Pitch is in bytes, so halving it gives 16-bit pixels per row: with a pitch of 1600, pixel (25,
// 22) is at 22 * 800 + 25 = 17625.
std::uint16_t PixelAt(int x, int y) {
    int pitch;
    const std::uint16_t* px = plat::BackPixels(pitch);
    return px[y * (pitch / 2) + x];
}

TEST_F(Archives, RoundTripKeepsNamesOrderSizesPatternsAndTransparency) {
    ArchiveWriter w;
    cairo_surface_t* red = Solid(10, 6, 1, 0, 0, 1);
    cairo_surface_t* two = Solid(4, 8, 0, 0, 1, 1); // two patterns of 4 x 4
    cairo_surface_t* clear = Solid(5, 5, 0, 0, 0, 0);
    w.Add("Cervena", red, 10, 6);
    // The 4 x 8 surface holds two 4 x 4 patterns stacked one above the other; both are blue, so
    // any pattern drawn at 60, 60 covers 61, 61 with blue.
    w.Add("DvaVzory", two, 4, 4, 2);
    w.Add("Pruhledny", clear, 5, 5);
    w.Write("test.dxg");
    // The archive file is already written, so the surfaces are no longer needed.
    for (auto* s : {red, two, clear}) cairo_surface_destroy(s);

    plat::LoadImageList(plat::List::ImageList, "test.dxg");
    ASSERT_EQ(plat::ImageCount(plat::List::ImageList), 3);
    // Indices follow the order of Add, and names are matched ignoring case.
    EXPECT_EQ(plat::FindImage(plat::List::ImageList, "cervena"), 0);
    EXPECT_EQ(plat::FindImage(plat::List::ImageList, "DVAVZORY"), 1);
    EXPECT_EQ(plat::PatternCount(plat::List::ImageList, 1), 2);
    int width, height;
    plat::ImageSize(plat::List::ImageList, 0, width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 6);

    // Green is read back from the screen instead of written out, so the checks do not depend on
    // how green converts to 16 bits.
    plat::Fill(0x00FF00); // green
    std::uint16_t green = PixelAt(0, 0);
    plat::Draw(plat::List::ImageList, "Cervena", 20, 20);
    plat::Draw(plat::List::ImageList, "Pruhledny", 40, 40);
    plat::DrawAt(plat::List::ImageList, 1, 60, 60, 1);
    // Cervena covers 20..29 by 20..25, so 25, 22 lies inside it, and 30, 22 is one column past its
    // 10-pixel width.
    EXPECT_EQ(PixelAt(25, 22), 0xF800); // red in RGB565
    EXPECT_EQ(PixelAt(42, 42), green);  // fully transparent
    EXPECT_EQ(PixelAt(61, 61), 0x001F); // blue
    EXPECT_EQ(PixelAt(30, 22), green);  // outside the picture
}

TEST_F(Archives, MissingNamesAndBadFilesFailClearlyAndKeepTheList) {
    ArchiveWriter w;
    cairo_surface_t* s = Solid(2, 2, 1, 1, 1, 1);
    w.Add("Jedna", s, 2, 2);
    w.Write("good.dxg");
    cairo_surface_destroy(s);
    // A good list is loaded first so that each failed load below can be checked to leave it in
    // place.
    plat::LoadImageList(plat::List::StaleObrazky, "good.dxg");

    try {
        plat::Draw(plat::List::StaleObrazky, "Dva", 0, 0);
        FAIL();
    } catch (const plat::Error& e) {
        EXPECT_STREQ(e.what(), "Image 'Dva' not found");
    }
    std::ifstream in("good.dxg", std::ios::binary);
    // The whole good file is read so that a copy can be cut short by its last 10 bytes.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (const std::string& bad :
         {std::string("nonsense"), bytes.substr(0, bytes.size() - 10), std::string()}) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream("bad.dxg", std::ios::binary) << bad;
        EXPECT_THROW(plat::LoadImageList(plat::List::StaleObrazky, "bad.dxg"), plat::Error);
        EXPECT_EQ(plat::ImageCount(plat::List::StaleObrazky), 1);
    }
    EXPECT_THROW(plat::LoadImageList(plat::List::StaleObrazky, "missing.dxg"), plat::Error);
}

// A hand-made archive entry: the declared pattern size and count, and the PNG bytes as stored.
struct RawEntry {
    // Written with a 1-byte length, so names longer than 255 bytes would be cut.
    std::string name;
    // Declared separately from the PNG, so entries can claim sizes that disagree with their
    // picture.
    std::uint16_t w, h, patterns;
    std::string png;
};

// Least significant byte first: Le(0x0102, 2) gives the bytes 02 01.
std::string Le(std::uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// Most significant byte first, as PNG stores chunk lengths and dimensions: Be32(13) gives 00 00 00
// 0D.
std::string Be32(std::uint32_t v) {
    std::string out;
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

std::string RawArchive(const std::vector<RawEntry>& entries) {
    std::string b = "KVDX" + Le(1, 4) + Le(entries.size(), 4);
    for (const RawEntry& e : entries)
        b += Le(e.name.size(), 1) + e.name + Le(e.w, 2) + Le(e.h, 2) + Le(e.patterns, 2) +
             Le(e.png.size(), 4) + e.png;
    return b;
}

// cairo's write callback: the closure is the std::string being filled, and returning success lets
// cairo keep writing.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A real PNG of a w x h picture, as the generator writes it.
std::string Png(int w, int h) {
    // Half-transparent green, so the PNG carries an alpha channel.
    cairo_surface_t* s = Solid(w, h, 0, 1, 0, 0.5);
    std::string png;
    cairo_surface_write_to_png_stream(s, AppendPng, &png);
    cairo_surface_destroy(s);
    return png;
}

// A PNG header chunk promising w x h, with its checksum left wrong: nothing may read further.
std::string PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    // The 8-byte PNG signature, then an IHDR chunk of 13 bytes (width, height, bit depth 8, colour
    // type 6, then zero compression, filter and interlace), a zero checksum, and an empty IEND
    // chunk.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5) + Be32(0) + Be32(0) + "IEND" + Be32(0);
}

// Two hex digits make one byte, for example "ff" gives 0xFF; a final odd digit is ignored because
// the loop needs i + 1 < size.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Archives anyone could put beside the program: each is refused with a message, quickly, and the
// list loaded before stays as it was.
TEST_F(Archives, DamagedOrHostileArchivesAreRefusedAndKeepTheList) {
    std::string good = RawArchive({{"Jedna", 2, 2, 1, Png(2, 2)}});
    plat::LoadImageListData(plat::List::Figury, good, "good.dxg");
    ASSERT_EQ(plat::ImageCount(plat::List::Figury), 1);

    // The first 33 bytes of this PNG are the 8-byte signature and the 25-byte IHDR chunk (length,
    // type, 13 data bytes, checksum), so substr(0, 33) keeps exactly those and the cases splice
    // their own chunks after them.
    std::string png = Png(4, 4);
    // The tRNS chunk claims 1000 bytes where the entry holds a few.
    std::string trns = png.substr(0, 33) + Be32(1000) + "tRNS" + std::string(6, '\xFF');
    std::string tail = png + "junk";
    // IEND has no data, so its chunk is 12 bytes (length, type, checksum); dropping the last 12
    // removes exactly it.
    std::string noEnd = png.substr(0, png.size() - 12);
    // what labels the case in failure messages, and says is the text the error message must
    // contain.
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"no picture data", FromHex("4b56445801000000010000000000020202010000000000"), "not a PNG"},
        {"no patterns", RawArchive({{"T", 4, 4, 0, png}}), "empty"},
        {"tRNS past the data", RawArchive({{"T", 4, 4, 1, trns}}), "runs past"},
        {"chunk longer than the PNG's own limit",
         RawArchive({{"T", 4, 4, 1, png.substr(0, 33) + Be32(0xFFFFFFF0u) + "tRNS" + Be32(0)}}),
         "runs past"},
        {"no IEND", RawArchive({{"T", 4, 4, 1, noEnd}}), "ends inside"},
        {"bytes after IEND", RawArchive({{"T", 4, 4, 1, tail}}), "after its end"},
        {"PNG bigger than its entry", RawArchive({{"T", 2, 2, 1, png}}), "wrong size"},
        {"40000 x 40000 in both",
         RawArchive({{"Obr", 40000, 40000, 1, PngHeaderOnly(40000, 40000)}}), "too large"},
        {"40000 x 40000 in the PNG", RawArchive({{"Obr", 4, 4, 1, PngHeaderOnly(40000, 40000)}}),
         "wrong size"},
        {"height times patterns beyond int",
         RawArchive({{"Obr", 1, 65535, 65535, PngHeaderOnly(1, 65535u * 65535u)}}), "too large"},
        {"many pictures, together too large",
         RawArchive(std::vector<RawEntry>(60, {"Velky", 800, 600, 1, PngHeaderOnly(800, 600)})),
         "too large"},
        {"no PNG signature", RawArchive({{"T", 4, 4, 1, "GIF89a" + png.substr(6)}}), "not a PNG"},
        {"header not first", RawArchive({{"T", 4, 4, 1, png.substr(0, 8) + png.substr(33)}}),
         "header"},
    };
    for (const Case& c : cases) {
        // Each refusal must come within 100 ms times kTimeScale, even for archives that declare
        // huge pictures.
        auto t0 = std::chrono::steady_clock::now();
        try {
            plat::LoadImageListData(plat::List::Figury, c.bytes, "bad.dxg");
            // ADD_FAILURE rather than FAIL, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const plat::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.what << ": " << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - t0,
                  std::chrono::milliseconds(100 * kTimeScale))
            << c.what;
        // After every refusal the list still holds only the one good picture.
        EXPECT_EQ(plat::ImageCount(plat::List::Figury), 1) << c.what;
    }
}

// The program started with a damaged archive shows what is wrong over the screen and goes on.
TEST(ArchivesInTheGame, ADamagedArchiveAtStartGivesTheRedBand) {
    namespace fs = std::filesystem;
    // A game directory is rebuilt from links to the real one, with hlavnimenu.dxg alone replaced
    // by damaged bytes.
    std::string dir = MakeTempDir();
    for (const char* sub : {"Midy", "Zvuky", "Fonty"})
        fs::create_directory_symlink(fs::path(KV_GAME_DIR) / sub, fs::path(dir) / sub);
    fs::create_directory(fs::path(dir) / "video");
    for (const auto& f : fs::directory_iterator(fs::path(KV_GAME_DIR) / "video"))
        if (f.path().filename() != "hlavnimenu.dxg")
            fs::create_symlink(f.path(), fs::path(dir) / "video" / f.path().filename());
    std::ofstream(fs::path(dir) / "video" / "hlavnimenu.dxg", std::ios::binary)
        << FromHex("4b56445801000000010000000000020202010000000000");

    // The script runs 30 frames, then writes the game state to s.json.
    ScriptRun run = RunGameScript("frames 30\nstate s.json\n", dir);
    // An exit code of 0 shows the program carried on after the bad archive.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\"video/hlavnimenu.dxg\" is not a picture archive: picture 1 is "
                              "not a PNG"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(JsonValue(run.File("s.json"), "CurrentScreen"), "\"Intro\"");
}

// The loader takes the largest real pictures: a full screen, and many patterns of a piece.
TEST_F(Archives, ScreenSizedAndManyPatternedPicturesLoad) {
    // The second picture is a strip 52 wide and 52 * 36 = 1872 high, holding 36 patterns of 52 x
    // 52.
    std::string bytes = RawArchive(
        {{"Pozadi", 800, 600, 1, Png(800, 600)}, {"Figury", 52, 52, 36, Png(52, 52 * 36)}});
    plat::LoadImageListData(plat::List::Figury, bytes, "big.dxg");
    EXPECT_EQ(plat::ImageCount(plat::List::Figury), 2);
    EXPECT_EQ(plat::PatternCount(plat::List::Figury, 1), 36);
}

TEST_F(Archives, EffectsAreFoundByNameIgnoringCaseAndAMissingOneIsReportedOnce) {
    ::testing::internal::CaptureStderr();
    plat::PlayWave("klik", -2000);
    plat::PlayWave("POLOZIT");
    plat::PlayWave("Hrom");
    plat::PlayWave("hrom", -2000);
    plat::PlayWave("Hrom");
    // Hrom is looked up three times under two spellings but reported once; klik and POLOZIT are
    // found.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kvadrilon: Wave 'Hrom' not found\n");
}

} // namespace
