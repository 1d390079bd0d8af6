// Network sessions: finding games on the local network, hosting one, joining one, the players
// and reliable ordered messages between them.
//
// A session is hosted by the computer that creates it; the others connect to it. The host keeps
// the list of players (itself first, then in the order they were admitted), admits a joining
// player only with the right password, and relays every message with the identifier of the
// connection it arrived on, so a receiver always knows who really sent it. Messages keep their
// order per sender. Everything is delivered on the main thread by Pump, between frames.
//
// Ports: discovery listens on the base port (kDefaultPort, or --port N); a host takes the first
// free session port of base + 1 ... base + kSessionPorts, so several hosts fit on one computer.
//
// Providers: 0 "Místní síť (TCP/IP)" asks every IPv4 interface's broadcast address and
// 127.255.255.255 (this computer); 1 "Zadané adresy" asks the addresses listed in the
// environment variable KVADRILON_ADRESY or, when it is not set, in the file "adresy.txt" in the
// working folder (IPv4 addresses or host names separated by blanks, commas or new lines, each
// optionally with ":port" for a base port of its own). The environment variable
// KVADRILON_LAN=name[,name...] limits provider 0 to the named interfaces (tests use "lo").
//
// Texts (session and player names, passwords) are Windows-1250 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace plat::net {

inline constexpr int kDefaultPort = 28700;
inline constexpr int kSessionPorts = 16;
// The identity of this application: queries, answers and joins of other programs are ignored.
inline constexpr std::string_view kAppId = "{913C8000-CA0A-11D1-8138-444553540000}";
// The largest message a session carries; larger ones are dropped.
inline constexpr std::size_t kMaxMessage = 16384;

struct Player {
    std::uint32_t id = 0;
    std::string name;
};

struct Event {
    enum class Kind {
        Message,        // `player` sent `data`
        AddPlayer,      // `player` was admitted
        DeletePlayer,   // `player` left or was lost
        PasswordAnswer, // the host's answer to AskPassword: `right`
        SessionLost,    // the host is gone (or closed the session); the session is closed
    };
    Kind kind = Kind::Message;
    Player player;
    std::vector<std::uint8_t> data;
    bool right = false;
    bool passOn = false; // host: a message to all, passed on to the others when it is taken
};

// A session found by discovery.
struct FoundSession {
    std::string name;    // as the host announces it
    std::string address; // dotted IPv4 address of the host
    int port = 0;        // its session port
    std::uint64_t instance = 0;
    int answeredFrom = 0; // the port the answer came from
};

// Why joining a session failed.
enum class JoinFailure {
    None,
    BadName, // empty, or with "<", ">" or control characters
    Unreachable,
    NoAnswer,
    WrongPassword,
    NameInUse,
    Refused,
    NotFound
};

// A join that failed: the message (English, for the error output) and the reason.
struct JoinError : Error {
    JoinError(const std::string& message, JoinFailure why) : Error(message), reason(why) {}
    JoinFailure reason;
};

// ----- The game's session (one per program) --------------------------------------------------
void SetBasePort(int port);
int BasePort();
const std::vector<std::string>& ProviderNames(); // UTF-8
// Closes any open session and prepares the provider; the list is found anew on its next use.
// Throws Error for an index outside the list.
void SelectProvider(int index);
// The sessions found so far. The first use after SelectProvider starts asking; answers are
// added by Pump as they arrive, and the question is repeated every second while the list is in
// use. Never blocks.
const std::vector<FoundSession>& Sessions();
// The sessions found so far, without starting to ask (for the state dump).
const std::vector<FoundSession>& SessionsSoFar();
// Hosts a new session announced as `name`; `password` empty = none. Throws Error on failure.
void CreateSession(std::string_view name, std::string_view password, std::string_view player);
// Joins `session` as `player`; waits up to a few seconds for the host's answer. Throws JoinError
// when the host cannot be reached or refuses (wrong password, name in use).
void JoinSession(const FoundSession& session, std::string_view password, std::string_view player);
// Asks the host of `session` whether `password` is right; the answer arrives as an event.
void AskPassword(const FoundSession& session, std::string_view password);
// Leaves (or, on the host, ends) the open session. Does nothing when none is open.
void CloseSession();
bool SessionOpen();
bool SessionHost();
std::uint32_t LocalPlayerId();
const std::vector<Player>& Players();
// Sends reliably to one player (`to` its identifier) or, with `to` 0, to all other players.
// Does nothing while no session is open.
void Send(std::uint32_t to, const std::uint8_t* data, std::size_t size);
// On the host: `id` gets the messages already sent to it and is then disconnected; it gets
// nothing more meanwhile.
void Dismiss(std::uint32_t id);
// Services the sockets and delivers what arrived to handlers.NetEvent.
void Pump(const Handlers& handlers);
// Called by handlers.NetEvent on the host for a message to all that it takes (the event's
// passOn): the others get it now, before whatever the host sends in answer. A message the host
// does not take is never passed on.
void PassOn(const Event& e);
// Milliseconds of a steady clock.
std::uint64_t SteadyMilliseconds();
// Called by handlers.NetEvent: the events after the one it handles wait until a frame has run
// (the frame that acts on it), still in their order.
void HoldUntilNextFrame();
// Services the sockets and keeps the events for a later Pump (for waits inside a handler).
void Service();

