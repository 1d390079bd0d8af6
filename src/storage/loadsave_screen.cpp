// The load/save screen "LoadSave": the list of saved games with Load, Save and Delete, the
// title line of a save, and the dialog that confirms overwriting a saved game.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "net/net.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "shell/state.h"
#include "storage/saved_games.h"
#include "storage/screens.h"
#include "table/game_table.h"
#include "table/panels.h"
#include "text/cp1250.h"
#include "ui/sound.h"
#include "ui/text_entry.h"

namespace {

using plat::List;

constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kAqua = 0xFFFF00;
constexpr std::int32_t kBlue = 0xFF0000;

bool In(int x, int y, int left, int top, int right, int bottom) {
    return left <= x && x <= right && top <= y && y <= bottom;
}

bool DialogOpen() {
    return LoadSaveDialogState >= 0 && LoadSaveDialogState <= 2;
}

// The title line of a save takes the keyboard until Enter confirms it.
bool TitleBeingTyped() {
    return PendingListOperation == 2 && TextEntryDone == 0;
}

bool SlotUsed(int index) {
    return index >= 0 && index < kSavedGameSlots && SavedGameList.Used[index] == 1;
}

// The number (1..20) of the first free slot; 21 when all are used.
int FirstFreeSlot() {
    int f = 1;
    while (f <= kSavedGameSlots && SavedGameList.Used[f - 1] == 1) ++f;
    return f;
}

bool GameToSave() {
    return SuspendedGame > 0 || NetworkGameActive == 1;
}

// Save lights for a game on hold while a slot is free or a row is chosen; never while the list
// on the disk could not be read.
bool SaveLit() {
    return SavedGameListLocked == 0 && GameToSave() &&
           (!SlotUsed(kSavedGameSlots - 1) || SelectedRow >= 0);
}

void Notice(std::string_view text, const std::string& detail) {
    NoticeKind = kStorageNotice;
    StorageNoticeText.assign(text);
    // The notice says it to the player; the details go to the error output.
    if (!detail.empty()) plat::LogError(detail);
}

// The proposed title: the two names around " vs. ".
// The proposed title, with the blank that every confirmed text ends with (the entry line's slot
// for the next character), in 30 characters with it.
std::string ProposedTitle() {
    return ShortTitle(WhiteName.View(), BlackName.View(), 29) + " ";
}

// Ends a save that is being typed or waits for its dialog: the typed text is dropped and the
// list is read again from its file.
void CancelSave() {
    std::memset(EntryBuffer, ' ', sizeof EntryBuffer);
    EntryLength = 1;
    EntryResetPending = 1;
    TextEntryActive = 0;
    TextEntryDone = 0;
    PendingListOperation = 0;
    LoadSaveDialogState = -1;
    SaveSlot = 0;
    RereadSavedGameList();
}

// ----- The three operations, run on the frame after their click ------------------------------

// Hosts a saved network game anew. Its stored name is the whole session name: the title, the
// lock mark, the onlooker flag and, after a second "#", the password, which the others do not
// see. Throws plat::Error when the game cannot be hosted.
void HostSavedNetworkGame(const GameStateBlock& saved) {
    const std::string full(saved.NetGameName.View());
    const auto first = full.find('#');
    const auto second = first == std::string::npos ? first : full.find('#', first + 1);
    const std::string shown = full.substr(0, second);
    const std::string password = second == std::string::npos ? "" : full.substr(second + 1);
    SelectProvider(0);
    plat::net::CreateSession(shown, password, saved.OwnPlayerName.View());
    LocalPlayerName = saved.OwnPlayerName;
    SpectatorsAllowed =
        first != std::string::npos && first + 2 < full.size() && full[first + 2] == '1' ? 1 : 0;
    NetGamePassword = password.empty() ? std::string(kEmptyMarker) : password;
}

void LoadStep() {
    const int k = SelectedRow + 1;
    PendingListOperation = 0;
    if (!SlotUsed(k - 1)) return;
    auto game = std::make_unique<SavedGame>();
    const std::string why = ReadSlotFiles(k, *game);
    if (!why.empty()) {
        Notice("hru nelze nahrát !"_w, why + "; hra zůstala, jak byla");
        return;
    }
    // Extras that cannot be read are told and left out: the game loads without them.
    if (const std::string extras = ReadSlotExtras(k, game->extras); !extras.empty())
        plat::ReportError(extras + "; hra se nahraje bez nich");
    const bool network = SavedGameList.Kinds[k - 1] < 0;
    if (network) {
        try {
            HostSavedNetworkGame(game->state);
        } catch (const plat::Error& e) {
            Notice("síťovou hru nelze založit !"_w,
                   std::string(e.what()) + "; hra zůstala, jak byla");
            return;
        }
    }
    InstallSavedGame(*game);
    if (network) {
        CreatedSession = 1;
        NetworkGameActive = 1;
        ResumedNetworkGame = 1;
        CurrentScreen = "SitoveNastaveni";
        PlayMode = 2;
    } else {
        CurrentScreen = GameScreenKey(ChosenGame);
    }
    ScreenLoadPending = 1;
    ClearChatLog();
    SuspendedGame = 0;
    SelectedRow = -1;
}

void WriteSave() {
    const int slot = SaveSlot;
    const SavedGameListRecord before = SavedGameList;
    PendingListOperation = 0;
    SelectedRow = -1;
    TextEntryDone = 0;
    LoadSaveDialogState = -1;
    SaveSlot = 0;
    if (slot < 1 || slot > kSavedGameSlots) return;
    auto game = std::make_unique<SavedGame>(CaptureSavedGame());
    // The game saved is the one on hold: a game chosen on the menus since then and never
    // started names another game than the board holds.
    if (SuspendedGame > 0) game->state.ChosenGame = static_cast<u8>(SuspendedGame);
    const int kind = game->state.ChosenGame;
    // Only a game that loads again is written.
    auto check = std::make_unique<SavedGame>();
    std::string why = DecodeSavedGame(EncodeGameState(game->state), EncodeMoveLog(game->log),
                                      EncodePointerState(game->pointer), *check);
    if (why.empty()) {
        SavedGameList.Used[slot - 1] = 1;
        SavedGameList.Kinds[slot - 1] = static_cast<i8>(NetworkGameActive == 1 ? -kind : kind);
        try {
            if (before.Used[slot - 1] != 1) KeepStrayFilesAside(slot);
            WriteSlotFilesAndList(slot, *game);
            return;
        } catch (const plat::Error& e) {
            why = e.what();
        }
    }
    if (!RereadSavedGameList()) {
        SavedGameList = before;
        if (before.Used[slot - 1] != 1) FreeSlot(SavedGameList, slot - 1);
    }
    Notice("hru nelze uložit !"_w, why + "; uložené hry zůstaly, jak byly");
}

void SaveStep(int h) {
    const int f = FirstFreeSlot();
    if (TextEntryDone == 0) {
        std::string result;
        if (SelectedRow < 0) {
            if (f > kSavedGameSlots) { // all slots used: only an overwrite can save
                CancelSave();
                return;
            }
            const std::string initial = ProposedTitle();
            DrawTextEntry(395, 637, 170 + h * (f - 1), result, TextEntryDone, 1, initial, 11,
                          "Arial", kBlack);
            SavedGameList.Titles[f - 1] = result;
            LoadSaveDialogState = 3;
            SaveSlot = static_cast<u8>(f);
        } else {
            const std::string initial(SavedGameList.Titles[SelectedRow].View());
            DrawTextEntry(395, 637, 170 + h * SelectedRow, result, TextEntryDone, 1, initial, 11,
                          "Arial", kBlack);
            SavedGameList.Titles[SelectedRow] = result;
            if (TextEntryDone == 1) LoadSaveDialogState = 0;
        }
    }
    // The dialog's buttons are gone once it is answered.
    if (TextEntryDone == 1 && (LoadSaveDialogState == 3 || LoadSaveDialogState == 4) &&
        (HoverItem == 5 || HoverItem == 6))
        HoverItem = 0;
    if (TextEntryDone == 1 && LoadSaveDialogState == 3) WriteSave();
    if (TextEntryDone == 1 && LoadSaveDialogState == 4) {
        RereadSavedGameList();
        LoadSaveDialogState = -1;
        SelectedRow = -1;
        PendingListOperation = 0;
        TextEntryDone = 0;
    }
}

void DeleteStep() {
    const int k = SelectedRow + 1;
    PendingListOperation = 0;
    HoverRow = -1;
    SelectedRow = -1;
    if (!SlotUsed(k - 1)) return;
    try {
        DeleteSavedGame(k);
    } catch (const plat::Error& e) {
        Notice("hru nelze smazat !"_w, e.what());
    }
}

// ----- Drawing --------------------------------------------------------------------------------

void DrawButtons() {
    plat::DrawAt(List::StaleObrazky, 0, 0, 0);
    plat::Draw(List::StaleObrazky, "Panel", 389, 164);
    // A button with nothing to act on is drawn faded (the same state its hover test asks).
    const bool chosen = SelectedRow >= 0;
    plat::Draw(List::ImageList, chosen && NetworkGameActive == 0 ? "LoadFalse" : "LoadNeaktivni",
               186, 164);
    plat::Draw(List::ImageList, SaveLit() ? "SaveFalse" : "SaveNeaktivni", 186, 219);
    plat::Draw(List::ImageList, chosen ? "DelFalse" : "DelNeaktivni", 186, 464);
    plat::Draw(List::ImageList, "Lista", 389, 518);
    plat::Draw(List::StaleObrazky, "ZpetFalse", 0, 540);
    if (HoverItem == 1) plat::Draw(List::ImageList, "LoadTrue", 193, 171);
    if (HoverItem == 2) plat::Draw(List::ImageList, "SaveTrue", 193, 226);
    if (HoverItem == 3) plat::Draw(List::ImageList, "DelTrue", 193, 471);
    if (HoverItem == 4) plat::Draw(List::StaleObrazky, "ZpetTrue", 0, 540);
}

void DrawList(int h) {
    const bool typing = PendingListOperation == 2 && TextEntryDone == 0;
    const int typedRow = !typing ? -1 : SelectedRow >= 0 ? SelectedRow : FirstFreeSlot() - 1;
    bool any = false;
    for (int i = 0; i < kSavedGameSlots; ++i) {
        if (!SlotUsed(i)) continue;
        any = true;
        const int y = 170 + h * i;
        std::int32_t colour = kBlack;
        if (i == SelectedRow) colour = kAqua;
        if (i == HoverRow) colour = kBlue;
        // A band under the hovered and the chosen row keeps their colours readable.
        if (i == HoverRow)
            plat::Draw(List::StaleObrazky, "RadekSvetly", 392, y);
        else if (i == SelectedRow)
            plat::Draw(List::StaleObrazky, "RadekTmavy", 392, y);
        if (i == typedRow) continue; // the entry line writes it
        // When it was saved, right of the title, and the game's sign.
        const std::string when = SavedAtText(i + 1);
        plat::SetFont("Arial", 8, i == SelectedRow && i != HoverRow ? 0xC8E8F4 : 0x20304A);
        const int whenX = 591 - plat::TextWidth(when);
        plat::TextOut(whenX, y + 3, when);
        plat::SetFont("Arial", 11, colour);
        plat::TextOut(395, y, FitToWidth(SavedGameList.Titles[i].View(), whenX - 4 - 395));
        const int kind = std::abs(SavedGameList.Kinds[i]);
        if (kind >= 1 && kind <= 3)
            plat::Draw(List::StaleObrazky, "IkonaHra" + std::to_string(kind), 594, y + 1);
    }
    if (!any && !typing) {
        const std::string_view none = "žádné uložené hry"_w;
        plat::SetFont("Garamond kurzíva", 18, 0x2A4060);
        plat::TextOut(514 - plat::TextWidth(none) / 2, 320, none);
    }
    for (int i = 0; i < kSavedGameSlots; ++i)
        if (SlotUsed(i) && SavedGameList.Kinds[i] < 0)
            plat::Draw(List::StaleObrazky, "Sit", 610, 175 + 17 * i);
    if (SlotUsed(HoverRow)) {
        if (const GameRow* game = GameByNumber(std::abs(SavedGameList.Kinds[HoverRow])))
            plat::Draw(List::StaleObrazky, "O", game->loadSaveMarkX, 518);
    }
}

} // namespace

