// What arrives on the network before and around a game: a discovery question, a discovery
// answer and a session packet. The same bytes go to all three readers. An input is refused or
// read whole: what is read writes back to exactly the bytes that came (a question's padding
// aside), names hold no code 0 and stay within their lengths, and an answer names a port.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/session.h"

namespace {

bool NameOk(const std::string& name, bool mayBeEmpty) {
    return name.size() <= 50 && (mayBeEmpty || !name.empty()) &&
           name.find('\0') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plat::net;
    const std::vector<std::uint8_t> bytes(data, data + size);

    if (auto nonce = ParseQuery(data, size)) {
        const auto q = BuildQuery(*nonce);
        // The question's first bytes are its own; the rest is padding the reader may ignore.
        const std::size_t head = 4 + 1 + kAppId.size() + 4;
        if (size != q.size() || !std::equal(q.begin(), q.begin() + head, bytes.begin()))
            std::abort();
    }
    if (auto a = ParseAnswer(data, size)) {
        if (a->port <= 0 || a->port > 65535 || !NameOk(a->name, true) || BuildAnswer(*a) != bytes)
            std::abort();
    }
    if (auto p = ParsePacket(data, size)) {
        using Kind = Packet::Kind;
        switch (p->kind) {
        case Kind::Hello:
            // Only a join names a player; a password question's name is not used.
            if ((p->purpose != 1 && p->purpose != 2) || p->appId.size() > 64 ||
                p->player.name.size() > 50 || (p->purpose == 1 && !NameOk(p->player.name, false)))
                std::abort();
            break;
        case Kind::Welcome:
            if (p->players.empty() || p->players.size() > 256) std::abort();
            for (const Player& q : p->players)
                if (!NameOk(q.name, false)) std::abort();
            break;
        case Kind::Add:
            if (!NameOk(p->player.name, false)) std::abort();
            break;
        case Kind::Message:
            if (p->data.size() > kMaxMessage) std::abort();
            break;
        default:
            break;
        }
        if (BuildPacket(*p) != bytes) std::abort();
    }
    return 0;
}
