// The menu screens: intro, main menu with the quit dialog, game type, choice of game, players'
// names, credits, and the in-game menu of network games.
#include <iterator>
#include <string>

#include "ai/computer.h"
#include "games/new_game.h"
#include "net/net.h"
#include "platform/platform.h"
#include "shell/form.h"
#include "shell/screens.h"
#include "shell/state.h"
#include "table/game_table.h"
#include "table/outbox.h"
#include "text/cp1250.h"
#include "ui/text_entry.h"

namespace {

using plat::List;

// An open rectangle: the pointer is inside only strictly between the bounds.
struct Box {
    // Bounds are exclusive on all four sides. For example, kBack {0, 540, 60, 600} holds x from 1
    // to 59 and y from 541 to 599.
    int l, t, r, b;
    bool Holds(int x, int y) const { return l < x && x < r && t < y && y < b; }
};

void Background() {
    // Picture 0 of the StaleObrazky list, drawn at the top left; most menu frames start with it.
    plat::DrawAt(List::StaleObrazky, 0, 0, 0);
}

// Main menu buttons 1..6: picture position (the hit box is 75 x 75 from there).
constexpr int kMenuButtons[6][2] = {{226, 118}, {103, 265}, {164, 387},
                                    {296, 477}, {462, 408}, {595, 330}};

// k is 1-based, as HoverItem is. For example, k = 3 gives {164, 387, 239, 462}, so the pointer
// counts as inside for x from 165 to 238.
Box MenuBox(int k) {
    int x = kMenuButtons[k - 1][0], y = kMenuButtons[k - 1][1];
    return {x, y, x + 75, y + 75};
}

// The back button in the bottom-left corner and the play button in the bottom-right corner, each
// 60 x 60.
constexpr Box kBack{0, 540, 60, 600};
constexpr Box kPlay{740, 540, 800, 600};
// The quit dialog's two buttons, at the same positions where MainMenuFrame draws the "Ano" and
// "Ne" highlights.
constexpr Box kYes{269, 301, 349, 341};
constexpr Box kNo{450, 301, 530, 341};

// Records the game and moves to the names screen. The white plate is reset to the stored local
// name, while the black plate keeps whatever it already holds unless it still has the empty
// marker. Against the computer, the stored computer choice is read first and then the computer's
// names are applied for game n.
void ChooseGame(int n) {
    ChosenGame = static_cast<u8>(n);
    CurrentScreen = "JmenaHracu";
    WhiteName = LocalWhiteName;
    if (BlackName.IsEmptyMarker()) BlackName = LocalBlackName;
    if (ComputerChosen == 1) {
        ReadComputerChoice();
        ApplyComputerNames(n);
    }
}

// Does nothing when no game row exists for ChosenGame. Against the computer, the names are applied
// again and the choice is stored before the game starts. VersusComputer and ComputerSide are set
// only after StartNewGame. ScreenLoadPending asks the frame loop for the new screen's load step,
// and clearing SuspendedGame greys out the resume button.
void StartChosenGame() {
    if (!GameByNumber(ChosenGame)) return;
    if (ComputerChosen == 1) {
        ApplyComputerNames(ChosenGame);
        WriteComputerChoice();
    }
    CurrentScreen = GameScreenKey(ChosenGame);
    StartNewGame(ChosenGame);
    if (ComputerChosen == 1) {
        VersusComputer = 1;
        ComputerSide = ComputerSideFor(ChosenGame, PlayerMovesFirst == 1);
    }
    ScreenLoadPending = 1;
    SuspendedGame = 0;
}

// Writes a name centred in its plate.
void NameText(std::string_view name, int left, int y) {
    plat::SetFont("Arial", 22, 0);
    // Centres the name in a 249-pixel plate. For example, a text 100 pixels wide with left = 160
    // starts at 160 + 149 / 2 = 234. A name wider than 249 pixels starts to the left of the plate.
    plat::TextOut(left + (249 - plat::TextWidth(name)) / 2, y, name);
}

} // namespace

// ----- Intro ------------------------------------------------------------------------------------
void IntroFrame() {
    plat::Draw(List::ImageList, "Intro", 0, 0);
    // The intro picture is drawn on the frame that switches screens too. The counter keeps
    // counting afterwards, but it is only read while this screen is current.
    if (IntroFrames > 200) {
        CurrentScreen = "HlavniMenu";
        ScreenLoadPending = 1;
    }
    ++IntroFrames;
}

