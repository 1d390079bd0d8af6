// The byte layouts of discovery and of the packets inside a session. All numbers are
// little-endian; texts are a length byte followed by the characters.
//
// Discovery question (exactly 128 bytes):
//   0 "KVQ1"  4 identity length (1 byte)  5 identity  then nonce (4)  then zero padding
// Discovery answer:
//   0 "KVA1"  4 identity length  5 identity  then nonce (4), session port (2), instance (8),
//   name length (1, at most 50), name
// Session packets, first byte the kind:
//   'H' purpose (1: join, 2: ask password), identity (text), player (text)
//   'C' the host's challenge to prove the password: salt (16), nonce (32)
//   'P' the answer: HMAC-SHA-256 (32) keyed with the password (see session.cpp)
//   'W' own id (4), count (2), then count times: id (4), name (text); the host is first
//   'R' reason (1): 1 wrong password, 2 name in use, 3 not this game, 4 bad player name,
//       5 too many wrong passwords from this address for now
//   'V' right (1): 1 the password is right, 0 not
//   'A' id (4), name (text)
//   'D' id (4)
//   'M' id (4): on the way to the host the receiver (0 = all), from the host the sender; then
//       the message bytes (at most kMaxMessage)
#include <cstring>

#include "platform/session.h"

namespace plat::net {
namespace {

constexpr std::size_t kQuerySize = 128;
constexpr std::size_t kMaxName = 50;
constexpr std::size_t kMaxPlayers = 256;

class Writer {
  public:
    Writer() { out.reserve(160); }
    void Bytes(std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
    void U8(std::uint8_t v) { out.push_back(v); }
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Text(std::string_view s) {
        if (s.size() > 255) s = s.substr(0, 255);
        U8(static_cast<std::uint8_t>(s.size()));
        Bytes(s);
    }
    std::vector<std::uint8_t> out;
};

// Reads fields off the front; any read past the end marks the whole input bad.
class Reader {
  public:
    Reader(const std::uint8_t* d, std::size_t n) : d_(d), n_(d ? n : 0) {}
    bool ok() const { return ok_; }
    bool done() const { return ok_ && at_ == n_; }
    std::size_t left() const { return n_ - at_; }
    void Fail() { ok_ = false; }
    bool Take(std::size_t k) {
        if (!ok_ || k > n_ - at_) return ok_ = false;
        return true;
    }
    std::string Bytes(std::size_t k) {
        if (!Take(k)) return {};
        std::string s(reinterpret_cast<const char*>(d_ + at_), k);
        at_ += k;
        return s;
    }
    std::uint64_t Num(int bytes) {
        if (!Take(static_cast<std::size_t>(bytes))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(d_[at_ + i]) << (8 * i);
        at_ += static_cast<std::size_t>(bytes);
        return v;
    }
    std::string Text(std::size_t max) {
        std::size_t k = static_cast<std::size_t>(Num(1));
        if (k > max) ok_ = false;
        return ok_ ? Bytes(k) : std::string();
    }
    std::vector<std::uint8_t> Rest() {
        std::vector<std::uint8_t> v(d_ + at_, d_ + n_);
        at_ = n_;
        return v;
    }

  private:
    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

bool HasZero(std::string_view s) {
    return s.find('\0') != std::string_view::npos;
}

} // namespace

std::vector<std::uint8_t> BuildQuery(std::uint32_t nonce) {
    Writer w;
    w.Bytes("KVQ1");
    w.Text(kAppId);
    w.U32(nonce);
    w.out.resize(kQuerySize, 0);
    return w.out;
}

std::optional<std::uint32_t> ParseQuery(const std::uint8_t* data, std::size_t size) {
    if (size != kQuerySize) return std::nullopt;
    Reader r(data, size);
    if (r.Bytes(4) != "KVQ1" || r.Text(64) != kAppId) return std::nullopt;
    auto nonce = static_cast<std::uint32_t>(r.Num(4));
    if (!r.ok()) return std::nullopt;
    return nonce;
}

std::vector<std::uint8_t> BuildAnswer(const Answer& a) {
    Writer w;
    w.Bytes("KVA1");
    w.Text(kAppId);
    w.U32(a.nonce);
    w.U16(static_cast<std::uint16_t>(a.port));
    w.U64(a.instance);
    w.Text(std::string_view(a.name).substr(0, kMaxName));
    return w.out;
}

std::optional<Answer> ParseAnswer(const std::uint8_t* data, std::size_t size) {
    Reader r(data, size);
    if (r.Bytes(4) != "KVA1" || r.Text(64) != kAppId) return std::nullopt;
    Answer a;
    a.nonce = static_cast<std::uint32_t>(r.Num(4));
    a.port = static_cast<int>(r.Num(2));
    a.instance = r.Num(8);
    a.name = r.Text(kMaxName);
    if (!r.done() || a.port == 0 || HasZero(a.name)) return std::nullopt;
    return a;
}

std::vector<std::uint8_t> BuildPacket(const Packet& p) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(p.kind));
    switch (p.kind) {
    case Packet::Kind::Hello:
        w.U8(p.purpose);
        w.Text(p.appId);
        w.Text(p.player.name);
        break;
    case Packet::Kind::Challenge:
    case Packet::Kind::Proof:
        w.out.insert(w.out.end(), p.data.begin(), p.data.end());
        break;
    case Packet::Kind::Welcome:
        w.U32(p.player.id);
        w.U16(static_cast<std::uint16_t>(p.players.size()));
        for (const Player& q : p.players) {
            w.U32(q.id);
            w.Text(q.name);
        }
        break;
    case Packet::Kind::Refuse:
    case Packet::Kind::Verdict:
        w.U8(p.purpose);
        break;
    case Packet::Kind::Add:
        w.U32(p.player.id);
        w.Text(p.player.name);
        break;
    case Packet::Kind::Delete:
        w.U32(p.player.id);
        break;
    case Packet::Kind::Message:
        w.U32(p.player.id);
        w.out.insert(w.out.end(), p.data.begin(), p.data.end());
        break;
    case Packet::Kind::Beat:
        break;
    }
    return w.out;
}

std::optional<Packet> ParsePacket(const std::uint8_t* data, std::size_t size) {
    Reader r(data, size);
    Packet p;
    const auto kind = static_cast<std::uint8_t>(r.Num(1));
    if (!r.ok()) return std::nullopt;
    // A player's name: 1..50 characters without a code 0.
    auto name = [&r]() {
        std::string n = r.Text(kMaxName);
        if (n.empty() || HasZero(n)) r.Fail();
        return n;
    };
    switch (kind) {
    case 'H':
        p.kind = Packet::Kind::Hello;
        p.purpose = static_cast<std::uint8_t>(r.Num(1));
        p.appId = r.Text(64);
        if (p.purpose == 1) {
            p.player.name = name();
        } else {
            p.player.name = r.Text(kMaxName);
        }
        if (p.purpose != 1 && p.purpose != 2) return std::nullopt;
        break;
    case 'W': {
        p.kind = Packet::Kind::Welcome;
        p.player.id = static_cast<std::uint32_t>(r.Num(4));
        std::size_t count = static_cast<std::size_t>(r.Num(2));
        if (count == 0 || count > kMaxPlayers) return std::nullopt;
        for (std::size_t i = 0; i < count && r.ok(); ++i) {
            Player q;
            q.id = static_cast<std::uint32_t>(r.Num(4));
            q.name = name();
            p.players.push_back(std::move(q));
        }
        break;
    }
    case 'C':
    case 'P': {
        p.kind = kind == 'C' ? Packet::Kind::Challenge : Packet::Kind::Proof;
        const std::size_t n = kind == 'C' ? kChallengeSize : kProofSize;
        if (r.left() != n) return std::nullopt;
        p.data = r.Rest();
        break;
    }
    case 'R':
    case 'V':
        p.kind = kind == 'R' ? Packet::Kind::Refuse : Packet::Kind::Verdict;
        p.purpose = static_cast<std::uint8_t>(r.Num(1));
        break;
    case 'A':
        p.kind = Packet::Kind::Add;
        p.player.id = static_cast<std::uint32_t>(r.Num(4));
        p.player.name = name();
        break;
    case 'D':
        p.kind = Packet::Kind::Delete;
        p.player.id = static_cast<std::uint32_t>(r.Num(4));
        break;
    case 'M':
        p.kind = Packet::Kind::Message;
        p.player.id = static_cast<std::uint32_t>(r.Num(4));
        if (r.ok() && r.left() > kMaxMessage) return std::nullopt;
        p.data = r.Rest();
        break;
    case 'K':
        p.kind = Packet::Kind::Beat;
        break;
    default:
        return std::nullopt;
    }
    if (!r.done()) return std::nullopt;
    return p;
}

} // namespace plat::net
