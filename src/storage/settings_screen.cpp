// The settings screen "Nastaveni": which piece pictures each game uses with their preview,
// music and sounds, what the chess screen shows, two rows of draughts, move announcements and
// the chat colour. Changes take effect at once; leaving the screen writes them to the settings
// file.
#include "platform/platform.h"
#include "shell/state.h"
#include "storage/screens.h"
#include "storage/settings_file.h"
#include "table/game_table.h"
#include "text/cp1250.h"
#include "ui/sound.h"

namespace {

using plat::List;

constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kAqua = 0xFFFF00;
constexpr std::int32_t kBlue = 0xFF0000;

// An inclusive box of pixels.
bool In(int x, int y, int left, int top, int right, int bottom) {
    return left <= x && x <= right && top <= y && y <= bottom;
}

// The game whose pieces the screen shows.
const GameRow& ShownGame() {
    const GameRow* game = GameByNumber(Settings.PieceSetGame);
    return game ? *game : *GameByNumber(1);
}

// The Figury item of the game whose pieces the screen shows (one with a piece set).
int ChosenSet() {
    return Settings.*(ShownGame().pieceSet);
}

void Toggle(u8& flag) {
    flag = flag == 1 ? 0 : 1;
}

void DrawPictures() {
    plat::Draw(List::StaleObrazky, "Podklad", 0, 0);
    plat::Draw(List::StaleObrazky, "NastFig", 66, 166);
    plat::Draw(List::StaleObrazky, "NastNahled", 66, 439);
    plat::Draw(List::StaleObrazky, "NastTab", 171, 164);
    plat::Draw(List::StaleObrazky, "NastZvuk", 402, 163);
    plat::Draw(List::StaleObrazky, "NastChat", 541, 167);
    plat::Draw(List::StaleObrazky, "NastOstatni", 402, 262);
}

void DrawPieceSetList() {
    plat::SetFont("Arial", 11, kBlack);
    const int h = plat::TextHeight("A");
    // The chosen row lies on a dark band, the hovered one on a light band.
    if (!ShownGame().pieceSet) {
        plat::Draw(List::StaleObrazky, "RadekTmavyUzky", 174, 170);
        plat::SetFont("Arial", 11, kAqua);
        plat::TextOut(178, 170, ShownGame().ownPiecesTitle);
        return;
    }
    for (int i = 0; i < plat::ImageCount(List::Figury); ++i) {
        std::int32_t colour = kBlack;
        if (i == ChosenSet()) colour = kAqua;
        if (i == HoverRow) colour = kBlue;
        if (i == HoverRow)
            plat::Draw(List::StaleObrazky, "RadekSvetlyUzky", 174, 170 + h * i);
        else if (i == ChosenSet())
            plat::Draw(List::StaleObrazky, "RadekTmavyUzky", 174, 170 + h * i);
        plat::SetFont("Arial", 11, colour);
        plat::TextOut(178, 170 + h * i, plat::ImageName(List::Figury, i));
    }
}

void DrawMarks() {
    plat::Draw(List::StaleObrazky, "o", 66, 188 + 28 * (Settings.PieceSetGame - 1));
    const struct {
        u8 flag;
        int x, y;
    } crosses[] = {
        {Settings.ShowPiecePreview, 66, 439}, {Settings.MusicOn, 402, 187},
        {Settings.SoundOn, 402, 215},         {Settings.ShowClocks, 402, 287},
        {Settings.ShowMoveList, 402, 315},    {Settings.ShowCheckNotice, 402, 343},
        {Settings.DraughtsTwoRows, 402, 371}, {Settings.AnnouncementsOn, 542, 187},
    };
    for (const auto& c : crosses)
        if (c.flag == 1) plat::Draw(List::StaleObrazky, "X", c.x, c.y);
}

void DrawPreview() {
    if (Settings.ShowPiecePreview != 1) return;
    if (!ShownGame().pieceSet) {
        plat::Draw(List::StaleObrazky, ShownGame().ownPiecePictures[0], 102, 509);
        plat::Draw(List::StaleObrazky, ShownGame().ownPiecePictures[1], 152, 509);
        return;
    }
    // A set number that names no set shows the first set, as the game screens draw it.
    int set = ChosenSet();
    if (set < 0 || set >= plat::ImageCount(List::Figury)) set = 0;
    for (int i = 0; i < 12; ++i) plat::DrawAt(List::Figury, set, 102 + 50 * i, 509, i);
}

} // namespace

