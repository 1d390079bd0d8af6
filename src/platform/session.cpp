// Sessions over ENet: the host's side (admitting, relaying, the player list), the joiner's side
// and the password question, and the game's one session with its discovery.
#include "platform/session.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <thread>

#include "platform/internal.h"
#include "platform/net_internal.h"
#include "text/cp1250.h"

namespace plat::net {
namespace {

constexpr std::uint8_t kPurposeJoin = 1, kPurposeAsk = 2;
constexpr std::uint8_t kWrongPassword = 1, kNameInUse = 2, kOtherGame = 3, kBadName = 4,
                       kTooSoon = 5;
constexpr std::uint64_t kJoinWithin = 5000;   // ms a connection has to complete its joining
constexpr std::uint64_t kAnswerWithin = 8000; // ms a joiner or asker waits for the host
constexpr std::size_t kMaxPeers = 64;
// What one address may take of the host: connections that are still joining, connections in
// all, and the messages of one connection (a steady rate and a burst).
constexpr int kJoiningPerAddress = 3, kConnectionsPerAddress = 8;
constexpr double kMessagesPerSecond = 100, kMessageBurst = 400;
constexpr double kBytesPerSecond = 128 * 1024, kByteBurst = 512 * 1024;

// A token bucket: `rate` a second, at most `burst` at once.
struct Bucket {
    double tokens = -1;
    std::uint64_t at = 0;
    bool Take(double cost, double rate, double burst, std::uint64_t now) {
        if (tokens < 0) tokens = burst;
        tokens = std::min(burst, tokens + static_cast<double>(now - at) * rate / 1000.0);
        at = now;
        if (tokens < cost) return false;
        tokens -= cost;
        return true;
    }
};

// A line on stderr about refused traffic, at most one a second (the rest counted into it).
void LogRefused(const char* what) {
    static std::uint64_t last = 0, skipped = 0;
    const std::uint64_t now = detail::SteadyMs();
    if (last != 0 && now - last < 1000) {
        ++skipped;
        return;
    }
    std::fprintf(stderr, "kvadrilon: síť: %s (a %llu podobných dříve)\n", what,
                 static_cast<unsigned long long>(skipped));
    last = now;
    skipped = 0;
}

void EnsureEnet() {
    static const bool ready = [] {
        if (sodium_init() < 0 || enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!ready) throw Error("Cannot start the network library");
}

// ----- Proving the password without sending it -----
// The host of a locked game makes a key from the password and a salt of its own (Argon2id, so a
// captured answer is slow to test guesses against) and challenges every joiner with the salt
// and a fresh nonce; the joiner answers with an HMAC-SHA-256 of the nonce, its purpose and its
// name under the key it makes the same way. Neither the password nor the key crosses the wire.
using Key = std::array<unsigned char, crypto_auth_hmacsha256_KEYBYTES>;

Key PasswordKey(std::string_view password, const unsigned char* salt) {
    static_assert(kSaltSize == crypto_pwhash_SALTBYTES);
    Key key{};
    if (crypto_pwhash(key.data(), key.size(), password.data(), password.size(), salt, 2, 8u << 20,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("Cannot derive the password key");
    return key;
}

std::vector<unsigned char> ProofMessage(const unsigned char* nonce, std::uint8_t purpose,
                                        std::string_view name) {
    std::vector<unsigned char> m(5 + kNonceSize + name.size());
    const unsigned char head[5] = {'K', 'V', 'P', '1', purpose};
    std::copy(head, head + 5, m.begin());
    std::copy(nonce, nonce + kNonceSize, m.begin() + 5);
    std::copy(name.begin(), name.end(), m.begin() + 5 + kNonceSize);
    return m;
}

std::vector<std::uint8_t> MakeProof(const Key& key, const unsigned char* nonce,
                                    std::uint8_t purpose, std::string_view name) {
    static_assert(kProofSize == crypto_auth_hmacsha256_BYTES);
    const auto m = ProofMessage(nonce, purpose, name);
    std::vector<std::uint8_t> proof(kProofSize);
    crypto_auth_hmacsha256(proof.data(), m.data(), m.size(), key.data());
    return proof;
}

// The answer to a challenge, made from the password typed.
Packet AnswerChallenge(const Packet& challenge, std::string_view password, std::uint8_t purpose,
                       std::string_view name) {
    const Key key = PasswordKey(password, challenge.data.data());
    Packet a;
    a.kind = Packet::Kind::Proof;
    a.data = MakeProof(key, challenge.data.data() + kSaltSize, purpose, name);
    return a;
}

// Wrong passwords from one address: the next guess waits 0.5 s, then 1, 2, 4 ... up to 32 s.
struct Guesses {
    unsigned failures = 0;
    std::uint64_t nextAllowed = 0;
};
std::uint64_t GuessDelay(unsigned failures) {
    return failures == 0 ? 0 : 500ull << std::min(failures - 1, 6u);
}

// A vanished peer is noticed in about a second: pings every 200 ms, and an unanswered
// reliable packet gives up after 0.5-1.5 s.
void QuickTimeouts(ENetPeer* peer) {
    enet_peer_timeout(peer, 4, 500, 1500);
    enet_peer_ping_interval(peer, 200);
}

// On a slow or lossy link (a round trip over 120 ms; frames alone make up to about 40 ms) that
// would drop a live peer whose packets need a few tries: there the times follow the round trip.
// These hold while a connection joins; a joined link is kept by beats (KeepLinkOpen).
void TimeoutsForLink(ENetPeer* peer) {
    const enet_uint32 rtt = peer->roundTripTime;
    if (rtt <= 120) return QuickTimeouts(peer);
    enet_peer_timeout(peer, 32, std::clamp<enet_uint32>(6 * rtt, 1000, 3000),
                      std::clamp<enet_uint32>(15 * rtt, 2000, 5000));
    enet_peer_ping_interval(peer, 500);
}

// A joined link is kept by beats: each side sends one, unsequenced, every kBeatMs, and a link
// from which nothing has come for SilentAfter is lost. ENet's own timeouts give up on a link as
// soon as one packet has failed a few times in a row, which on a lossy link befalls a live peer
// now and then (and an unsequenced beat is not held up behind such a packet); they are left far
// behind here, for a packet that never gets through at all.
constexpr std::uint64_t kBeatMs = 250;

void KeepLinkOpen(ENetPeer* peer) {
    enet_peer_timeout(peer, 32, 30000, 60000);
    enet_peer_ping_interval(peer, 500);
    // Beats are never held back by ENet's throttling of unreliable packets.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                 ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
}

// About a second and a half on a quick link; over a slow one the time follows the round trip.
std::uint64_t SilentAfter(const ENetPeer* peer) {
    return std::clamp<std::uint64_t>(1000 + 8 * std::uint64_t{peer->roundTripTime}, 1500, 6000);
}

// How long nothing has come from the peer: no packet (`heard`), nor ENet's acknowledgement of
// one of ours (a peer that is not this program does not beat).
std::uint64_t SilentFor(const ENetPeer* peer, std::uint64_t heard, std::uint64_t now) {
    const std::uint64_t sincePacket = now - heard;
    if (peer->lastReceiveTime == 0) return sincePacket;
    const std::uint64_t sinceAck = ENET_TIME_DIFFERENCE(enet_time_get(), peer->lastReceiveTime);
    return std::min(sincePacket, sinceAck);
}

void SendBeat(ENetPeer* peer) {
    Packet b;
    b.kind = Packet::Kind::Beat;
    const auto bytes = BuildPacket(b);
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_UNSEQUENCED);
    if (packet && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

ENetHost* MakeHost(const ENetAddress* address, std::size_t peers) {
    ENetHost* h = enet_host_create(address, peers, 1, 0, 0);
    if (h) {
        h->maximumPacketSize = kMaxMessage + 64;
        h->maximumWaitingData = 1 << 20;
    }
    return h;
}

void SendPacket(ENetPeer* peer, const Packet& p) {
    if (!peer) return;
    const auto bytes = BuildPacket(p);
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

// A name without the blanks around it.
std::string_view Trimmed(std::string_view n) {
    while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    return n;
}

// The game keeps a player's name in 30 characters and tells its players apart by them, so two
// names that differ only after that would be one player to it; and names are told apart
// without the blanks around them ("Jiří " and "Jiří  " are one name).
bool SameName(std::string_view a, std::string_view b) {
    constexpr std::size_t kKept = 30;
    return Trimmed(a.substr(0, kKept)) == Trimmed(b.substr(0, kKept)) || Trimmed(a) == Trimmed(b);
}

std::string Shown(std::string_view cp1250Text) {
    return cp1250::ToUtf8(cp1250Text);
}

bool Connect(ENetHost*& host, ENetPeer*& peer, const FoundSession& s) {
    host = MakeHost(nullptr, 1);
    if (!host) return false;
    ENetAddress a{};
    if (enet_address_set_host_ip(&a, s.address.c_str()) != 0 || s.port <= 0 || s.port > 65535) {
        enet_host_destroy(host);
        host = nullptr;
        return false;
    }
    a.port = static_cast<enet_uint16>(s.port);
    peer = enet_host_connect(host, &a, 1, 0);
    if (!peer) {
        enet_host_destroy(host);
        host = nullptr;
        return false;
    }
    // The link is not known yet: a few tries are allowed until it is (the joiner's own
    // deadline bounds the wait); once joined, the times follow the link.
    enet_peer_timeout(peer, 32, 3000, 8000);
    return true;
}

} // namespace

struct Session::Impl {
    int basePort = kDefaultPort;
    ENetHost* host = nullptr;
    bool isHost = false, isOpen = false;
    std::vector<Player> players;
    std::uint32_t localId = 0;

    // The host's connections, admitted or not yet.
    struct Conn {
        ENetPeer* peer = nullptr;
        std::uint32_t id = 0;
        bool admitted = false, dismissed = false, leaving = false;
        std::uint64_t since = 0;
        std::uint64_t heard = 0; // when a packet last came from it
        bool fed = false;        // gets messages to all (see PassOnWhenDelivered)
        bool challenged = false;
        Bucket messages, bytes; // what it may still send
        Packet hello;           // what it asked for, while it answers the challenge
        std::array<unsigned char, kNonceSize> nonce{};
    };
    std::vector<Conn> conns;
    std::string password;
    std::array<unsigned char, kSaltSize> salt{};
    Key key{};
    std::map<std::uint32_t, Guesses> guesses; // by IPv4 address
    std::uint64_t refusedConnections = 0, refusedMessages = 0;
    std::uint32_t nextId = 1;
    int port = 0;
    bool passOnWhenDelivered = false;
    detail::Responder responder;

    // The joiner's connection to the host.
    ENetPeer* server = nullptr;
    std::uint64_t serverHeard = 0; // when a packet last came from the host
    std::uint64_t beatAt = 0;      // when the last beats were sent
    bool joining = false;
    std::string failure, joinPassword, joinName, sessionName;
    JoinFailure failureReason = JoinFailure::None;
    std::uint64_t joinDeadline = 0;

    // A password question, on a connection of its own.
    ENetHost* asker = nullptr;
    ENetPeer* askPeer = nullptr;
    std::string askPassword;
    std::uint64_t askDeadline = 0;

    Conn* FindConn(ENetPeer* peer) {
        for (Conn& c : conns)
            if (c.peer == peer) return &c;
        return nullptr;
    }
    Conn* FindConn(std::uint32_t id) {
        for (Conn& c : conns)
            if (c.admitted && c.id == id) return &c;
        return nullptr;
    }
    const Player* FindPlayer(std::uint32_t id) const {
        for (const Player& p : players)
            if (p.id == id) return &p;
        return nullptr;
    }
    void ErasePlayer(std::uint32_t id) {
        std::erase_if(players, [id](const Player& p) { return p.id == id; });
    }
    void Drop(ENetPeer* peer) {
        std::erase_if(conns, [peer](const Conn& c) { return c.peer == peer; });
    }

    void Reset() {
        if (host) enet_host_destroy(host);
        host = nullptr;
        server = nullptr;
        detail::CloseUdp(responder.fd);
        conns.clear();
        players.clear();
        isHost = isOpen = joining = false;
        localId = 0;
    }

    void Refuse(Conn& c, std::uint8_t reason) {
        Packet r;
        r.kind = Packet::Kind::Refuse;
        r.purpose = reason;
        SendPacket(c.peer, r);
        enet_peer_disconnect_later(c.peer, 0);
        c.leaving = true;
    }

    // Sends to every admitted connection that still takes messages, but `except`. A game
    // message skips a newcomer that has not been fed yet.
    void ToAll(const Packet& p, std::uint32_t except, bool gameMessage = false) {
        for (Conn& c : conns)
            if (c.admitted && !c.dismissed && !c.leaving && c.id != except &&
                !(gameMessage && passOnWhenDelivered && !c.fed))
                SendPacket(c.peer, p);
    }

    void Verdict(Conn& c, bool right) {
        Packet v;
        v.kind = Packet::Kind::Verdict;
        v.purpose = right ? 1 : 0;
        SendPacket(c.peer, v);
        enet_peer_disconnect_later(c.peer, 0);
        c.leaving = true;
    }

    // A newcomer's first packet: its hello. A locked game challenges it first; a guess from an
    // address that has guessed wrong lately is turned away until its delay has passed.
    void Hello(Conn& c, const Packet& p, std::vector<Event>& out) {
        if (p.kind != Packet::Kind::Hello || p.appId != kAppId) return Refuse(c, kOtherGame);
        if (password.empty()) return Decide(c, p, true, out);
        const std::uint64_t now = detail::SteadyMs();
        if (auto g = guesses.find(c.peer->address.host);
            g != guesses.end() && now < g->second.nextAllowed)
            return p.purpose == kPurposeAsk ? Verdict(c, false) : Refuse(c, kTooSoon);
        c.hello = p;
        c.challenged = true;
        randombytes_buf(c.nonce.data(), c.nonce.size());
        Packet ch;
        ch.kind = Packet::Kind::Challenge;
        ch.data.assign(salt.begin(), salt.end());
        ch.data.insert(ch.data.end(), c.nonce.begin(), c.nonce.end());
        SendPacket(c.peer, ch);
    }

    // The answer to the challenge: right only with the game's password.
    void Answer(Conn& c, const Packet& p, std::vector<Event>& out) {
        if (p.kind != Packet::Kind::Proof) return Refuse(c, kOtherGame);
        const auto m = ProofMessage(c.nonce.data(), c.hello.purpose, c.hello.player.name);
        const bool right =
            crypto_auth_hmacsha256_verify(p.data.data(), m.data(), m.size(), key.data()) == 0;
        const std::uint32_t address = c.peer->address.host;
        if (right) {
            guesses.erase(address);
        } else {
            if (guesses.size() >= 4096) {
                const std::uint64_t now = detail::SteadyMs();
                std::erase_if(guesses, [now](const auto& g) { return g.second.nextAllowed < now; });
            }
            Guesses& g = guesses[address];
            g.failures = std::min(g.failures + 1, 64u);
            g.nextAllowed = detail::SteadyMs() + GuessDelay(g.failures);
        }
        Decide(c, c.hello, right, out);
    }

    void Decide(Conn& c, const Packet& p, bool right, std::vector<Event>& out) {
        if (p.purpose == kPurposeAsk) return Verdict(c, right);
        if (!right) return Refuse(c, kWrongPassword);
        if (!PlayerNameAllowed(p.player.name)) return Refuse(c, kBadName);
        for (const Player& q : players)
            if (SameName(q.name, p.player.name)) return Refuse(c, kNameInUse);
        c.admitted = true;
        c.heard = detail::SteadyMs();
        KeepLinkOpen(c.peer);
        c.id = nextId++;
        Player joined{c.id, p.player.name};
        players.push_back(joined);
        Packet w;
        w.kind = Packet::Kind::Welcome;
        w.player.id = c.id;
        w.players = players;
        SendPacket(c.peer, w);
        Packet a;
        a.kind = Packet::Kind::Add;
        a.player = joined;
        ToAll(a, c.id);
        out.push_back({Event::Kind::AddPlayer, joined, {}, false});
    }

    void HostReceive(ENetPeer* peer, const std::uint8_t* d, std::size_t n,
                     std::vector<Event>& out) {
        Conn* c = FindConn(peer);
        if (!c || c->leaving) return;
        auto p = ParsePacket(d, n);
        if (!c->admitted) {
            if (!p) return Refuse(*c, kOtherGame);
            return c->challenged ? Answer(*c, *p, out) : Hello(*c, *p, out);
        }
        if (!p || p->kind != Packet::Kind::Message || c->dismissed) return;
        // A connection that sends faster than any player does loses the excess here, before
        // it costs the host anything more.
        const std::uint64_t now = detail::SteadyMs();
        if (!c->messages.Take(1, kMessagesPerSecond, kMessageBurst, now) ||
            !c->bytes.Take(static_cast<double>(n), kBytesPerSecond, kByteBurst, now)) {
            ++refusedMessages;
            LogRefused("zprávy posílané příliš rychle zahozeny");
            return;
        }
        const Player* from = FindPlayer(c->id);
        if (!from) return;
        const std::uint32_t to = p->player.id;
        Packet relay;
        relay.kind = Packet::Kind::Message;
        relay.player.id = c->id; // the sender is the connection, whatever the message says
        relay.data = std::move(p->data);
        // A joined computer speaks to all or to nobody: what it addresses to one computer
        // (a chat line only one copy would show) is dropped.
        if (to != 0) return;
        if (passOnWhenDelivered) {
            out.push_back({Event::Kind::Message, *from, std::move(relay.data), false, true});
        } else {
            ToAll(relay, c->id, true);
            out.push_back({Event::Kind::Message, *from, relay.data, false});
        }
    }

    void HostDisconnect(ENetPeer* peer, std::vector<Event>& out) {
        Conn* c = FindConn(peer);
        if (!c) return;
        if (c->admitted) {
            const Player* p = FindPlayer(c->id);
            Player gone = p ? *p : Player{c->id, ""};
            ErasePlayer(c->id);
            Packet d;
            d.kind = Packet::Kind::Delete;
            d.player.id = gone.id;
            ToAll(d, gone.id);
            out.push_back({Event::Kind::DeletePlayer, gone, {}, false});
        }
        Drop(peer);
    }

    std::uint64_t timeoutsAt = 0;
    // Every half second the timeouts of each connection still joining follow its link.
    void AdaptTimeouts() {
        const std::uint64_t now = detail::SteadyMs();
        if (now - timeoutsAt < 500) return;
        timeoutsAt = now;
        if (isHost)
            for (Conn& c : conns)
                if (!c.admitted) TimeoutsForLink(c.peer);
    }

    // Beats to every joined link, and a link silent for too long is lost.
    void KeepLinks(std::vector<Event>& out) {
        const std::uint64_t now = detail::SteadyMs();
        const bool beat = now - beatAt >= kBeatMs;
        if (beat) beatAt = now;
        if (isHost) {
            std::vector<ENetPeer*> lost;
            for (Conn& c : conns) {
                if (!c.admitted || c.leaving) continue;
                if (SilentFor(c.peer, c.heard, now) > SilentAfter(c.peer))
                    lost.push_back(c.peer);
                else if (beat)
                    SendBeat(c.peer);
            }
            for (ENetPeer* peer : lost) {
                enet_peer_reset(peer);
                HostDisconnect(peer, out);
            }
        } else if (isOpen && server) {
            if (SilentFor(server, serverHeard, now) > SilentAfter(server)) {
                if (!players.empty())
                    out.push_back({Event::Kind::DeletePlayer, players.front(), {}, false});
                out.push_back({Event::Kind::SessionLost, {}, {}, false});
                Reset();
                return;
            }
            if (beat) SendBeat(server);
        }
        if (beat && host) enet_host_flush(host);
    }

    void ServiceHost(std::vector<Event>& out) {
        responder.Service();
        ENetEvent e;
        while (host && enet_host_service(host, &e, 0) > 0) {
            switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // A few connections per address, and fewer still that are joining at once.
                int joiningHere = 0, here = 0;
                for (const Conn& c : conns) {
                    if (c.peer->address.host != e.peer->address.host) continue;
                    ++here;
                    joiningHere += c.admitted || c.leaving ? 0 : 1;
                }
                if (here >= kConnectionsPerAddress || joiningHere >= kJoiningPerAddress) {
                    ++refusedConnections;
                    LogRefused("příliš mnoho spojení z jedné adresy");
                    enet_peer_disconnect_now(e.peer, 0);
                    break;
                }
                TimeoutsForLink(e.peer);
                conns.emplace_back();
                conns.back().peer = e.peer;
                conns.back().since = detail::SteadyMs();
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                if (Conn* c = FindConn(e.peer)) c->heard = detail::SteadyMs();
                HostReceive(e.peer, e.packet->data, e.packet->dataLength, out);
                enet_packet_destroy(e.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                HostDisconnect(e.peer, out);
                break;
            default:
                break;
            }
        }
        // A connection that has not completed its joining in time is dropped.
        const std::uint64_t now = detail::SteadyMs();
        for (std::size_t i = 0; i < conns.size();) {
            Conn& c = conns[i];
            if (!c.admitted && now - c.since > kJoinWithin) {
                enet_peer_reset(c.peer);
                conns.erase(conns.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        enet_host_flush(host);
    }

    void JoinFailed(std::string why, JoinFailure reason) {
        failure = std::move(why);
        failureReason = reason;
        if (server) enet_peer_reset(server);
        Reset();
    }

    void JoinerReceive(const std::uint8_t* d, std::size_t n, std::vector<Event>& out) {
        auto p = ParsePacket(d, n);
        if (!p) return;
        if (joining) {
            if (p->kind == Packet::Kind::Challenge) {
                SendPacket(server, AnswerChallenge(*p, joinPassword, kPurposeJoin, joinName));
                return;
            }
            if (p->kind == Packet::Kind::Refuse) {
                const std::string game = "'" + Shown(sessionName) + "'";
                JoinFailed(p->purpose == kWrongPassword ? "Wrong password for " + game
                           : p->purpose == kNameInUse
                               ? "The name '" + Shown(joinName) + "' is already used in " + game
                           : p->purpose == kTooSoon
                               ? "Příliš mnoho špatných hesel z tohoto počítače, zkuste to za "
                                 "chvíli znovu"
                           : p->purpose == kBadName
                               ? "Jméno hráče nesmí obsahovat znaky < a > ani řídicí znaky a "
                                 "nesmí být prázdné"
                               : "Session " + game + " refused the connection",
                           p->purpose == kWrongPassword ? JoinFailure::WrongPassword
                           : p->purpose == kNameInUse   ? JoinFailure::NameInUse
                           : p->purpose == kBadName     ? JoinFailure::BadName
                                                        : JoinFailure::Refused);
                return;
            }
            if (p->kind != Packet::Kind::Welcome) return;
            bool own = false;
            for (const Player& q : p->players) own = own || q.id == p->player.id;
            if (!own || p->players.front().id == p->player.id) return;
            players = p->players;
            localId = p->player.id;
            joining = false;
            isOpen = true;
            serverHeard = detail::SteadyMs();
            KeepLinkOpen(server);
            return;
        }
        if (!isOpen) return;
        switch (p->kind) {
        case Packet::Kind::Add:
            if (!FindPlayer(p->player.id) && players.size() < 256) {
                players.push_back(p->player);
                out.push_back({Event::Kind::AddPlayer, p->player, {}, false});
            }
            break;
        case Packet::Kind::Delete:
            if (const Player* q = FindPlayer(p->player.id); q && q->id != localId) {
                Player gone = *q;
                ErasePlayer(gone.id);
                out.push_back({Event::Kind::DeletePlayer, gone, {}, false});
            }
            break;
        case Packet::Kind::Message:
            if (const Player* q = FindPlayer(p->player.id); q && q->id != localId)
                out.push_back({Event::Kind::Message, *q, std::move(p->data), false});
            break;
        default:
            break;
        }
    }

    void ServiceJoiner(std::vector<Event>& out) {
        ENetEvent e;
        while (host && enet_host_service(host, &e, 0) > 0) {
            switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (joining) {
                    Packet h;
                    h.kind = Packet::Kind::Hello;
                    h.purpose = kPurposeJoin;
                    h.appId = kAppId;
                    h.player.name = joinName;
                    SendPacket(server, h);
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                serverHeard = detail::SteadyMs();
                JoinerReceive(e.packet->data, e.packet->dataLength, out);
                enet_packet_destroy(e.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                if (joining) {
                    JoinFailed("The host of '" + Shown(sessionName) + "' does not answer",
                               JoinFailure::NoAnswer);
                } else if (isOpen) {
                    if (!players.empty())
                        out.push_back({Event::Kind::DeletePlayer, players.front(), {}, false});
                    out.push_back({Event::Kind::SessionLost, {}, {}, false});
                    Reset();
                }
                return;
            default:
                break;
            }
        }
        if (joining && detail::SteadyMs() > joinDeadline)
            JoinFailed("The host of '" + Shown(sessionName) + "' does not answer",
                       JoinFailure::NoAnswer);
        if (host) enet_host_flush(host);
    }

    void EndAsk() {
        if (asker) enet_host_destroy(asker);
        asker = nullptr;
        askPeer = nullptr;
    }

    void ServiceAsk(std::vector<Event>& out) {
        if (!asker) return;
        ENetEvent e;
        while (asker && enet_host_service(asker, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) {
                Packet h;
                h.kind = Packet::Kind::Hello;
                h.purpose = kPurposeAsk;
                h.appId = kAppId;
                SendPacket(askPeer, h);
            } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                auto p = ParsePacket(e.packet->data, e.packet->dataLength);
                enet_packet_destroy(e.packet);
                if (p && p->kind == Packet::Kind::Challenge) {
                    SendPacket(askPeer, AnswerChallenge(*p, askPassword, kPurposeAsk, ""));
                } else if (p && p->kind == Packet::Kind::Verdict) {
                    out.push_back({Event::Kind::PasswordAnswer, {}, {}, p->purpose == 1});
                    enet_peer_disconnect_now(askPeer, 0);
                    EndAsk();
                }
            } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                out.push_back({Event::Kind::PasswordAnswer, {}, {}, false});
                EndAsk();
            }
        }
        if (asker && detail::SteadyMs() > askDeadline) {
            out.push_back({Event::Kind::PasswordAnswer, {}, {}, false});
            EndAsk();
        }
        if (asker) enet_host_flush(asker);
    }
};

Session::Session(int basePort) : impl_(std::make_unique<Impl>()) {
    impl_->basePort = basePort;
}

void Session::SetBasePort(int basePort) {
    impl_->basePort = basePort;
}

Session::~Session() {
    Close();
    impl_->EndAsk();
}

bool PlayerNameAllowed(std::string_view name) {
    if (Trimmed(name).empty()) return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '<' || c == '>') return false;
    }
    return true;
}

void Session::Create(std::string_view name, std::string_view password, std::string_view player) {
    if (!PlayerNameAllowed(player.substr(0, 50)))
        throw Error("Jméno hráče nesmí obsahovat znaky < a > ani řídicí znaky a nesmí být prázdné");
    EnsureEnet();
    Close();
    Impl& m = *impl_;
    for (int p = m.basePort + 1; p <= m.basePort + kSessionPorts && !m.host; ++p) {
        if (p > 65535) break;
        ENetAddress a{};
        a.host = ENET_HOST_ANY;
        a.port = static_cast<enet_uint16>(p);
        m.host = MakeHost(&a, kMaxPeers);
        if (m.host) m.port = p;
    }
    if (!m.host)
        throw Error("Cannot open a network game: the ports " + std::to_string(m.basePort + 1) +
                    "-" + std::to_string(m.basePort + kSessionPorts) + " are in use");
    m.responder.fd = detail::OpenUdp(m.basePort, true);
    if (m.responder.fd < 0) {
        m.Reset();
        throw Error("Cannot open a network game: the port " + std::to_string(m.basePort) +
                    " is in use");
    }
    m.responder.port = m.port;
    m.responder.instance = detail::RandomNumber();
    m.responder.name = std::string(name.substr(0, 50));
    m.password = std::string(password);
    m.guesses.clear();
    if (!m.password.empty()) {
        randombytes_buf(m.salt.data(), m.salt.size());
        m.key = PasswordKey(m.password, m.salt.data());
    }
    m.nextId = 1;
    m.localId = m.nextId++;
    m.players = {{m.localId, std::string(player.substr(0, 50))}};
    m.isHost = m.isOpen = true;
}

void Session::BeginJoin(const FoundSession& s, std::string_view password, std::string_view player) {
    EnsureEnet();
    Close();
    Impl& m = *impl_;
    m.failure.clear();
    m.failureReason = JoinFailure::None;
    m.sessionName = s.name;
    m.joinPassword = std::string(password);
    m.joinName = std::string(player.substr(0, 50));
    if (!PlayerNameAllowed(m.joinName)) {
        m.failure = "Jméno hráče nesmí obsahovat znaky < a > ani řídicí znaky a nesmí být prázdné";
        m.failureReason = JoinFailure::BadName;
        return;
    }
    if (!Connect(m.host, m.server, s)) {
        m.failure = "Session '" + Shown(s.name) + "' cannot be reached";
        m.failureReason = JoinFailure::Unreachable;
        return;
    }
    m.joining = true;
    m.joinDeadline = detail::SteadyMs() + kAnswerWithin;
}

bool Session::joining() const {
    return impl_->joining;
}
const std::string& Session::failure() const {
    return impl_->failure;
}
JoinFailure Session::failureReason() const {
    return impl_->failureReason;
}

void Session::AskPassword(const FoundSession& s, std::string_view password) {
    EnsureEnet();
    Impl& m = *impl_;
    m.EndAsk();
    m.askPassword = std::string(password);
    if (!Connect(m.asker, m.askPeer, s)) return;
    m.askDeadline = detail::SteadyMs() + kAnswerWithin;
}

void Session::Close() {
    Impl& m = *impl_;
    if (m.host) {
        if (m.isHost) {
            for (Impl::Conn& c : m.conns) enet_peer_disconnect(c.peer, 0);
        } else if (m.server) {
            enet_peer_disconnect(m.server, 0);
        }
        enet_host_flush(m.host);
    }
    m.Reset();
}

bool Session::open() const {
    return impl_->isOpen;
}
bool Session::host() const {
    return impl_->isOpen && impl_->isHost;
}
std::uint32_t Session::localId() const {
    return impl_->localId;
}
int Session::sessionPort() const {
    return impl_->isHost ? impl_->port : 0;
}
const std::vector<Player>& Session::players() const {
    return impl_->players;
}

void Session::Send(std::uint32_t to, const std::uint8_t* data, std::size_t size) {
    Impl& m = *impl_;
    if (!m.isOpen || !m.host || size > kMaxMessage) return;
    Packet p;
    p.kind = Packet::Kind::Message;
    p.data.assign(data, data + size);
    if (m.isHost) {
        p.player.id = m.localId;
        if (to == 0) {
            m.ToAll(p, m.localId, true);
        } else if (Impl::Conn* c = m.FindConn(to); c && !c->leaving) {
            SendPacket(c->peer, p);
        }
    } else {
        p.player.id = to;
        SendPacket(m.server, p);
    }
    enet_host_flush(m.host);
}

void Session::PassOnWhenDelivered(bool on) {
    impl_->passOnWhenDelivered = on;
}

void Session::PassOn(const Event& e) {
    Impl& m = *impl_;
    if (!m.isOpen || !m.isHost || !m.host || !e.passOn) return;
    Packet p;
    p.kind = Packet::Kind::Message;
    p.player.id = e.player.id;
    p.data = e.data;
    m.ToAll(p, e.player.id, true);
    enet_host_flush(m.host);
}

void Session::Fed(std::uint32_t id) {
    if (Impl::Conn* c = impl_->FindConn(id)) c->fed = true;
}

void Session::Dismiss(std::uint32_t id) {
    Impl& m = *impl_;
    if (!m.isHost) return;
    if (Impl::Conn* c = m.FindConn(id); c && !c->dismissed) {
        c->dismissed = true;
        enet_peer_disconnect_later(c->peer, 0);
        enet_host_flush(m.host);
    }
}

void Session::Service(std::vector<Event>& out) {
    Impl& m = *impl_;
    m.ServiceAsk(out);
    if (!m.host) return;
    if (m.isHost)
        m.ServiceHost(out);
    else
        m.ServiceJoiner(out);
    if (m.host) m.AdaptTimeouts();
    if (m.host) m.KeepLinks(out);
}

// ----- The game's session --------------------------------------------------------------------
namespace {

int basePort = kDefaultPort;
int provider = 0;
bool listWanted = false; // the list is asked for anew on its next use
std::uint64_t listUsedAt = 0;
std::vector<Event> pending;
int generation = 0; // counts sessions opened and closed: events of an earlier one are dropped
bool holdAsked = false;
std::uint64_t heldAtFrame = 0; // the events pending wait while no frame has run since then
bool holding = false;

Session& Game() {
    static Session s(basePort);
    s.SetBasePort(basePort);
    s.PassOnWhenDelivered(true);
    return s;
}

Finder& GameFinder() {
    static Finder f;
    return f;
}

} // namespace

void SetBasePort(int port) {
    basePort = port;
}

int BasePort() {
    return basePort;
}

const std::vector<std::string>& ProviderNames() {
    static const std::vector<std::string> names = {"Místní síť (TCP/IP)", "Zadané adresy"};
    return names;
}

void SelectProvider(int index) {
    CloseSession();
    GameFinder().Stop();
    listWanted = false;
    if (index < 0 || index >= static_cast<int>(ProviderNames().size()))
        throw Error("Network provider " + std::to_string(index) + " does not exist");
    provider = index;
    listWanted = true;
}

const std::vector<FoundSession>& Sessions() {
    if (listWanted) {
        listWanted = false;
        GameFinder().Start(provider, basePort);
    }
    listUsedAt = detail::SteadyMs();
    return GameFinder().found();
}

const std::vector<FoundSession>& SessionsSoFar() {
    return GameFinder().found();
}

void CreateSession(std::string_view name, std::string_view password, std::string_view player) {
    GameFinder().Stop();
    pending.clear();
    ++generation;
    Game().Create(name, password, player);
}

void JoinSession(const FoundSession& session, std::string_view password, std::string_view player) {
    pending.clear();
    ++generation;
    Session& s = Game();
    s.BeginJoin(session, password, player);
    while (s.joining()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        s.Service(pending);
    }
    if (!s.open()) throw JoinError(s.failure(), s.failureReason());
    GameFinder().Stop();
}

void AskPassword(const FoundSession& session, std::string_view password) {
    Game().AskPassword(session, password);
}

void CloseSession() {
    Game().Close();
    ++generation;
    std::erase_if(pending, [](const Event& e) { return e.kind != Event::Kind::PasswordAnswer; });
}

bool SessionOpen() {
    return Game().open();
}
bool SessionHost() {
    return Game().host();
}
std::uint32_t LocalPlayerId() {
    return Game().localId();
}
const std::vector<Player>& Players() {
    return Game().players();
}

void Send(std::uint32_t to, const std::uint8_t* data, std::size_t size) {
    Game().Send(to, data, size);
}

void Dismiss(std::uint32_t id) {
    Game().Dismiss(id);
}

void Service() {
    if (GameFinder().running() && detail::SteadyMs() - listUsedAt < 2000) GameFinder().Service();
    Game().Service(pending);
}

void PassOn(const Event& e) {
    Game().PassOn(e);
}

std::uint64_t SteadyMilliseconds() {
    return detail::SteadyMs();
}

void HoldUntilNextFrame() {
    holdAsked = true;
}

void Pump(const Handlers& handlers) {
    Service();
    if (holding && plat::detail::FramesCounted() == heldAtFrame) return;
    holding = false;
    if (pending.empty()) return;
    std::vector<Event> events;
    events.swap(pending);
    const int gen = generation;
    for (std::size_t i = 0; i < events.size(); ++i) {
        Event& e = events[i];
        if (gen != generation && e.kind != Event::Kind::PasswordAnswer) continue;
        if (!handlers.NetEvent) continue;
        holdAsked = false;
        // The handler passes a message on as it takes it (PassOn), and a newcomer is fed from
        // the delivery of its arrival on (its welcome, the game, then what comes after).
        if (e.kind == Event::Kind::AddPlayer) Game().Fed(e.player.id);
        try {
            handlers.NetEvent(e);
        } catch (const std::exception& x) {
            ReportError(x.what());
        }
        if (holdAsked && i + 1 < events.size()) {
            holdAsked = false;
            holding = true;
            heldAtFrame = plat::detail::FramesCounted();
            // What arrived meanwhile (a handler may service the sockets) comes after the rest.
            pending.insert(pending.begin(), std::make_move_iterator(events.begin() + i + 1),
                           std::make_move_iterator(events.end()));
            return;
        }
    }
    holdAsked = false;
}

} // namespace plat::net