// ----- Main menu and quit dialog ----------------------------------------------------------------
void MainMenuFrame() {
    Background();
    for (int k = 1; k <= 6; ++k) {
        // "Pokračovat" is drawn faded while there is no game to resume.
        if (k == 2 && SuspendedGame <= 0)
            plat::Draw(List::ImageList, "MenuPokracovatNeaktivni", kMenuButtons[1][0],
                       kMenuButtons[1][1]);
        else
            plat::DrawAt(List::ImageList, k - 1, kMenuButtons[k - 1][0], kMenuButtons[k - 1][1]);
        // Every button except the hovered one gets the ZamerovacFalse overlay. While the dialog is
        // open, all of them get it, because hovering then refers to the dialog's buttons.
        if (!(HoverItem == k && ExitDialogOpen == 0))
            plat::Draw(List::ImageList, "ZamerovacFalse", kMenuButtons[k - 1][0],
                       kMenuButtons[k - 1][1]);
    }
    // Picture 6 marks the hovered button, but only while the dialog is closed.
    if (HoverItem >= 1 && HoverItem <= 6 && ExitDialogOpen == 0)
        plat::DrawAt(List::ImageList, 6, kMenuButtons[HoverItem - 1][0],
                     kMenuButtons[HoverItem - 1][1]);
    // While the dialog is open, HoverItem 1 means "Ano" and 2 means "Ne", not menu buttons 1 and
    // 2.
    if (ExitDialogOpen == 1) {
        plat::Draw(List::ImageList, "DialogKonec", 250, 250);
        if (HoverItem == 1) plat::Draw(List::StaleObrazky, "Ano", 269, 301);
        if (HoverItem == 2) plat::Draw(List::StaleObrazky, "Ne", 450, 301);
    }
}

// HoverItem is only ever set here, never cleared: when the pointer leaves every box, the last
// hovered item stays and a click still acts on it.
void MainMenuHover(int x, int y) {
    if (ExitDialogOpen == 1) {
        if (kYes.Holds(x, y)) HoverItem = 1;
        if (kNo.Holds(x, y)) HoverItem = 2;
        return;
    }
    for (int k = 1; k <= 6; ++k) {
        // Button 2 cannot be hovered, and so cannot be clicked, without a suspended game.
        if (k == 2 && SuspendedGame <= 0) continue;
        if (MenuBox(k).Holds(x, y)) HoverItem = k;
    }
}

void MainMenuClick() {
    // Inside the dialog, "Ano" quits and closes any network session, and "Ne" just closes the
    // dialog; a click anywhere else does nothing.
    if (ExitDialogOpen == 1) {
        if (HoverItem == 1) {
            QuitProgram(true);
            CloseNetworkSession();
            NetworkGameActive = 0;
        } else if (HoverItem == 2) {
            ExitDialogOpen = 0;
        }
        return;
    }
    // Items 1 to 3 also request the new screen's load step; settings, credits and the quit dialog
    // do not.
    switch (HoverItem) {
    case 1:
        CurrentScreen = "TypHry";
        ScreenLoadPending = 1;
        break;
    case 2:
        // Resuming clears SuspendedGame, so the button goes inactive again until another game is
        // suspended.
        if (SuspendedGame > 0) {
            CurrentScreen = GameScreenKey(SuspendedGame);
            SuspendedGame = 0;
            ScreenLoadPending = 1;
        }
        break;
    case 3:
        CurrentScreen = "LoadSave";
        ScreenLoadPending = 1;
        break;
    case 4:
        CurrentScreen = "Nastaveni";
        break;
    case 5:
        CurrentScreen = "Autori";
        break;
    case 6:
        ExitDialogOpen = 1;
        break;
    default:
        break;
    }
}

// ----- Game type --------------------------------------------------------------------------------
void GameTypeFrame() {
    Background();
    plat::Draw(List::ImageList, "1compfalse", 175, 214);
    plat::Draw(List::ImageList, "2compfalse", 175, 304);
    plat::Draw(List::ImageList, "3compfalse", 175, 394);
    plat::Draw(List::StaleObrazky, "ZpetFalse", 0, 540);
    // Highlights are drawn 7 pixels in from their plain pictures. Item 3 is the back button, while
    // item 4 is the third option drawn at y 394.
    if (HoverItem == 1) plat::Draw(List::ImageList, "1comptrue", 182, 221);
    if (HoverItem == 2) plat::Draw(List::ImageList, "2comptrue", 182, 311);
    if (HoverItem == 3) plat::Draw(List::StaleObrazky, "ZpetTrue", 0, 540);
    if (HoverItem == 4) plat::Draw(List::ImageList, "3comptrue", 182, 401);
}