void SettingsFrame() {
    DrawPictures();
    DrawPieceSetList();
    DrawMarks();
    DrawPreview();
    if (NetworkGameActive == 1)
        plat::Draw(List::StaleObrazky, Settings.DraughtsTwoRows == 1 ? "xfalse" : "ctverecek", 402,
                   371);
    plat::Draw(List::StaleObrazky, HoverItem == 1 ? "ZpetTrue" : "ZpetFalse", 0, 540);
    plat::Draw(List::StaleObrazky, "O", 542 + 43 * (Settings.ChatColour - 1), 215);
}

void SettingsHover(int x, int y) {
    HoverRow = -1;
    PreviousHoverItem = HoverItem;
    HoverItem = 0;
    if (In(x, y, 1, 541, 59, 599)) HoverItem = 1;
    if (ShownGame().pieceSet && In(x, y, 172, 165, 369, 462))
        for (int i = 0; i < 20; ++i)
            if (170 + 17 * i <= y && y <= 186 + 17 * i) HoverRow = i;
    if (HoverItem != PreviousHoverItem && HoverItem == 1 && Settings.SoundOn == 1)
        PlayEffect("najeti", -2000);
}

void SettingsClick(int x, int y) {
    SettingsRecord& s = Settings;
    bool changed = true;
    if (HoverItem == 1) {
        if (s.SoundOn == 1) PlayEffect("klik", -2000);
        HoverItem = 0;
        LeaveSettingsScreen();
        return;
    }
    // One box a game, in the games' order.
    int gameBox = 0;
    for (int n = 1; n <= kGameCount; ++n)
        if (In(x, y, 67, 188 + 28 * (n - 1), 89, 210 + 28 * (n - 1))) gameBox = n;
    if (gameBox != 0) {
        s.PieceSetGame = static_cast<u8>(gameBox);
    } else if (In(x, y, 67, 440, 89, 462)) {
        Toggle(s.ShowPiecePreview);
    } else if (In(x, y, 403, 188, 425, 210)) {
        Toggle(s.MusicOn);
        if (s.MusicOn == 0 && plat::MusicPlaying()) plat::MusicPause();
        if (s.MusicOn == 1) {
            try {
                plat::MusicPlay();
            } catch (const plat::Error& e) {
                plat::ReportError(e.what());
            }
        }
    } else if (In(x, y, 403, 216, 425, 238)) {
        Toggle(s.SoundOn);
    } else if (In(x, y, 403, 288, 425, 310)) {
        Toggle(s.ShowClocks);
    } else if (In(x, y, 403, 316, 425, 338)) {
        Toggle(s.ShowMoveList);
    } else if (In(x, y, 403, 344, 425, 366)) {
        Toggle(s.ShowCheckNotice);
    } else if (In(x, y, 403, 372, 425, 394) && NetworkGameActive == 0) {
        Toggle(s.DraughtsTwoRows);
    } else if (In(x, y, 543, 188, 565, 210)) {
        Toggle(s.AnnouncementsOn);
    } else {
        changed = false;
        for (int i = 0; i < 5; ++i) {
            if (In(x, y, 543 + 44 * i, 216, 565 + 44 * i, 238)) {
                s.ChatColour = static_cast<u8>(i + 1);
                changed = true;
            }
        }
    }
    if (changed && s.SoundOn == 1) PlayEffect("klik", -2000);
    if (HoverRow >= 0 && HoverRow < plat::ImageCount(List::Figury)) {
        const GameRow* game = GameByNumber(s.PieceSetGame);
        if (game && game->pieceSet) s.*(game->pieceSet) = HoverRow;
    }
}

void LeaveSettingsScreen() {
    // The player can always leave: a file that cannot be written is reported, and the changes
    // then hold until the program ends.
    try {
        WriteSettingsFile();
    } catch (const plat::Error& e) {
        plat::ReportError(std::string(e.what()) +
                          " \u2013 nastavení platí jen do ukončení programu");
    }
    if (NetworkGameActive == 1) {
        CurrentScreen = GameScreenKey(SuspendedGame);
        ScreenLoadPending = 1;
    } else {
        CurrentScreen = "HlavniMenu";
    }
}
