// A picture archive, as anyone could put it into the game's video folder. A bad archive is
// refused with plat::Error and leaves the list as it was; a good one draws every pattern of
// every picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/platform.h"
#include "platform/session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::Options o;
    o.headless = true;
    plat::Init(o);
    // The pictures are freed before the lists that hold them go at exit, or LeakSanitizer
    // counts the last archive's surfaces as leaked; the session object is made first so that it
    // outlives the shutdown that closes it.
    plat::net::SessionOpen();
    std::atexit([] { plat::Shutdown(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using plat::List;
    int before = plat::ImageCount(List::ImageList);
    try {
        plat::LoadImageListData(List::ImageList,
                                std::string_view(reinterpret_cast<const char*>(data), size),
                                "fuzz.dxg");
    } catch (const plat::Error&) {
        if (plat::ImageCount(List::ImageList) != before) std::abort();
        return 0;
    }
    for (int i = 0; i < plat::ImageCount(List::ImageList); ++i) {
        int w = 0, h = 0;
        plat::ImageSize(List::ImageList, i, w, h);
        if (w < 1 || w > plat::kScreenW || h < 1 || h > plat::kScreenH) std::abort();
        for (int p = 0; p < plat::PatternCount(List::ImageList, i); ++p)
            plat::DrawAt(List::ImageList, i, (p * 7) % plat::kScreenW - w / 2, 0, p);
    }
    return 0;
}
