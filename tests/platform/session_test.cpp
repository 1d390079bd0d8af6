// Network sessions on this computer: discovery, joining with a password, the player list,
// relayed messages with their real senders, and players who leave or vanish.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <arpa/inet.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/net_internal.h"
#include "platform/session.h"
#include "support/game_run.h"
#include "support/relay.h"

using namespace plat::net;
using Kind = Event::Kind;

namespace {

// Services every session (and finder) every `everyMs` until `done` holds or `ms` have passed.
bool PumpUntil(std::vector<Session*> sessions, std::vector<std::vector<Event>*> outs,
               const std::function<bool()>& done, int ms = 3000, Finder* finder = nullptr,
               int everyMs = 2) {
    // The deadline is fixed once, so a slow Service call shortens the time left rather than adding
    // to it. Each round services every session into the event vector at the same index in `outs`,
    // then the finder, and only then asks `done`, so even a condition that already holds costs one
    // round. With the defaults (3000 ms, 2 ms sleep) that is at most about 1500 rounds, and on a
    // timeout the result is false.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        for (std::size_t i = 0; i < sessions.size(); ++i) sessions[i]->Service(*outs[i]);
        if (finder) finder->Service();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
    }
    return false;
}

// The string's bytes are copied one for one with no change of encoding, so UTF-8 text such as
// "Divák " travels as its raw bytes.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// This is the reverse of Bytes: received bytes become a string unchanged, so it compares equal to
// the text that was sent.
std::string Text(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

// The bool comparison adds 0 or 1, so the result is the number of events of that kind.
int Count(const std::vector<Event>& events, Kind kind) {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind;
    return n;
}

FoundSession At(const Session& host, std::string name = "Hra #00") {
    return {std::move(name), "127.0.0.1", host.sessionPort(), 0};
}

class SessionTest : public ::testing::Test {
  protected:
    // The third argument of 1 overwrites any value already set. SetUp runs before each test body,
    // so every Session a test builds sees this value.
    void SetUp() override { setenv("KVADRILON_LAN", "lo", 1); }
    // TestPort() is evaluated each time the fixture is constructed, so each test gets the port it
    // returns for that instance.
    int port = TestPort();
};

// Joins `s` to `host` and waits for the answer.
bool Join(Session& host, std::vector<Event>& hostOut, Session& s, std::vector<Event>& out,
          std::string_view name, std::string_view password = "") {
    // The host is pumped along with the joiner because the answer to the join comes from the
    // host's Service. The result is open(), so a refusal and a 3000 ms timeout both return false;
    // failure() holds the reason for a refusal.
    s.BeginJoin(At(host), password, name);
    PumpUntil({&host, &s}, {&hostOut, &out}, [&] { return !s.joining(); });
    return s.open();
}

} // namespace

// ----- Wire formats
// -------------------------------------------------------------------------------

TEST(SessionWire, QueryAndAnswerRoundTrip) {
    // The nonce is checked after a full build-and-parse trip, and a query is always 128 bytes.
    auto q = BuildQuery(0xA1B2C3D4);
    ASSERT_EQ(q.size(), 128u);
    EXPECT_EQ(ParseQuery(q.data(), q.size()), 0xA1B2C3D4u);
    Answer a{77, 28701, 0x0102030405060708ull, "Šachy #11"};
    auto b = BuildAnswer(a);
    EXPECT_LE(b.size(), q.size()) << "an answer is never larger than its question";
    auto back = ParseAnswer(b.data(), b.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nonce, 77u);
    EXPECT_EQ(back->port, 28701);
    EXPECT_EQ(back->instance, 0x0102030405060708ull);
    EXPECT_EQ(back->name, "Šachy #11");
}