void GameTypeHover(int x, int y) {
    // Each option's box is 450 x 70 over its picture; none of the boxes overlap, so their order
    // does not matter.
    if (Box{175, 214, 625, 284}.Holds(x, y)) HoverItem = 1;
    if (Box{175, 304, 625, 374}.Holds(x, y)) HoverItem = 2;
    if (kBack.Holds(x, y)) HoverItem = 3;
    if (Box{175, 394, 625, 464}.Holds(x, y)) HoverItem = 4;
}

void GameTypeClick() {
    // Items 1 and 2 leave computer mode. Any plate that still shows the computer's name gets the
    // local player's name back.
    if (HoverItem == 1 || HoverItem == 2) {
        // Two people again: the computer's name leaves the second plate.
        if (ComputerChosen == 1) {
            if (BlackName == ComputerName()) BlackName = LocalBlackName;
            if (WhiteName == ComputerName()) WhiteName = LocalWhiteName;
        }
        ComputerChosen = 0;
    }
    if (HoverItem == 1) {
        CurrentScreen = "NovaHra";
    } else if (HoverItem == 4) {
        // Computer mode keeps the current names; ChooseGame applies the computer's names once a
        // game is picked.
        ComputerChosen = 1;
        CurrentScreen = "NovaHra";
    } else if (HoverItem == 2) {
        // The network screen starts with no row selected, re-selects the current provider, and
        // sets PlayMode 2.
        CurrentScreen = "SitovaHra";
        SelectedRow = -1;
        SelectProvider(ProviderIndex);
        PlayMode = 2;
    } else if (HoverItem == 3) {
        CurrentScreen = "HlavniMenu";
        ScreenLoadPending = 1;
    }
}

// ----- Choice of game ---------------------------------------------------------------------------
namespace {
// The buttons of the games, in the games' order.
constexpr int kGameButtons[][2] = {{343, 161}, {163, 388}, {577, 312}};
// One button per game: adding a game without a button entry fails to compile.
static_assert(std::size(kGameButtons) == kGameCount);
} // namespace

void GameChoiceFrame() {
    Background();
    for (int i = 0; i < kGameCount; ++i)
        plat::DrawAt(List::ImageList, i, kGameButtons[i][0], kGameButtons[i][1]);
    plat::Draw(List::StaleObrazky, "ZpetFalse", 0, 540);
    // The highlight for game n is ImageList picture n + 2, drawn 7 pixels in. With three games,
    // pictures 3 to 5 follow the plain pictures 0 to 2.
    if (HoverItem >= 1 && HoverItem <= kGameCount)
        plat::DrawAt(List::ImageList, HoverItem + 2, kGameButtons[HoverItem - 1][0] + 7,
                     kGameButtons[HoverItem - 1][1] + 7);
    // 4 is the back button, just past the game numbers 1 to kGameCount.
    if (HoverItem == 4) plat::Draw(List::StaleObrazky, "ZpetTrue", 0, 540);
}

void GameChoiceHover(int x, int y) {
    for (int i = 0; i < kGameCount; ++i) {
        int bx = kGameButtons[i][0], by = kGameButtons[i][1];
        // Each game's box is 150 x 70 from its button's position.
        if (Box{bx, by, bx + 150, by + 70}.Holds(x, y)) HoverItem = i + 1;
    }
    if (kBack.Holds(x, y)) HoverItem = 4;
}

void GameChoiceClick() {
    if (HoverItem >= 1 && HoverItem <= kGameCount) ChooseGame(HoverItem);
    // Going back skips the load step, unlike the other screen changes that set ScreenLoadPending.
    if (HoverItem == 4) CurrentScreen = "TypHry";
}

