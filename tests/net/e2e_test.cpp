// Network games between real copies of the program on this computer, each driven by a script
// the way a person plays: finding a locked game, a wrong and a right password, a chess game
// across two copies, a late onlooker, a copy that vanishes, draughts with a removal, and wolf
// and sheep. The copies meet on a port of this test's own and ask only this computer.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_run.h"
#include "support/relay.h"

namespace {

class NetworkGame : public ::testing::Test {
  protected:
    void SetUp() override { setenv("KVADRILON_LAN", "lo", 1); }
    std::string Args() const { return "--port " + std::to_string(port); }
    int port = TestPort();
};

// From the start to the list of network games.
const std::string kToSessionList = R"(until HlavniMenu 400
click 260 155
frames 5
click 400 339
waitfor SitovaHra 2000
frames 5
)";

// On the list: creates a game with the password "tajne", onlookers allowed, and waits in the
// lobby (writes lobby.json there).
const std::string kCreateLocked = R"(click 304 189
waitfor SitoveJmeno 1000
frames 2
click 288 368
frames 2
click 288 340
frames 2
type tajne
key Enter
frames 2
type tajne
key Enter
frames 2
click 770 570
waitfor SitoveNastaveni 2000
frames 5
state lobby.json
)";

// On the list: creates an open game without onlookers.
const std::string kCreateOpen = R"(click 304 189
waitfor SitoveJmeno 1000
frames 2
click 770 570
waitfor SitoveNastaveni 2000
frames 5
state lobby.json
)";

// On the list: picks the first game, gives the password "tajne" when one is asked for, and
// goes on to the lobby under the proposed name.
std::string JoinFirst(bool locked) {
    std::string s = "wait 1500\nclick 400 178\nframes 2\nclick 304 248\nframes 2\n";
    if (locked) s += "type tajne\nkey Enter\n";
    s += "waitfor SitoveJmeno 3000\nframes 2\nclick 770 570\nwaitfor SitoveNastaveni 3000\n";
    return s;
}

// A board square's centre on the screen: "e2" -> "279 382".
std::string At(const char* square) {
    const int f = square[0] - 'a' + 1, r = square[1] - '0';
    return std::to_string(52 * f + 19) + " " + std::to_string(486 - 52 * r);
}

// One move by two clicks, then a chat line that tells the other side it was made.
std::string Move(const char* from, const char* to, const char* said) {
    return "click " + At(from) + "\nclick " + At(to) + "\nwait 150\ntype " + said + "\nkey Enter\n";
}

std::string Json(const ScriptProcess& p, const std::string& file) {
    return p.File(file);
}

// The moves of the log; each computer's clocks are its own, so MoverSeconds may differ.
nlohmann::ordered_json Moves(const std::string& json) {
    nlohmann::ordered_json log = StateField(json, "MoveLog");
    for (auto& record : log) record.erase("MoverSeconds");
    return log;
}

} // namespace

TEST_F(NetworkGame, LockedChessGameAcrossTwoCopiesAndALateOnlooker) {
    ScriptProcess host(kToSessionList + kCreateLocked + R"(waitchat Host  se právě připojil 20000
frames 5
click 770 570
waitfor Dorna 3000
wait 300
)" + Move("f2", "f3", "h1") +
                           "waitchat <Host> j1 10000\n" + Move("g2", "g4", "h2") +
                           R"(waitchat králi mat 10000
wait 300
state mate.json
waitchat Divák  se právě připojil 30000
wait 1000
state end.json
wait 3000
)",
                       Args());
    ASSERT_TRUE(host.WaitForFile("lobby.json", 15000)) << host.Output();

    ScriptProcess second(kToSessionList + R"(wait 1500
click 400 178
frames 2
click 304 248
frames 2
type spatne
key Enter
wait 1000
state wrong.json
click 400 335
frames 2
click 400 178
frames 2
click 304 248
frames 2
type tajne
key Enter
waitfor SitoveJmeno 3000
frames 2
click 770 570
waitfor SitoveNastaveni 3000
waitfor Dorna 20000
waitchat <Hostitel> h1 10000
)" + Move("e7", "e5", "j1") + "waitchat <Hostitel> h2 10000\n" +
                             "click " + At("d8") + "\nclick " + At("h4") + R"(