void PrepareSavedGames() {
    // A title being typed keeps its list when the screen reloads its pictures.
    if (PendingListOperation == 2) return;
    const ListOpening opening = OpenSavedGameList();
    SavedGameListLocked = opening.locked ? 1 : 0;
    if (!opening.notice.empty()) Notice(opening.notice, opening.detail);
    SelectedRow = -1;
}

void LoadSaveFrame() {
    DrawButtons();
    plat::SetFont("Arial", 11, kBlack);
    const int h = plat::TextHeight("A");
    if (PendingListOperation == 1) LoadStep();
    if (PendingListOperation == 2) SaveStep(h);
    if (PendingListOperation == 3) DeleteStep();
    DrawList(h);
    if (DialogOpen()) {
        DrawDialogVeil();
        plat::Draw(List::ImageList, "Dialog", 250, 250);
        if (LoadSaveDialogState == 1) plat::Draw(List::StaleObrazky, "Ano", 269, 301);
        if (LoadSaveDialogState == 2) plat::Draw(List::StaleObrazky, "Ne", 450, 301);
    }
    if (NoticeKind == kStorageNotice) DrawMessageBox(StorageNoticeText);
}

void LoadSaveHover(int x, int y) {
    HoverRow = -1;
    if (LoadSaveDialogState == 1 || LoadSaveDialogState == 2) LoadSaveDialogState = 0;
    PreviousHoverItem = HoverItem;
    HoverItem = 0;
    if (NoticeKind == kStorageNotice) return;
    if (DialogOpen()) {
        if (In(x, y, 270, 302, 348, 340)) {
            HoverItem = 5;
            LoadSaveDialogState = 1;
        }
        if (In(x, y, 451, 302, 529, 340)) {
            HoverItem = 6;
            LoadSaveDialogState = 2;
        }
    } else {
        if (!TitleBeingTyped()) {
            if (In(x, y, 187, 165, 335, 213) && SelectedRow >= 0 && NetworkGameActive == 0)
                HoverItem = 1;
            if (In(x, y, 187, 220, 335, 268) && SaveLit()) HoverItem = 2;
            if (In(x, y, 187, 465, 335, 513) && SelectedRow >= 0) HoverItem = 3;
            if (In(x, y, 390, 165, 637, 512))
                for (int i = 0; i < kSavedGameSlots; ++i)
                    if (171 + 17 * i <= y && y <= 186 + 17 * i && SlotUsed(i)) HoverRow = i;
        }
        if (In(x, y, 1, 541, 59, 599)) HoverItem = 4;
    }
    if (HoverItem != PreviousHoverItem && HoverItem > 0 && Settings.SoundOn == 1)
        PlayEffect("najeti", -2000);
}