TEST(SessionWire, ForeignOrDamagedDiscoveryIsIgnored) {
    auto q = BuildQuery(5);
    auto other = q;
    other[10] ^= 1; // another application's identity
    EXPECT_FALSE(ParseQuery(other.data(), other.size()));
    // A query one byte short is refused, and so is a null buffer of length zero.
    EXPECT_FALSE(ParseQuery(q.data(), q.size() - 1));
    EXPECT_FALSE(ParseQuery(nullptr, 0));
    auto a = BuildAnswer({5, 28701, 1, "Hra"});
    // Every strict prefix of a valid answer, down to zero bytes, must fail to parse.
    for (std::size_t cut = 0; cut < a.size(); ++cut)
        EXPECT_FALSE(ParseAnswer(a.data(), cut)) << "cut at " << cut;
    auto longer = a;
    // One extra trailing byte is refused too, so an answer must be exactly its built length.
    longer.push_back(0);
    EXPECT_FALSE(ParseAnswer(longer.data(), longer.size()));
    // An answer that announces port 0 is refused even though it is well formed.
    auto noPort = BuildAnswer({5, 0, 1, "Hra"});
    EXPECT_FALSE(ParseAnswer(noPort.data(), noPort.size()));
}

// A Welcome packet carries the whole player list, and the trailing blank of "Host " must survive
// the trip.
TEST(SessionWire, PacketsRoundTripAndBadOnesAreRefused) {
    Packet w;
    w.kind = Packet::Kind::Welcome;
    w.player.id = 2;
    w.players = {{1, "Hostitel "}, {2, "Host "}};
    auto wb = BuildPacket(w);
    auto back = ParsePacket(wb.data(), wb.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->players.size(), 2u);
    EXPECT_EQ(back->players[1].name, "Host ");

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each case is labelled, so a failure report names the malformed shape that parsed by mistake.
    const std::vector<Case> bad = {
        {"empty", {}},
        {"unknown kind", {'Z', 0, 0, 0, 0}},
        {"message without its id", {'M', 1, 0}},
        {"delete with a byte too many", {'D', 1, 0, 0, 0, 9}},
        {"hello of unknown purpose", {'H', 7, 0, 0, 1, 'a'}},
        {"join without a name", {'H', 1, 0, 0, 0}},
        {"name with a code 0", {'A', 3, 0, 0, 0, 2, 'a', 0}},
        {"name longer than its bytes", {'A', 3, 0, 0, 0, 9, 'a'}},
        {"welcome with no players", {'W', 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : bad) EXPECT_FALSE(ParsePacket(c.bytes.data(), c.bytes.size())) << c.what;
    // The buffer is a kind byte 'M', four more bytes and then kMaxMessage + 1 bytes, one byte
    // beyond the limit the parser accepts.
    std::vector<std::uint8_t> huge(1 + 4 + kMaxMessage + 1, 0);
    huge[0] = 'M';
    EXPECT_FALSE(ParsePacket(huge.data(), huge.size())) << "a message over the size limit";
}

// ----- Sessions
// -----------------------------------------------------------------------------------

TEST_F(SessionTest, TwoHostsOnThisComputerAreBothFound) {
    // Both sessions share the discovery port `port`, yet each must get its own session port.
    Session a(port), b(port);
    std::vector<Event> ea, eb;
    a.Create("První #00", "", "A");
    b.Create("Druhá #10", "", "B");
    EXPECT_NE(a.sessionPort(), b.sessionPort());
    Finder f;
    f.Start(0, port);
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, {&ea, &eb}, [&] { return f.found().size() == 2; }, 3000, &f));
    // The order of found() is not fixed, so the names are sorted before they are compared.
    std::vector<std::string> names = {f.found()[0].name, f.found()[1].name};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Druhá #10", "První #00"}));
    for (const FoundSession& s : f.found()) EXPECT_EQ(s.address, "127.0.0.1");
}