waitchat králi mat 5000
wait 300
state mate.json
wait 20000
)",
                         Args());
    ASSERT_TRUE(second.WaitForFile("mate.json", 40000)) << second.Output() << host.Output();
    ASSERT_TRUE(host.WaitForFile("mate.json", 5000)) << host.Output();

    const std::string wrong = Json(second, "wrong.json");
    EXPECT_EQ(JsonValue(wrong, "CurrentScreen"), "\"SitovaHra\"") << "a wrong password";
    EXPECT_EQ(JsonNumber(wrong, "PasswordDialogOpen"), 0);
    EXPECT_EQ(JsonNumber(wrong, "NetSessionOpen"), 0);
    EXPECT_EQ(JsonValue(wrong, "NetNotice"), "\"špatné heslo !\"");

    const std::string h = Json(host, "mate.json"), s = Json(second, "mate.json");
    EXPECT_EQ(JsonNumber(h, "NextMoveIndex"), 5);
    EXPECT_EQ(Moves(h), Moves(s));
    EXPECT_EQ(JsonValue(h, "Board"), JsonValue(s, "Board"));
    EXPECT_EQ(JsonNumber(h, "WhiteMated"), 1);
    EXPECT_EQ(JsonNumber(s, "WhiteMated"), 1);
    EXPECT_NE(StateField(h, "NetGameName").get<std::string>().find("#11#tajne "), std::string::npos)
        << "the host keeps the password in the game's name for saving";
    EXPECT_EQ(JsonValue(s, "NetGameName"), "\"Neznámá hra #11\"") << "never sent to others";

    // A third copy joins the finished game as an onlooker.
    ScriptProcess late(kToSessionList + R"(wait 1500
click 400 178
frames 2
click 304 248
frames 2
type tajne
key Enter
waitfor SitoveJmeno 3000
click 400 295
frames 2
key Backspace
frames 1
key Backspace
frames 1
key Backspace
frames 1
key Backspace
frames 1
type Divák
key Enter
frames 2
click 770 570
waitfor Dorna 5000
wait 1000
state late.json
)",
                       Args());
    ASSERT_EQ(late.Wait(), 0) << late.Output();
    ASSERT_EQ(host.Wait(), 0) << host.Output();
    const std::string e = Json(host, "end.json"), l = Json(late, "late.json");
    EXPECT_EQ(JsonValue(l, "Board"), JsonValue(e, "Board"));
    EXPECT_EQ(JsonValue(l, "MoveLog"), JsonValue(e, "MoveLog"));
    EXPECT_EQ(JsonValue(l, "WhiteName"), "\"Hostitel \"");
    EXPECT_EQ(JsonValue(l, "BlackName"), "\"Host \"");
    // The clocks came with the game (they go on running on both, so a second may lie between).
    EXPECT_NEAR(JsonNumber(l, "WhiteSeconds"), JsonNumber(e, "WhiteSeconds"), 1);
    // The roster in any order: players arrive as the network delivers them.
    bool hostListed = false;
    for (const auto& player : StateField(l, "NetPlayers"))
        hostListed |= player["name"].get<std::string>().starts_with("Hostitel");
    EXPECT_TRUE(hostListed) << JsonValue(l, "NetPlayers");
}

