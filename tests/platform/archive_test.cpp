#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive_writer.h"
#include "support/headless_fixture.h"

namespace {

using Archives = HeadlessGame;

cairo_surface_t* Solid(int w, int h, double r, double g, double b, double a) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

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
    w.Add("DvaVzory", two, 4, 4, 2);
    w.Add("Pruhledny", clear, 5, 5);
    w.Write("test.dxg");
    for (auto* s : {red, two, clear}) cairo_surface_destroy(s);

    plat::LoadImageList(plat::List::ImageList, "test.dxg");
    ASSERT_EQ(plat::ImageCount(plat::List::ImageList), 3);
    EXPECT_EQ(plat::FindImage(plat::List::ImageList, "cervena"), 0);
    EXPECT_EQ(plat::FindImage(plat::List::ImageList, "DVAVZORY"), 1);
    EXPECT_EQ(plat::PatternCount(plat::List::ImageList, 1), 2);
    int width, height;
    plat::ImageSize(plat::List::ImageList, 0, width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 6);

    plat::Fill(0x00FF00); // green
    std::uint16_t green = PixelAt(0, 0);
    plat::Draw(plat::List::ImageList, "Cervena", 20, 20);
    plat::Draw(plat::List::ImageList, "Pruhledny", 40, 40);
    plat::DrawAt(plat::List::ImageList, 1, 60, 60, 1);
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
    plat::LoadImageList(plat::List::StaleObrazky, "good.dxg");

    try {
        plat::Draw(plat::List::StaleObrazky, "Dva", 0, 0);
        FAIL();
    } catch (const plat::Error& e) {
        EXPECT_STREQ(e.what(), "Image 'Dva' not found");
    }
    std::ifstream in("good.dxg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (const std::string& bad :
         {std::string("nonsense"), bytes.substr(0, bytes.size() - 10), std::string()}) {
        std::ofstream("bad.dxg", std::ios::binary) << bad;
        EXPECT_THROW(plat::LoadImageList(plat::List::StaleObrazky, "bad.dxg"), plat::Error);
        EXPECT_EQ(plat::ImageCount(plat::List::StaleObrazky), 1);
    }
    EXPECT_THROW(plat::LoadImageList(plat::List::StaleObrazky, "missing.dxg"), plat::Error);
}

TEST_F(Archives, EffectsAreFoundByNameIgnoringCaseAndAMissingOneIsReportedOnce) {
    ::testing::internal::CaptureStderr();
    plat::PlayWave("klik", -2000);
    plat::PlayWave("POLOZIT");
    plat::PlayWave("Hrom");
    plat::PlayWave("hrom", -2000);
    plat::PlayWave("Hrom");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kvadrilon: Wave 'Hrom' not found\n");
}

} // namespace
