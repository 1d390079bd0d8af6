// The failure band over the screen speaks Czech, whatever the error output says.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace {

TEST(ErrorBand, SaysInCzechWhatFailed) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Image 'Hrac1' not found", "Chyba v datech hry: chybí obrázek „Hrac1“"},
        {"\"video/novahra.dxg\" is not a picture archive: too large",
         "Chyba v datech hry: archiv „video/novahra.dxg“ je poškozený"},
        {"Cannot open file \"video/figury.dxg\"",
         "Chyba v datech hry: soubor „video/figury.dxg“ nelze přečíst"},
        {"Wave 'klik' not found", "Chyba v datech hry: chybí zvuk „klik“"},
        {"The settings file \"nastaveni.sdo\" holds invalid values",
         "Soubor nastavení „nastaveni.sdo“ je poškozený; platí výchozí nastavení"},
        {"Cannot write \"shot.png\": disk full", "Soubor „shot.png“ nelze zapsat"},
        // What the program already says in Czech stays as it is.
        {"Nelze zapsat soubor „Ulozene hry/seznam.sdo“: No space left on device",
         "Nelze zapsat soubor „Ulozene hry/seznam.sdo“: No space left on device"},
        // Anything else: a Czech sentence, the details in the error output.
        {"std::bad_alloc", "Nastala chyba programu (podrobnosti ve výpisu chyb)"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::ErrorBandText(c.message), c.shown) << c.message;
}

} // namespace