// ----- Players' names ---------------------------------------------------------------------------
namespace {

// Against the computer: the player's side (items 3 and 4: the side that moves first, the other)
// and the computer's strength (items 5, 6, 7), buttons of 120 x 36.
constexpr int kChoiceX[3] = {330, 460, 590};
// Rows of the side buttons (items 3 and 4) and the strength buttons (items 5 to 7).
constexpr int kSideY = 430, kStrengthY = 480;

Box ChoiceBox(int item) {
    // Items 3 and 4 take the first two columns and items 5 to 7 take all three. For example, item
    // 6 gives x 460 and y 480, so the box is {460, 480, 580, 516}.
    const int x = kChoiceX[item <= 4 ? item - 3 : item - 5];
    const int y = item <= 4 ? kSideY : kStrengthY;
    return {x, y, x + 120, y + 36};
}

void ComputerChoiceFrame() {
    plat::SetFont("Garamond kurzíva", 22, 0xD6F6FF);
    plat::TextOut(175, kSideY + 4, "Hrajete za:"_w);
    plat::TextOut(175, kStrengthY + 4, "Síla počítače:"_w);
    const GameRow* game = GameByNumber(ChosenGame);
    // Fallback pictures are used when no game row exists for ChosenGame.
    const char* sides[2] = {game ? game->computerSidePictures[0] : "PcBile",
                            game ? game->computerSidePictures[1] : "PcCerne"};
    for (int item = 3; item <= 7; ++item) {
        // Strength items give "PcSila1" to "PcSila3"; "False" or "True" is appended below to pick
        // the plain or the selected picture.
        const std::string name = item <= 4 ? sides[item - 3] : "PcSila" + std::to_string(item - 4);
        const Box b = ChoiceBox(item);
        // Item 3 is selected when the player moves first and item 4 otherwise. A strength item is
        // selected when item - 4 equals ComputerStrength, so the strengths are 1 to 3.
        const bool chosen =
            item <= 4 ? (item == 3) == (PlayerMovesFirst == 1) : item - 4 == ComputerStrength;
        plat::Draw(List::ImageList, name + "False", b.l, b.t);
        if (chosen) plat::Draw(List::ImageList, name + "True", b.l + 4, b.t + 4);
        // The hover frame, inset 2 pixels, appears only on a button that is not already selected.
        if (HoverItem == item && !chosen) {
            plat::SetPenColour(0x8EDCF3);
            plat::FrameRect(b.l + 2, b.t + 2, b.r - 2, b.b - 2);
        }
    }
}

} // namespace

void PlayerNamesFrame() {
    Background();
    // A game may name the sides on its plates (wolf and sheep: the sheep, the wolves).
    const GameRow* game = GameByNumber(ChosenGame);
    // Plates fall back to "Hrac1" and "Hrac2" when no game row exists.
    plat::Draw(List::ImageList, game ? game->firstPlayerPlate : "Hrac1", 157, 251);
    plat::Draw(List::ImageList, game ? game->secondPlayerPlate : "Hrac2", 403, 341);
    plat::Draw(List::ImageList, "VS", 402, 306);
    plat::Draw(List::StaleObrazky, "ZpetFalse", 0, 540);
    plat::Draw(List::StaleObrazky, "HratFalse", 740, 540);
    if (HoverItem == 1) plat::Draw(List::StaleObrazky, "ZpetTrue", 0, 540);
    if (HoverItem == 2) plat::Draw(List::StaleObrazky, "HratTrue", 740, 540);

    if (ComputerChosen == 1) ComputerChoiceFrame();
    // DrawTextEntry sets TextEntryDone on a frame when typing finishes. Because this test comes
    // before the entry is drawn, the names are stored on the next frame, after the last typed text
    // has reached WhiteName or BlackName.
    if (TextEntryDone == 1) {
        ActiveTextField = 0;
        TextEntryDone = 0;
        PointerVisible = 1;
        if (ComputerChosen == 1) {
            // Against the computer only the player's own name is kept, as the first player's.
            LocalWhiteName = ComputerNameField(ChosenGame, 1) ? BlackName : WhiteName;
        } else {
            LocalWhiteName = WhiteName;
            LocalBlackName = BlackName;
        }
    }
    if (ActiveTextField == 1) {
        std::string result;
        // While field 1 is active, its current text replaces WhiteName on every frame.
        DrawTextEntry(160, 404, 255, result, TextEntryDone, 1, kEmptyMarker, 22, "Arial", 0);
        WhiteName = result;
    }
    if (ActiveTextField == 2) {
        std::string result;
        DrawTextEntry(406, 650, 345, result, TextEntryDone, 1, kEmptyMarker, 22, "Arial", 0);
        BlackName = result;
    }
    // Both names are drawn on every frame, including while one is being edited, from the values
    // just updated above.
    NameText(WhiteName, 160, 255);
    NameText(BlackName, 406, 345);
}

void PlayerNamesHover(int x, int y) {
    // Items 3 to 7 can only be hovered against the computer.
    if (kBack.Holds(x, y)) HoverItem = 1;
    if (kPlay.Holds(x, y)) HoverItem = 2;
    if (ComputerChosen == 1)
        for (int item = 3; item <= 7; ++item)
            if (ChoiceBox(item).Holds(x, y)) HoverItem = item;
}