// The clocks of one game agree on every copy: the two players align their frames with each
// other only, the host restarts the clocks for all, and a late onlooker's clocks go on from the
// host's without its own frames changing anybody's timer or clocks.
TEST_F(NetworkGame, TheClocksAgreeOnEveryCopy) {
    const std::string createWithOnlookers = R"(click 304 189
waitfor SitoveJmeno 1000
frames 2
click 288 368
frames 2
click 770 570
waitfor SitoveNastaveni 2000
frames 5
state lobby.json
)";
    ScriptProcess host(kToSessionList + createWithOnlookers +
                           R"(waitchat Host  se právě připojil 20000
frames 5
click 770 570
waitfor Dorna 3000
wait 2500
)" + Move("e2", "e4", "h1") +
                           "waitchat <Host> j1 10000\nwait 2000\n" + Move("d2", "d4", "h2") +
                           "waitchat <Host> j2 10000\nwait 1500\nstate end.json\nwait 4000\n",
                       Args());
    ASSERT_TRUE(host.WaitForFile("lobby.json", 15000)) << host.Output();
    ScriptProcess second(kToSessionList + JoinFirst(false) + R"(waitfor Dorna 20000
waitchat <Hostitel> h1 10000
wait 1500
)" + Move("e7", "e5", "j1") + "waitchat <Hostitel> h2 10000\nwait 1000\n" +
                             Move("d7", "d5", "j2") + "wait 1500\nstate end.json\n",
                         Args());
    usleep(6000000);
    ScriptProcess late(kToSessionList + R"(wait 1500
click 400 178
frames 2
click 304 248
frames 2
waitfor SitoveJmeno 3000
click 400 295
frames 2
key Backspace
frames 1
key Backspace
frames 1
key Backspace
frames 1
key Backspace
frames 1
type Divák
key Enter
frames 2
click 770 570
waitfor Dorna 5000
waitchat <Host> j2 20000
wait 1500
state end.json
)",
                       Args());
    ASSERT_EQ(second.Wait(), 0) << second.Output();
    ASSERT_EQ(late.Wait(), 0) << late.Output();
    ASSERT_EQ(host.Wait(), 0) << host.Output();
    const std::string h = Json(host, "end.json"), s = Json(second, "end.json"),
                      l = Json(late, "end.json");
    ASSERT_EQ(JsonNumber(h, "NextMoveIndex"), 5);
    EXPECT_EQ(Moves(h), Moves(l)) << "the onlooker has the host's game";
    EXPECT_EQ(JsonNumber(h, "FrameSyncState"), -100) << "the host's alignment ended";
    EXPECT_EQ(JsonNumber(s, "FrameSyncState"), -100) << "the second player's alignment ended";
    EXPECT_LE(JsonNumber(h, "TimerInterval"), 18) << "only the two players align";
    // Each move's clock, as the mover's computer and the other player's recorded it.
    const auto hl = StateField(h, "MoveLog"), sl = StateField(s, "MoveLog"),
               ll = StateField(l, "MoveLog");
    ASSERT_TRUE(hl.size() >= 4 && sl.size() >= 4 && ll.size() >= 4);
    for (int k = 1; k <= 4; ++k) {
        const long hs = hl[k - 1]["MoverSeconds"], ss = sl[k - 1]["MoverSeconds"],
                   ls = ll[k - 1]["MoverSeconds"];
        EXPECT_NEAR(hs, ss, 1) << "half-move " << k;
        EXPECT_NEAR(hs, ls, 1) << "half-move " << k;
    }
    // A clock counts one second per change of the time text its frames see, so a copy whose
    // frames stall for over a second (a loaded test machine) falls that second behind; the
    // onlooker, which has just loaded the board, is given one second more for that.
    for (const char* clock : {"WhiteSeconds", "BlackSeconds"}) {
        EXPECT_NEAR(JsonNumber(h, clock), JsonNumber(s, clock), 1) << clock;
        EXPECT_NEAR(JsonNumber(h, clock), JsonNumber(l, clock), 2) << clock;
    }
    EXPECT_GE(JsonNumber(h, "BlackSeconds"), 2) << "the clocks were not reset by the onlooker";
}

TEST_F(NetworkGame, AVanishedCopyIsAnnouncedWithinAboutASecond) {
    ScriptProcess host(kToSessionList + kCreateOpen + R"(waitchat Host  se právě připojil 20000
frames 5
click 770 570
waitfor Dorna 3000
state ingame.json
waitchat Host  se právě odpojil 20000
state gone.json
)",
                       Args());
    ASSERT_TRUE(host.WaitForFile("lobby.json", 15000)) << host.Output();
    ScriptProcess second(kToSessionList + JoinFirst(false) + R"(waitfor Dorna 20000
state ingame.json
wait 30000
)",
                         Args());
    ASSERT_TRUE(second.WaitForFile("ingame.json", 30000)) << second.Output();
    ASSERT_TRUE(host.WaitForFile("ingame.json", 5000)) << host.Output();
    usleep(300000);
    const auto killed = std::chrono::steady_clock::now();
    second.Kill();
    ASSERT_TRUE(host.WaitForFile("gone.json", 10000)) << host.Output();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - killed)
                        .count();
    EXPECT_LT(ms, 2500 * kTimeScale) << "announced after " << ms << " ms";
    RecordProperty("announced_ms", static_cast<int>(ms));
    EXPECT_EQ(JsonValue(Json(host, "gone.json"), "CurrentScreen"), "\"Dorna\"")
        << "a running game is not stopped when a player leaves";
    EXPECT_EQ(host.Wait(), 0);
}