void LoadSaveClick() {
    if (NoticeKind == kStorageNotice) return;
    switch (HoverItem) {
    case 1:
        if (SelectedRow >= 0) PendingListOperation = 1;
        break;
    case 2:
        if (SavedGameListLocked == 0 &&
            ((GameToSave() && !SlotUsed(kSavedGameSlots - 1)) || SelectedRow >= 0)) {
            PendingListOperation = 2;
            TextEntryDone = 0;
            TypedChar = 0; // a key pressed before the click is not the title's first character
        }
        break;
    case 3:
        if (SelectedRow >= 0) PendingListOperation = 3;
        break;
    case 4:
        LeaveLoadSaveScreen();
        break;
    default:
        break;
    }
    if (LoadSaveDialogState == 1) {
        LoadSaveDialogState = 3;
        SaveSlot = static_cast<u8>(SelectedRow + 1);
    } else if (LoadSaveDialogState == 2) {
        LoadSaveDialogState = 4;
    }
    if (HoverRow >= 0) SelectedRow = HoverRow;
    if (HoverItem > 0 && Settings.SoundOn == 1) PlayEffect("klik", -2000);
    HoverItem = 0;
}

void LeaveLoadSaveScreen() {
    if (PendingListOperation == 2) CancelSave();
    if (NoticeKind == kStorageNotice) NoticeKind = 0;
    HoverRow = -1;
    CurrentScreen = NetworkGameActive == 0 ? "HlavniMenu" : GameScreenKey(SuspendedGame);
    ScreenLoadPending = 1;
}