void PlayerNamesClick(int x, int y) {
    if (HoverItem == 1) CurrentScreen = "NovaHra";
    if (HoverItem == 2) StartChosenGame();
    // Switching sides moves the player's name: the name is kept (an empty marker becomes ""), the
    // side is set, and ApplyComputerNames places both names again.
    if (ComputerChosen == 1 && (HoverItem == 3 || HoverItem == 4)) {
        // The player's name moves with the player to the other plate.
        const std::string player = LocalWhiteName.IsEmptyMarker() ? "" : LocalWhiteName.Str();
        PlayerMovesFirst = HoverItem == 3 ? 1 : 0;
        LocalWhiteName = player;
        ApplyComputerNames(ChosenGame);
    }
    if (ComputerChosen == 1 && HoverItem >= 5 && HoverItem <= 7)
        ComputerStrength = static_cast<u8>(HoverItem - 4);
    const bool computerPlate1 = ComputerChosen == 1 && ComputerNameField(ChosenGame, 1);
    const bool computerPlate2 = ComputerChosen == 1 && ComputerNameField(ChosenGame, 2);
    // The plate boxes are tested against the click position rather than HoverItem, and they match
    // the 250 x 40 plate pictures. The computer's plate cannot be edited.
    if (Box{157, 251, 407, 291}.Holds(x, y) && !computerPlate1) {
        ActiveTextField = 1;
        // The pointer is hidden while a name is typed; PlayerNamesFrame shows it again when typing
        // is done.
        PointerVisible = 0;
    }
    if (Box{403, 341, 653, 381}.Holds(x, y) && !computerPlate2) {
        ActiveTextField = 2;
        PointerVisible = 0;
    }
}

// ----- Credits ----------------------------------------------------------------------------------
void CreditsFrame() {
    plat::Draw(List::StaleObrazky, "Autori", 0, 0);
}

void CreditsClick() {
    // Any click returns to the main menu, without a load step.
    CurrentScreen = "HlavniMenu";
}

// ----- In-game menu of network games -------------------------------------------------------------
void EscMenuHover(int x, int y) {
    // Unlike the other hover tests, this one clears HoverItem first, so a click outside every item
    // does nothing.
    HoverItem = 0;
    for (int n = 1; n <= 4; ++n) {
        // Item n's row lies 25 pixels below the previous one. For example, item 3 holds y from 204
        // to 224 and x from 187 to 299.
        if (!Box{186, 153 + 25 * (n - 1), 300, 175 + 25 * (n - 1)}.Holds(x, y)) continue;
        // Items 2 and 3 are always available. Item 1 is available only to the host. Item 4 also
        // needs a game row whose editPanel is set; the row is checked for null before editPanel is
        // read.
        bool available = n == 2 || n == 3 || (n == 1 && IsHost()) ||
                         (n == 4 && IsHost() && GameOnScreenRow() && GameOnScreenRow()->editPanel);
        if (available) HoverItem = n;
    }
    if (Box{193, 264, 295, 289}.Holds(x, y)) HoverItem = 5;
}

void EscMenuClick() {
    switch (HoverItem) {
    case 1:
        // Items 1 and 3 remember the game on screen so that the main menu's resume button can
        // return to it.
        SuspendedGame = static_cast<i8>(GameOnScreen());
        CurrentScreen = "LoadSave";
        ScreenLoadPending = 1;
        EscMenuOpen = 0;
        LeftViaGameMenu = 1;
        break;
    case 2:
        // Giving up is posted to the other side before this side leaves for the network settings
        // screen. The chat log is emptied.
        Post({Tell::GaveUp});
        CurrentScreen = "SitoveNastaveni";
        ScreenLoadPending = 1;
        EndGameOverlays();
        ChatCount = 0;
        ChatViewEnd = 0;
        break;
    case 3:
        SuspendedGame = static_cast<i8>(GameOnScreen());
        CurrentScreen = "Nastaveni";
        EscMenuOpen = 0;
        LeftViaGameMenu = 1;
        break;
    case 4:
        // Toggles edit mode and posts the state it ends in, so the other side can follow.
        EditMode = EditMode == 1 ? 0 : 1;
        Post({EditMode == 1 ? Tell::EditPanelOpened : Tell::EditPanelClosed});
        EscMenuOpen = 0;
        break;
    case 5:
        EscMenuOpen = 0;
        break;
    default:
        break;
    }
}