// ----- Building blocks, usable on their own (tests run several in one process) ---------------
class Session {
  public:
    explicit Session(int basePort);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The base port of the next Create (a session already open keeps its ports).
    void SetBasePort(int basePort);
    void Create(std::string_view name, std::string_view password, std::string_view player);
    // Starts joining; Service() carries it on. joining() is true until it is decided.
    void BeginJoin(const FoundSession& s, std::string_view password, std::string_view player);
    bool joining() const;
    // The join failed: why (empty while joining or once joined).
    const std::string& failure() const;
    JoinFailure failureReason() const;
    void AskPassword(const FoundSession& s, std::string_view password);
    void Close();
    bool open() const;
    bool host() const;
    std::uint32_t localId() const;
    int sessionPort() const;
    const std::vector<Player>& players() const;
    void Send(std::uint32_t to, const std::uint8_t* data, std::size_t size);
    void Dismiss(std::uint32_t id);
    // Handles what arrived and appends the resulting events.
    void Service(std::vector<Event>& out);

    // Host: a message to all is not passed on when it arrives but when its event is delivered
    // and taken (PassOn), so every player gets the messages in the order the host acts on them,
    // and only those the host took; and a
    // newcomer gets messages to all only from the delivery of its arrival (Fed) on, after what
    // the host sends it then. Off: passed on at once, to every admitted player.
    void PassOnWhenDelivered(bool on);
    void PassOn(const Event& e);
    void Fed(std::uint32_t id);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Finder {
  public:
    Finder();
    ~Finder();
    Finder(const Finder&) = delete;
    Finder& operator=(const Finder&) = delete;
    // Starts asking with provider `provider` on base port `port` (forgets earlier answers).
    void Start(int provider, int port);
    void Stop();
    bool running() const;
    // Repeats the question when due and takes in the answers.
    void Service();
    const std::vector<FoundSession>& found() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether a player name may be used: not empty without its blanks, and without "<", ">" or
// control characters, so that a chat line's author and the program's own lines ("<Kvadrilon>
// ...") cannot be faked by a name. The first 50 characters are what counts.
bool PlayerNameAllowed(std::string_view name);

// ----- Wire formats (pure; each takes the bytes as they came) --------------------------------
// A discovery question: "KVQ1", the application identity, a 32-bit nonce, padding to 128
// bytes (so an answer is never larger than the question that caused it).
std::vector<std::uint8_t> BuildQuery(std::uint32_t nonce);
std::optional<std::uint32_t> ParseQuery(const std::uint8_t* data, std::size_t size);
// A discovery answer: "KVA1", the application identity, the nonce, the session port (16 bits),
// the session's 64-bit instance number, the name (length byte, at most 50 characters).
struct Answer {
    std::uint32_t nonce = 0;
    int port = 0;
    std::uint64_t instance = 0;
    std::string name;
};
std::vector<std::uint8_t> BuildAnswer(const Answer& a);
std::optional<Answer> ParseAnswer(const std::uint8_t* data, std::size_t size);

// The packets inside a session (first byte the kind), checked whole before use.
struct Packet {
    enum class Kind : std::uint8_t {
        Hello = 'H',     // joiner -> host: purpose, application identity, player name
        Challenge = 'C', // host -> joiner of a locked game: salt and nonce (data)
        Proof = 'P',     // joiner -> host: the answer keyed with the password (data)
        Welcome = 'W',   // host -> joiner: its identifier and the players
        Refuse = 'R',    // host -> joiner: reason
        Verdict = 'V',   // host -> asker: the password is right or not
        Add = 'A',       // host -> others: a player was admitted
        Delete = 'D',    // host -> others: a player left
        Message = 'M',   // joiner -> host: target, data; host -> joiner: sender, data
        Beat = 'K',      // either way, unsequenced, four times a second: the sender is there
    };
    Kind kind = Kind::Message;
    std::uint8_t purpose = 0; // Hello: 1 join, 2 ask password. Refuse: reason. Verdict: 1 right
    std::string appId;
    Player player;                  // Hello: name; Welcome: own; Add/Delete; Message: peer id
    std::vector<Player> players;    // Welcome
    std::vector<std::uint8_t> data; // Message; Challenge: salt, nonce; Proof: the answer
};
inline constexpr std::size_t kSaltSize = 16, kNonceSize = 32, kProofSize = 32;
inline constexpr std::size_t kChallengeSize = kSaltSize + kNonceSize;
std::vector<std::uint8_t> BuildPacket(const Packet& p);
std::optional<Packet> ParsePacket(const std::uint8_t* data, std::size_t size);

} // namespace plat::net
