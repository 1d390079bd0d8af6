#include "net/net.h"

#include "shell/state.h"

namespace {
std::vector<std::string> sent;
}

bool IsHost() {
    return CreatedSession == 1;
}

bool IsOnlooker() {
    return !IsHost() && OwnPlayerName.View() != BlackName.View();
}

void SendNetText(std::string_view text) {
    if (sent.size() > 1000) sent.erase(sent.begin(), sent.begin() + 500);
    sent.emplace_back(text);
}

void CloseNetworkSession() {}

void SelectProvider(int) {}

const std::vector<std::string>& SentNetTexts() {
    return sent;
}