// Over a link that loses and delays packets a chess game is played to its mate alike on both
// copies, and when the link then falls silent altogether the host reports the joiner lost
// within a few seconds.
TEST_F(NetworkGame, ALinkThatFallsSilentIsReportedAsALostPlayer) {
    const int relayPort = port + 20;
    TestRelay relay(relayPort, port, "--seed 7");
    ASSERT_TRUE(relay.running());
    ScriptProcess host(kToSessionList + kCreateOpen + R"(waitchat Host  se právě připojil 30000
frames 5
click 770 570
waitfor Dorna 3000
wait 300
)" + Move("f2", "f3", "h1") +
                           "waitchat <Host> j1 20000\n" + Move("g2", "g4", "h2") +
                           R"(waitchat králi mat 20000
wait 1000
state ingame.json
waitchat Host  se právě odpojil 30000
state gone.json
)",
                       Args());
    ASSERT_TRUE(host.WaitForFile("lobby.json", 15000)) << host.Output();
    ScriptProcess second(kToSessionList + JoinFirst(false) + R"(waitfor Dorna 30000
waitchat <Hostitel> h1 20000
)" + Move("e7", "e5", "j1") + "waitchat <Hostitel> h2 20000\nclick " +
                             At("d8") + "\nclick " + At("h4") +
                             "\nwaitchat králi mat 20000\nwait 1000\nstate ingame.json\n"
                             "wait 60000\n",
                         "--port " + std::to_string(relayPort));
    const bool played = host.WaitForFile("ingame.json", 60000);
    const auto silent = std::chrono::steady_clock::now();
    relay.Signal(SIGUSR1);
    const bool gone = host.WaitForFile("gone.json", 20000);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - silent)
                        .count();
    relay.Stop();
    second.Kill();
    ASSERT_TRUE(played) << host.Output() << second.Output();
    const std::string h = Json(host, "ingame.json"), s = Json(second, "ingame.json");
    EXPECT_EQ(JsonNumber(h, "NextMoveIndex"), 5);
    EXPECT_EQ(JsonNumber(h, "WhiteMated"), 1);
    EXPECT_EQ(JsonValue(h, "Board"), JsonValue(s, "Board"));
    EXPECT_EQ(Moves(h), Moves(s));
    // Each chat line once and in its order.
    std::vector<std::string> heard;
    for (const auto& line : StateField(s, "ChatLines")) {
        const std::string text = line.get<std::string>();
        if (text.starts_with("<Hostitel> ")) heard.push_back(text);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"<Hostitel> h1 ", "<Hostitel> h2 "}))
        << JsonValue(s, "ChatLines");
    ASSERT_TRUE(gone) << host.Output();
    EXPECT_LT(ms, 10000 * kTimeScale) << "reported after " << ms << " ms";
    RecordProperty("silent_link_reported_ms", static_cast<int>(ms));
    std::printf("a silent link reported after %d ms\n", static_cast<int>(ms));
    EXPECT_EQ(host.Wait(), 0);
}

TEST_F(NetworkGame, DraughtsWithARemovalIsMirrored) {
    // White moves c3-d4, black f6-e5, white a3-b4 leaving d4's capture unused, and black takes
    // d4 off the board with the right button.
    ScriptProcess host(kToSessionList + kCreateOpen + R"(waitchat Host  se právě připojil 20000
frames 5
click 97 190
frames 5
click 770 570
waitfor Dama 3000
wait 300
)" + Move("c3", "d4", "h1") +
                           "waitchat <Host> j1 10000\n" + Move("a3", "b4", "h2") +
                           R"(waitchat <Host> j2 10000
wait 300
state end.json
)",
                       Args());
    ASSERT_TRUE(host.WaitForFile("lobby.json", 15000)) << host.Output();
    ScriptProcess second(kToSessionList + JoinFirst(false) + R"(waitfor Dama 20000
waitchat <Hostitel> h1 10000
)" + Move("f6", "e5", "j1") + "waitchat <Hostitel> h2 10000\nclick " +
                             At("d4") + " right\nwait 300\ntype j2\nkey Enter\nwait 300\n" +
                             "state end.json\n",
                         Args());
    ASSERT_EQ(second.Wait(), 0) << second.Output();
    ASSERT_EQ(host.Wait(), 0) << host.Output();
    const std::string h = Json(host, "end.json"), s = Json(second, "end.json");
    EXPECT_EQ(JsonValue(h, "CurrentScreen"), "\"Dama\"");
    EXPECT_EQ(JsonNumber(h, "NextMoveIndex"), 5);
    EXPECT_EQ(Moves(h), Moves(s));
    EXPECT_EQ(JsonValue(h, "Board"), JsonValue(s, "Board"));
    EXPECT_TRUE(HasElementWith(StateField(h, "MoveLog"), {{"MoveKind", 6}}))
        << "the removal is logged on the host too";
}

