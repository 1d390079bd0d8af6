// The network's outbox: each message the game posts becomes one record of the wire, sent to
// every other computer of the network game (nothing while no network game is open).
#include <string>

#include "net/net.h"
#include "shell/state.h"
#include "table/outbox.h"

namespace {

std::string Square(char kind, const OutMessage& m) {
    return kind + std::to_string(m.file) + std::to_string(m.rank);
}

// The wire's text of a message: its kind's character and its payload (net/protocol.cpp reads
// them back).
std::string WireText(const OutMessage& m) {
    switch (m.kind) {
    case Tell::ChosenSquare:
        return Square('1', m);
    case Tell::Target:
        return Square('2', m);
    case Tell::FrameRate:
        return "3" + std::to_string(m.value);
    case Tell::PromotionChoice:
        return "7" + std::to_string(m.value);
    case Tell::Removal:
        return Square('8', m);
    case Tell::Pause:
        return "+" + std::to_string(m.value);
    case Tell::EditPanelOpened:
        return ",\x01";
    case Tell::EditPanelClosed:
        return ",\x02";
    case Tell::EditPanelButton:
        return "," + std::to_string(m.value);
    case Tell::GaveUp:
        return "-";
    case Tell::LobbyClosed:
        return "%";
    case Tell::ClocksRestarted:
        return "5" + std::to_string(WhiteSeconds);
    }
    return {};
}

} // namespace

void SendToldMessage(const OutMessage& m) {
    const std::string text = WireText(m);
    if (!text.empty()) SendNetText(text);
    // The clocks are two records: white's, then black's.
    if (m.kind == Tell::ClocksRestarted) SendNetText("6" + std::to_string(BlackSeconds));
}