// A computer that answers every question with many made-up games lists only as many as one
// computer can host, a name only once, and the real game stays on the list.
TEST_F(SessionTest, AComputerThatAnswersForFakeGamesCannotCrowdTheListOut) {
    // The fake socket listens on the discovery port itself, so it receives the finder's questions
    // just as the real host does.
    Session real(port);
    std::vector<Event> er;
    real.Create("Skutečná #00", "", "A");
    int fake = detail::OpenUdp(port, true);
    ASSERT_GE(fake, 0);
    Finder f;
    f.Start(0, port);
    std::vector<std::uint8_t> buf;
    sockaddr_in from{};
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    // For 2.5 s every question received gets 25 answers with the echoed nonce. Fakes k = 0..19 use
    // ports port+1..port+20 and instances 1000..1019, and k = 20..24 repeat the real name. This
    // floods every repeated question, not just the first.
    while (std::chrono::steady_clock::now() < end) {
        while (detail::ReceiveUdp(fake, buf, from))
            if (auto nonce = ParseQuery(buf.data(), buf.size()))
                for (int k = 0; k < 25; ++k) {
                    // 25 games with names of their own, and the real game's name again.
                    Answer a{*nonce, port + 1 + k, 1000u + k,
                             k < 20 ? "Podvrh " + std::to_string(k) + " #00" : "Skutečná #00"};
                    detail::SendUdp(fake, from, BuildAnswer(a));
                }
        real.Service(er);
        f.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    detail::CloseUdp(fake);
    int fakes = 0, reals = 0;
    for (const FoundSession& s : f.found()) {
        fakes += s.name.starts_with("Podvrh");
        reals += s.name == "Skutečná #00";
    }
    EXPECT_EQ(fakes, 15) << "sixteen games from the faking address, its copy of the real name one";
    EXPECT_GE(reals, 1);
    // The cap must leave the list under 20 entries, even though the fake source answered with 25
    // per question.
    EXPECT_LT(f.found().size(), 20u) << "there is room to create a game";
}

// A host answers one asking address a few times a second, however fast it asks.
TEST_F(SessionTest, DiscoveryAnswersOneAddressAFewTimesASecond) {
    Session host(port);
    std::vector<Event> eh;
    host.Create("Hra #00", "", "A");
    int asker = detail::OpenUdp(0, false);
    ASSERT_GE(asker, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(0x7F000001);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    int answers = 0;
    std::vector<std::uint8_t> buf;
    sockaddr_in from{};
    for (int i = 0; i < 2000; ++i) {
        detail::SendUdp(asker, to, BuildQuery(static_cast<std::uint32_t>(i)));
        // The host is serviced only on every 100th send, 20 times in all, so questions pile up
        // between services. The test therefore bounds the number of answers rather than predicting
        // it.
        if (i % 100 == 0) host.Service(eh);
        while (detail::ReceiveUdp(asker, buf, from))
            answers += ParseAnswer(buf.data(), buf.size()) ? 1 : 0;
    }
    // 200 ms more of service lets the host answer anything still queued, and the asker's socket is
    // then drained a last time.
    PumpUntil(
        {&host}, {&eh}, [] { return false; }, 200);
    while (detail::ReceiveUdp(asker, buf, from))
        answers += ParseAnswer(buf.data(), buf.size()) ? 1 : 0;
    detail::CloseUdp(asker);
    EXPECT_GE(answers, 1);
    EXPECT_LE(answers, 2 * detail::kAnswersPerAddress) << "2000 questions in well under a second";
}

// Connections from one address that do not complete their joining take only a few places and
// are closed after a few seconds; a player then gets in.
TEST_F(SessionTest, SilentConnectionsFromOneAddressTakeFewPlacesAndNotLong) {
    // The password ends in a blank, and later joins must type it exactly.
    Session host(port);
    std::vector<Event> eh;
    host.Create("Zamčená #11", "tajné ", "Hostitel ");
    // Each says hello and never answers the challenge.
    std::vector<std::unique_ptr<Session>> silent;
    std::vector<std::vector<Event>> outs(6);
    // Each silent joiner is serviced with the host for 150 ms, long enough to send its hello. It
    // is never serviced again, so it never answers the challenge.
    for (int k = 0; k < 6; ++k) {
        silent.push_back(std::make_unique<Session>(port));
        silent.back()->BeginJoin(At(host), "x", "Tichý " + std::to_string(k));
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        while (std::chrono::steady_clock::now() < until) {
            silent.back()->Service(outs[k]);
            host.Service(eh);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    Session player(port);
    std::vector<Event> ep;
    const auto start = std::chrono::steady_clock::now();
    player.BeginJoin(At(host), "tajné ", "Host ");
    // The player retries only once, at the end. This first try is serviced until the host's
    // verdict ends the joining.
    while (player.joining()) {
        player.Service(ep);
        host.Service(eh);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(player.open()) << "three places from one address are joining already";
    // After the joining time the silent ones are gone.
    PumpUntil(
        {&host}, {&eh}, [] { return false; },
        static_cast<int>(5200 - std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count()));
    // The pump above runs for what remains of 5200 ms counted from the player's first try. If that
    // try ended after 400 ms, it pumps 4800 ms; a negative remainder runs no round. By then the
    // silent connections must have been closed.
    EXPECT_TRUE(Join(host, eh, player, ep, "Host ", "tajné "));
}

TEST_F(SessionTest, ANewHostIsFoundWhileTheListIsInUse) {
    Finder f;
    f.Start(0, port);
    Session a(port);
    std::vector<Event> ea;
    PumpUntil(
        {&a}, {&ea}, [] { return false; }, 200, &f);
    EXPECT_TRUE(f.found().empty());
    a.Create("Pozdě #00", "", "A");
    EXPECT_TRUE(PumpUntil(
        {&a}, {&ea}, [&] { return f.found().size() == 1; }, 2500, &f))
        << "the question is repeated every second";
}

// One guest session is reused for several attempts, so a refused join must leave it able to join
// again.
TEST_F(SessionTest, JoiningNeedsTheRightPasswordAndAFreeName) {
    Session host(port), guest(port);
    std::vector<Event> eh, eg;
    host.Create("Zamčená #11", "tajné ", "Hostitel ");
    EXPECT_FALSE(Join(host, eh, guest, eg, "Host ", "špatně "));
    EXPECT_NE(guest.failure().find("Wrong password"), std::string::npos) << guest.failure();
    EXPECT_EQ(Count(eh, Kind::AddPlayer), 0) << "a wrong password admits nobody";
    EXPECT_EQ(host.players().size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // a wrong guess's delay

    // The host's own name is refused, and the reason is given in failure().
    EXPECT_FALSE(Join(host, eh, guest, eg, "Hostitel ", "tajné "));
    EXPECT_NE(guest.failure().find("already used"), std::string::npos) << guest.failure();

    ASSERT_TRUE(Join(host, eh, guest, eg, "Host ", "tajné "));
    EXPECT_FALSE(guest.host());
    ASSERT_TRUE(
        PumpUntil({&host, &guest}, {&eh, &eg}, [&] { return Count(eh, Kind::AddPlayer) == 1; }));
    ASSERT_EQ(guest.players().size(), 2u);
    EXPECT_EQ(guest.players()[0].name, "Hostitel ") << "the host is first";
    // The guest's own id appears in the list it received, after the host.
    EXPECT_EQ(guest.players()[1].id, guest.localId());
    EXPECT_EQ(host.players()[1].name, "Host ");

    // The game tells its players apart by the first 30 characters of their names.
    Session other(port), third(port);
    std::vector<Event> eo, et;
    // Both names are 32 characters long and the same in their first 30, so the second is a
    // duplicate even though the strings differ.
    const std::string long30(30, 'x');
    ASSERT_TRUE(Join(host, eh, other, eo, long30 + "1 ", "tajné "));
    EXPECT_FALSE(Join(host, eh, third, et, long30 + "2 ", "tajné "));
    EXPECT_NE(third.failure().find("already used"), std::string::npos) << third.failure();
    // Its chat lines name a player without the final blank.
    EXPECT_FALSE(Join(host, eh, third, et, "Hostitel", "tajné "));
    EXPECT_NE(third.failure().find("already used"), std::string::npos) << third.failure();
}

// A name cannot pass for the program's own chat lines or another player's: "<", ">" and control
// characters are refused, and names are told apart without the blanks around them.
TEST_F(SessionTest, NamesThatFakeLinesOrAnotherPlayerAreRefused) {
    Session host(port);
    std::vector<Event> eh;
    host.Create("Hra #00", "", "Jiří ");
    struct Case {
        std::string name;
        const char* why; // the failure names it; empty: admitted
    } cases[] = {
        {"Kvadrilon> Hostitel vzdal hru a odešel ...", "nesmí obsahovat"},
        {"<Eva", "nesmí obsahovat"},
        {"Eva\x01", "nesmí obsahovat"},
        {"Eva\tx", "nesmí obsahovat"},
        {"   ", "nesmí obsahovat"},
        {"Jiří  ", "already used"},
        {" Jiří", "already used"},
        {"Jiřina ", ""},
    };
    for (const Case& c : cases) {
        // A fresh guest is used for each case while the host keeps everyone it admitted. The last
        // case, "Jiřina ", must get in beside "Jiří ".
        Session guest(port);
        std::vector<Event> eg;
        const bool joined = Join(host, eh, guest, eg, c.name);
        // An empty `why` means the name must be admitted; any other text must appear in the
        // failure.
        EXPECT_EQ(joined, *c.why == 0) << c.name;
        if (*c.why) {
            EXPECT_NE(guest.failure().find(c.why), std::string::npos) << guest.failure();
        }
    }
    Session bad(port);
    // The host's own name passes the same check, and Create throws instead of reporting a failure.
    EXPECT_THROW(bad.Create("Hra #00", "", "<Kvadrilon> x"), plat::Error);
}

// Wrong passwords from one address make it wait before its next guess is even looked at, and
// longer after every further one; the right password after the wait gets in.
TEST_F(SessionTest, WrongPasswordsFromOneAddressWaitLongerEachTime) {
    Session host(port), guest(port);
    std::vector<Event> eh, eg;
    host.Create("Zamčená #11", "tajné ", "Hostitel ");
    // Each guess is a full join attempt with the same guest. It returns "in" on success or the
    // failure text.
    auto guess = [&](const char* password) {
        Join(host, eh, guest, eg, "Host ", password);
        return guest.open() ? std::string("in") : guest.failure();
    };
    auto wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    EXPECT_NE(guess("a").find("Wrong password"), std::string::npos);
    // This guess comes straight after the first wrong one, inside the first wait of 0.5 s, so even
    // the right password is refused unread.
    EXPECT_NE(guess("tajné ").find("Příliš mnoho"), std::string::npos) << "within 0.5 s";
    wait(600);
    EXPECT_NE(guess("b").find("Wrong password"), std::string::npos);
    wait(600);
    // After the second wrong guess the wait is 1 s, so 600 ms is not enough.
    EXPECT_NE(guess("tajné ").find("Příliš mnoho"), std::string::npos) << "within 1 s";
    wait(500);
    // 600 + 500 = 1100 ms after the second wrong guess, the right password gets in, and the host
    // records exactly one AddPlayer.
    EXPECT_EQ(guess("tajné "), "in");
    EXPECT_EQ(Count(eh, Kind::AddPlayer), 1);
}

TEST_F(SessionTest, PasswordQuestionGetsTheHostsVerdict) {
    Session host(port), asker(port);
    std::vector<Event> eh, ea;
    host.Create("Zamčená #11", "heslo ", "Hostitel ");
    // Only the exact text matches: "Heslo " differs from "heslo " in case alone, and the empty
    // text is also wrong.
    for (auto [typed, right] : {std::pair{"heslo ", true}, {"Heslo ", false}, {"", false}}) {
        // The events are cleared each round, so back() is this question's PasswordAnswer.
        ea.clear();
        asker.AskPassword(At(host), typed);
        ASSERT_TRUE(PumpUntil({&host, &asker}, {&eh, &ea},
                              [&] { return Count(ea, Kind::PasswordAnswer) == 1; }));
        EXPECT_EQ(ea.back().right, right) << typed;
    }
    EXPECT_EQ(host.players().size(), 1u) << "asking joins nobody";
}

TEST_F(SessionTest, MessagesCarryTheirRealSenderInOrder) {
    Session host(port), p2(port), onlooker(port);
    std::vector<Event> eh, e2, eo;
    host.Create("Hra #01", "", "Hostitel ");
    ASSERT_TRUE(Join(host, eh, p2, e2, "Host "));
    ASSERT_TRUE(Join(host, eh, onlooker, eo, "Divák "));
    // Waiting for p2 to see the onlooker join makes sure both computers are in the list before any
    // message flows.
    ASSERT_TRUE(PumpUntil({&host, &p2, &onlooker}, {&eh, &e2, &eo},
                          [&] { return Count(e2, Kind::AddPlayer) == 1; }));
    // The vectors are cleared so that index i below is the i-th message. This relies on no other
    // event arriving meanwhile.
    eh.clear(), e2.clear(), eo.clear();

    // The onlooker sends to all, and once addressed as if from the host: both arrive as its own.
    for (int i = 0; i < 50; ++i) {
        auto b = Bytes("zprava " + std::to_string(i));
        // Target 0 sends to everyone; the host relays the message, so p2 receives it through the
        // host.
        onlooker.Send(0, b.data(), b.size());
    }
    ASSERT_TRUE(PumpUntil({&host, &p2, &onlooker}, {&eh, &e2, &eo}, [&] {
        return Count(eh, Kind::Message) == 50 && Count(e2, Kind::Message) == 50;
    }));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Text(e2[i].data), "zprava " + std::to_string(i));
        // The sender is the onlooker's own id and name, as the host assigned them.
        EXPECT_EQ(e2[i].player.id, onlooker.localId());
        EXPECT_EQ(e2[i].player.name, "Divák ");
        EXPECT_EQ(eh[i].player.id, onlooker.localId());
    }
    // The message does not come back to the computer that sent it.
    EXPECT_EQ(Count(eo, Kind::Message), 0) << "nobody gets its own message back";

    // To one player only: the host may; a joined computer speaks to all or to nobody, so what
    // it addresses to the host or to another computer alone reaches no one.
    eh.clear(), e2.clear(), eo.clear();
    auto one = Bytes("jen tobě");
    p2.Send(host.localId(), one.data(), one.size());
    p2.Send(onlooker.localId(), one.data(), one.size());
    host.Send(onlooker.localId(), one.data(), one.size());
    ASSERT_TRUE(PumpUntil({&host, &p2, &onlooker}, {&eh, &e2, &eo},
                          [&] { return Count(eo, Kind::Message) == 1; }));
    // After the one expected message arrives, another 100 ms gives any wrongly delivered message
    // time to show up.
    PumpUntil(
        {&host, &p2, &onlooker}, {&eh, &e2, &eo}, [] { return false; }, 100);
    EXPECT_EQ(Count(e2, Kind::Message), 0);
    EXPECT_EQ(Count(eh, Kind::Message), 0);
    ASSERT_EQ(Count(eo, Kind::Message), 1);
    // The single delivery is the host's own message to the onlooker.
    EXPECT_EQ(eo[0].player.id, host.localId());
}

TEST_F(SessionTest, APlayerWhoLeavesIsAnnouncedToAll) {
    Session host(port), p2(port), onlooker(port);
    std::vector<Event> eh, e2, eo;
    host.Create("Hra #01", "", "Hostitel ");
    ASSERT_TRUE(Join(host, eh, p2, e2, "Host "));
    ASSERT_TRUE(Join(host, eh, onlooker, eo, "Divák "));
    const auto id = p2.localId();
    // Close ends p2's side; the host must then tell every remaining player.
    p2.Close();
    ASSERT_TRUE(PumpUntil({&host, &onlooker}, {&eh, &eo}, [&] {
        return Count(eh, Kind::DeletePlayer) == 1 && Count(eo, Kind::DeletePlayer) == 1;
    }));
    // The leaver's id and name come with the event, even though it is no longer in the session.
    EXPECT_EQ(eo.back().player.id, id);
    EXPECT_EQ(eo.back().player.name, "Host ");
    // The host and the onlooker remain.
    EXPECT_EQ(onlooker.players().size(), 2u);
    EXPECT_EQ(host.players().size(), 2u);
}

TEST_F(SessionTest, TheHostClosingEndsTheSessionForTheOthers) {
    Session host(port), p2(port);
    std::vector<Event> eh, e2;
    host.Create("Hra #01", "", "Hostitel ");
    ASSERT_TRUE(Join(host, eh, p2, e2, "Host "));
    host.Close();
    // Only p2 is serviced from here on, because the host has closed.
    ASSERT_TRUE(PumpUntil({&p2}, {&e2}, [&] { return Count(e2, Kind::SessionLost) == 1; }));
    EXPECT_FALSE(p2.open());
    ASSERT_GE(e2.size(), 2u);
    // The host's DeletePlayer is the event just before SessionLost.
    EXPECT_EQ(e2[e2.size() - 2].kind, Kind::DeletePlayer);
    EXPECT_EQ(e2[e2.size() - 2].player.name, "Hostitel ");
}

TEST_F(SessionTest, ADismissedPlayerGetsWhatWasSentAndThenLosesTheSession) {
    Session host(port), p2(port);
    std::vector<Event> eh, e2;
    host.Create("Hra #00", "", "Hostitel ");
    ASSERT_TRUE(Join(host, eh, p2, e2, "Divák "));
    auto bye = Bytes("%");
    // The message to p2 is queued before the dismissal, and the broadcast after it. The order is
    // what is tested: p2 receives the first and never the second.
    host.Send(p2.localId(), bye.data(), bye.size());
    host.Dismiss(p2.localId());
    auto later = Bytes("pozdě");
    host.Send(0, later.data(), later.size());
    ASSERT_TRUE(PumpUntil({&host, &p2}, {&eh, &e2}, [&] { return !p2.open(); }));
    ASSERT_EQ(Count(e2, Kind::Message), 1);
    EXPECT_EQ(Text(e2[0].data), "%");
}

TEST_F(SessionTest, AVanishedPlayerIsNoticedWithinAboutASecond) {
    Session host(port);
    std::vector<Event> eh;
    host.Create("Hra #00", "", "Hostitel ");
    const FoundSession at = At(host);
    // The pipe lets the child tell the parent when its join has succeeded, without sharing any
    // session state.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    // The child never returns into the test framework: it loops until the parent kills it.
    if (child == 0) {
        Session s(port);
        std::vector<Event> out;
        s.BeginJoin(at, "", "Host ");
        while (true) {
            s.Service(out);
            if (s.open()) {
                (void)!write(ready[1], "j", 1);
                break;
            }
            usleep(1000);
        }
        while (true) {
            s.Service(out);
            usleep(1000);
        }
    }
    // The host is serviced while the child joins.
    char c = 0;
    // poll with a zero timeout checks the pipe without blocking, so the host keeps being serviced
    // while the child joins.
    ASSERT_TRUE(PumpUntil({&host}, {&eh}, [&] {
        pollfd p{ready[0], POLLIN, 0};
        return poll(&p, 1, 0) == 1 && read(ready[0], &c, 1) == 1;
    }));
    ASSERT_TRUE(PumpUntil({&host}, {&eh}, [&] { return Count(eh, Kind::AddPlayer) == 1; }));
    // SIGKILL gives the child no chance to close, so the host can only notice the player by
    // silence.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil(
        {&host}, {&eh}, [&] { return Count(eh, Kind::DeletePlayer) == 1; }, 5000));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - killed)
                  .count();
    // kTimeScale scales the 2 s limit.
    EXPECT_LT(ms, 2000 * kTimeScale) << "noticed after " << ms << " ms";
    // The measured time is stored in the test report.
    RecordProperty("noticed_ms", static_cast<int>(ms));
    close(ready[0]);
    close(ready[1]);
}

// Over a link that loses a quarter of its packets and delays them by 100-200 ms (so they also
// come out of order), a joined player stays in the session for as long as the link carries
// anything at all, and every message arrives once and in order. The sessions are serviced at
// the game's pace, once a frame. (Joining has its own bounded times; over such a link it may
// take a second try.)
TEST_F(SessionTest, ALinkThatLosesManyPacketsKeepsItsPlayer) {
    // The relay listens 20 ports above the test port and forwards toward the test port with the
    // given loss, delay and seed.
    const int relayPort = port + 20;
    TestRelay relay(relayPort, port, "--loss 0.25 --delay 100-200 --seed 5");
    ASSERT_TRUE(relay.running());

    Session host(port), p2(port);
    std::vector<Event> eh, e2;
    host.Create("Hra #01", "", "Hostitel ");
    FoundSession at = At(host);
    // The join goes to the relay port with the same offset from relayPort that the host's session
    // port has from port. For example, with port 40000 and session port 40003 this gives 40023.
    at.port = relayPort + (host.sessionPort() - port);
    // There are at most three tries of up to 12 s each, stopping as soon as one opens the session.
    for (int attempt = 0; attempt < 3 && !p2.open(); ++attempt) {
        p2.BeginJoin(at, "", "Host ");
        PumpUntil(
            {&host, &p2}, {&eh, &e2}, [&] { return !p2.joining(); }, 12000);
    }
    // The result is kept so that the relay is stopped before anything is asserted.
    const bool joined = p2.open();
    eh.clear(), e2.clear();
    int sent = 0;
    auto next = std::chrono::steady_clock::now();
    if (joined)
        PumpUntil(
            {&host, &p2}, {&eh, &e2},
            [&] {
                // Every 400 ms both sides broadcast "tah n", 40 times in all, about 16 s.
                if (std::chrono::steady_clock::now() >= next && sent < 40) {
                    // Adding to `next` instead of to now keeps the schedule from drifting. A late
                    // round sends one message and leaves the next due at once.
                    next += std::chrono::milliseconds(400);
                    const auto b = Bytes("tah " + std::to_string(sent++));
                    p2.Send(0, b.data(), b.size());
                    host.Send(0, b.data(), b.size());
                }
                // The pump also stops early as soon as the player is lost on either side.
                return !p2.open() || Count(eh, Kind::DeletePlayer) > 0 ||
                       (Count(eh, Kind::Message) == 40 && Count(e2, Kind::Message) == 40);
            },
            30000, nullptr, 17);
    relay.Stop();
    ASSERT_TRUE(joined) << p2.failure();
    EXPECT_TRUE(p2.open()) << "the player lost the session after " << sent << " messages";
    EXPECT_EQ(Count(eh, Kind::DeletePlayer), 0);
    EXPECT_EQ(Count(e2, Kind::SessionLost), 0);
    // Both ways every message once and in order (a message that failed several times in a row
    // may hold the ones after it up for a while).
    for (const std::vector<Event>* events : {&eh, &e2}) {
        // k counts the messages seen so far, so each one must carry the next number in turn, with
        // none missing or repeated.
        int k = 0;
        for (const Event& e : *events) {
            if (e.kind == Kind::Message) {
                EXPECT_EQ(Text(e.data), "tah " + std::to_string(k++));
            }
        }
        // At least 10 messages must have arrived each way.
        EXPECT_GE(k, 10);
    }
}