TEST_F(NetworkGame, WolfAndSheepIsMirrored) {
    // The sheep (the joined computer) moves first; each side waits a second for the other.
    ScriptProcess host(kToSessionList + kCreateOpen + R"(waitchat Host  se právě připojil 20000
frames 5
click 97 218
frames 5
click 770 570
waitfor Ovecky 3000
wait 1500
click )" + At("a1") + "\nclick " +
                           At("b2") + "\nwait 2000\nclick " + At("c1") + "\nclick " + At("d2") +
                           "\nwait 1500\nstate end.json\n",
                       Args());
    ASSERT_TRUE(host.WaitForFile("lobby.json", 15000)) << host.Output();
    ScriptProcess second(kToSessionList + JoinFirst(false) +
                             "waitfor Ovecky 20000\nwait 500\nclick " + At("d8") + "\nclick " +
                             At("e7") + "\nwait 2000\nclick " + At("e7") + "\nclick " + At("f6") +
                             "\nwait 2500\nstate end.json\n",
                         Args());
    ASSERT_EQ(second.Wait(), 0) << second.Output();
    ASSERT_EQ(host.Wait(), 0) << host.Output();
    const std::string h = Json(host, "end.json"), s = Json(second, "end.json");
    EXPECT_EQ(JsonValue(h, "CurrentScreen"), "\"Ovecky\"");
    EXPECT_EQ(JsonValue(h, "Board"), JsonValue(s, "Board"));
    // Wolves on b2, d2, e1, g1; the sheep on f6.
    const std::string board = JsonValue(h, "Board");
    EXPECT_EQ(board,
              "[0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,1,0,0,0,0,0,0,"
              "0,0,0,0,0,0,-1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]")
        << board;
}

// Two computers that share no loopback: the host and the joiner each in a network namespace of
// their own, joined by a veth pair, so the game is found by the broadcast on a real interface.
TEST_F(NetworkGame, FoundAcrossARealInterfaceBetweenTwoNamespaces) {
    const std::string probe = "unshare --user --map-root-user --net --mount sh -c "
                              "'ip link add kvva type veth peer name kvvb' >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0)
        GTEST_SKIP() << "this machine does not let a test make network namespaces with a veth "
                        "pair: \"unshare --user --map-root-user --net --mount\" with \"ip link "
                        "add ... type veth\" failed (no user namespaces, or no iproute2)";
    unsetenv("KVADRILON_LAN");
    const std::string host = MakeGameDir(), joiner = MakeGameDir();
    const std::string dirs = MakeTempDir();
    std::ofstream(host + "/test.script")
        << kToSessionList + kCreateOpen +
               "waitchat Host  se právě připojil 20000\nstate h.json\nwait 3000\n";
    std::ofstream(joiner + "/test.script")
        << kToSessionList + JoinFirst(false) + "wait 500\nstate j.json\n";
    const std::string program = KV_PROGRAM;
    const auto run = [&](const std::string& ns, const std::string& dir) {
        return "ip netns exec " + ns + " '" + program + "' --headless --dir '" + dir +
               "' --script '" + dir + "/test.script' " + Args() + " >'" + dir + "/out.txt' 2>&1";
    };
    std::ofstream(dirs + "/net.sh") << "set -e\n"
                                       "mount -t tmpfs none /run\n"
                                       "mkdir -p /run/netns\n"
                                       "ip netns add kva\n"
                                       "ip netns add kvb\n"
                                       "ip link add kvva type veth peer name kvvb\n"
                                       "ip link set kvva netns kva\n"
                                       "ip link set kvvb netns kvb\n"
                                       "ip -n kva addr add 10.77.0.1/24 brd + dev kvva\n"
                                       "ip -n kvb addr add 10.77.0.2/24 brd + dev kvvb\n"
                                       "for n in kva kvb; do ip -n $n link set lo up; done\n"
                                       "ip -n kva link set kvva up\n"
                                       "ip -n kvb link set kvvb up\n"
                                    << run("kva", host) << " &\n"
                                    << "sleep 1\n"
                                    << run("kvb", joiner) << "\n"
                                    << "wait\n";
    const int rc = std::system(
        ("unshare --user --map-root-user --net --mount sh '" + dirs + "/net.sh'").c_str());
    std::ifstream hs(host + "/h.json"), js(joiner + "/j.json");
    std::stringstream h, j;
    h << hs.rdbuf();
    j << js.rdbuf();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(JsonValue(j.str(), "CurrentScreen"), "\"SitoveNastaveni\"") << j.str().substr(0, 200);
    EXPECT_TRUE(HasElementWith(StateField(j.str(), "NetSessions"), {{"address", "10.77.0.1"}}))
        << JsonValue(j.str(), "NetSessions");
    EXPECT_TRUE(HasElementWith(StateField(h.str(), "NetPlayers"), {{"name", "Host "}}))
        << JsonValue(h.str(), "NetPlayers");
    if (!std::getenv("KV_KEEP_TEST_DIRS"))
        for (const std::string& d : {host, joiner, dirs}) std::filesystem::remove_all(d);
}

// A network game saved by its host and hosted again from the save: the second player comes
// back under the same name, waits in the lobby with the saved position, and the game goes on.
TEST_F(NetworkGame, ASavedNetworkGameIsHostedAgainAndTheSecondPlayerTakesItUp) {
    const std::string hostDir = MakeGameDir();
    {
        ScriptProcess host(kToSessionList + kCreateOpen + R"(waitchat Host  se právě připojil 20000
frames 5
click 770 570
waitfor Dorna 3000
wait 300
)" + Move("e2", "e4", "h1") + R"(waitchat <Host> j1 10000
wait 200
key Esc
frames 2
click 240 164
waitfor LoadSave 2000
frames 3
click 260 244
frames 2
key Enter
frames 5
state saved.json
)",
                           Args(), "", hostDir);
        ASSERT_TRUE(host.WaitForFile("lobby.json", 15000)) << host.Output();
        ScriptProcess second(kToSessionList + JoinFirst(false) + R"(waitfor Dorna 20000
waitchat <Hostitel> h1 10000
)" + Move("e7", "e5", "j1") + "waitfor SitovaHra 20000\n",
                             Args());
        ASSERT_EQ(host.Wait(), 0) << host.Output();
        ASSERT_EQ(second.Wait(), 0) << second.Output();
    }
    ScriptProcess host(R"(until HlavniMenu 400
click 200 425
waitfor LoadSave 2000
frames 3
click 450 178
frames 2
click 260 190
waitfor SitoveNastaveni 3000
frames 5
state resumed.json
waitchat Host  se právě připojil 30000
wait 500
click 770 570
waitfor Dorna 3000
wait 300
)" + Move("d2", "d4", "h2") +
                           "waitchat <Host> j2 10000\nwait 300\nstate end.json\n",
                       Args(), "", hostDir);
    ASSERT_TRUE(host.WaitForFile("resumed.json", 15000)) << host.Output();
    ScriptProcess second(kToSessionList + JoinFirst(false) + R"(wait 500
state lobby.json
waitfor Dorna 20000
waitchat <Hostitel> h2 10000
wait 300
type j2
key Enter
wait 300
state end.json
)",
                         Args());
    ASSERT_EQ(second.Wait(), 0) << second.Output();
    ASSERT_EQ(host.Wait(), 0) << host.Output();
    const std::string resumed = Json(host, "resumed.json"), lobby = Json(second, "lobby.json");
    EXPECT_EQ(JsonNumber(resumed, "ResumedNetworkGame"), 1);
    EXPECT_EQ(JsonNumber(resumed, "NextMoveIndex"), 3);
    EXPECT_EQ(JsonValue(lobby, "CurrentScreen"), "\"SitoveNastaveni\"") << "waits for Play";
    EXPECT_EQ(JsonNumber(lobby, "ResumedNetworkGame"), 1);
    EXPECT_EQ(JsonValue(lobby, "Board"), JsonValue(resumed, "Board"));
    EXPECT_EQ(JsonValue(lobby, "BlackName"), "\"Host \"");
    const std::string h = Json(host, "end.json"), s = Json(second, "end.json");
    EXPECT_EQ(JsonNumber(h, "NextMoveIndex"), 4);
    EXPECT_EQ(Moves(h), Moves(s));
    EXPECT_EQ(JsonValue(h, "Board"), JsonValue(s, "Board"));
    EXPECT_EQ(JsonNumber(s, "ResumedNetworkGame"), 0);
    if (!std::getenv("KV_KEEP_TEST_DIRS")) std::filesystem::remove_all(hostDir);
}
