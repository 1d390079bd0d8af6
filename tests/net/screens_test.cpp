// The network screens along the path of a person's clicks and keys, in one program, with other
// computers played by sessions of the test itself on this computer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <thread>

#include "chess/rules.h"
#include "games/new_game.h"
#include "net/net.h"
#include "net/protocol.h"
#include "platform/session.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/state.h"
#include "storage/records.h"
#include "storage/saved_games.h"
#include "support/back_surface.h"
#include "support/headless_fixture.h"
#include "table/board.h"
#include "text/cp1250.h"

namespace {

using plat::net::Event;
using plat::net::Session;

std::string W(std::string_view utf8) {
    return cp1250::FromUtf8(utf8);
}

class NetScreens : public HeadlessGame {
  protected:
    void SetUp() override {
        setenv("KVADRILON_LAN", "lo", 1);
        HeadlessGame::SetUp();
        plat::net::SetBasePort(port);
        OpenForm();
        CurrentScreen = "TypHry";
        ScreenLoadPending = 1;
        Frames(1);
    }
    void TearDown() override {
        plat::net::CloseSession();
        HeadlessGame::TearDown();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunOneFrame();
    }
    static void Move(int x, int y) {
        Deliver([&] { DXDrawMouseMove(x, y); });
    }
    static void Click(int x, int y) {
        Move(x, y);
        Deliver([&] { DXDrawMouseDown(MouseButton::Left, x, y); });
        Deliver([&] { DXDrawMouseUp(x, y); });
        Frames(1);
    }
    static void Type(std::string_view utf8) {
        for (char c : cp1250::FromUtf8(utf8)) {
            Deliver([&] { DXDrawKeyPress(static_cast<std::uint8_t>(c)); });
            Frames(1);
        }
    }
    static void Enter() {
        Deliver([] { DXDrawKeyPress(13); });
        Frames(1);
    }
    // Frames in real time, the test's own sessions serviced too, until `done` or `ms` passed.
    bool Until(const std::function<bool()>& done, int ms = 3000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            for (auto& [s, out] : others) s->Service(*out);
            Frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return false;
    }
    // The message texts a test session has received, in order.
    static std::vector<std::string> Texts(const std::vector<Event>& events) {
        std::vector<std::string> texts;
        for (const Event& e : events)
            if (e.kind == Event::Kind::Message)
                if (auto t = DecodeNetMessage(e.data.data(), e.data.size())) texts.push_back(*t);
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }

    // From "TypHry" to the list of network games.
    void ToSessionList() {
        Click(400, 339);
        ASSERT_EQ(CurrentScreen, "SitovaHra");
        ASSERT_EQ(PlayMode, 2);
    }
    // As the creator: from the list to the lobby with the proposed names.
    void CreateGame() {
        ToSessionList();
        Click(304, 189);
        ASSERT_EQ(CurrentScreen, "SitoveJmeno");
        Click(770, 570);
        ASSERT_EQ(CurrentScreen, "SitoveNastaveni");
    }
    // A test session joins the game this program hosts.
    void JoinAs(Session& s, std::string_view name) {
        s.BeginJoin({"", "127.0.0.1", port + 1, 0}, "", name);
        ASSERT_TRUE(Until([&] { return !s.joining(); })) << s.failure();
        ASSERT_TRUE(s.open()) << s.failure();
    }

    // As the creator with `guest` joined as the second player: the chess game started.
    void StartChessWith(Session& guest, std::vector<Event>& received) {
        CreateGame();
        others.push_back({&guest, &received});
        JoinAs(guest, "Host ");
        ASSERT_TRUE(Until([&] { return Texts(received).size() >= 3; }));
        Click(770, 570);
        ASSERT_EQ(CurrentScreen, "Dorna");
        Frames(2);
    }
    // A test session sends each text in a record of its own, to the host.
    static void Send(Session& from, std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            const auto record = EncodeNetMessage(text);
            from.Send(0, record.data(), record.size());
        }
    }

    int port = TestPort();
    std::vector<std::pair<Session*, std::vector<Event>*>> others;
};

} // namespace

TEST_F(NetScreens, ALockedGameIsEnteredOnlyWithThePasswordItsHostAccepts) {
    Session host(port);
    std::vector<Event> eh;
    others.push_back({&host, &eh});
    host.Create(W("Šachy #11"), W("heslo "), "Hostitel ");
    ToSessionList();
    ASSERT_TRUE(Until([] { return plat::net::SessionsSoFar().size() == 1; }));
    Click(400, 178);
    EXPECT_EQ(SelectedRow, 0);
    Click(304, 248);
    EXPECT_EQ(PasswordDialogOpen, 1);
    EXPECT_EQ(NetGameName.View(), W("Šachy #11"));
    Type("špatně");
    Enter();
    EXPECT_EQ(PasswordDialogOpen, 0);
    Until([] { return false; }, 600); // a wrong guess makes the next one wait half a second
    EXPECT_EQ(CurrentScreen, "SitovaHra") << "a wrong password";
    EXPECT_EQ(NoticeKind, kNetNotice);
    EXPECT_EQ(NetNoticeText, W("špatné heslo !"));
    Click(400, 178); // nothing but the notice's OK reacts
    EXPECT_EQ(NoticeKind, kNetNotice);
    Click(400, 335);
    EXPECT_EQ(NoticeKind, 0);

    Click(400, 178);
    Click(304, 248);
    Type("heslo");
    Enter();
    ASSERT_TRUE(Until([] { return CurrentScreen == "SitoveJmeno"; }));
    EXPECT_EQ(CreatedSession, 0);
    EXPECT_EQ(OwnPlayerName.View(), "Host ");
    EXPECT_EQ(host.players().size(), 1u) << "asking joins nobody";
}

// A refused join is told in Czech in the notice box; the name screen stays for another name.
TEST_F(NetScreens, ANameAlreadyInTheGameIsToldInANoticeAndTheNameScreenStays) {
    Session host(port);
    std::vector<Event> eh;
    others.push_back({&host, &eh});
    host.Create(W("Neznámá hra #00"), "", "Host ");
    ToSessionList();
    ASSERT_TRUE(Until([] { return plat::net::SessionsSoFar().size() == 1; }));
    Click(400, 178);
    Click(304, 248);
    ASSERT_EQ(CurrentScreen, "SitoveJmeno");
    // The join waits for the host's answer: the test's host answers meanwhile on a thread.
    auto clickWithHostAnswering = [&](int x, int y) {
        std::atomic<bool> done = false;
        std::thread answering([&] {
            while (!done) {
                host.Service(eh);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        Click(x, y);
        done = true;
        answering.join();
    };
    clickWithHostAnswering(770, 570); // "Host " is the host's own name
    EXPECT_EQ(CurrentScreen, "SitoveJmeno");
    EXPECT_EQ(NetworkGameActive, 0);
    EXPECT_EQ(NoticeKind, kNetNotice);
    EXPECT_EQ(NetNoticeText, W("toto jméno už ve hře někdo má !"));
    EXPECT_EQ(OwnPlayerName.View(), "Host ") << "the name is kept to be changed";
    Click(770, 570); // only the notice's OK reacts
    EXPECT_EQ(NoticeKind, kNetNotice);
    Click(400, 335);
    EXPECT_EQ(NoticeKind, 0);
    Click(400, 295); // the player's name
    Type("Anna");
    Enter();
    clickWithHostAnswering(770, 570);
    EXPECT_EQ(CurrentScreen, "SitoveNastaveni");
    EXPECT_EQ(host.players().size(), 2u);
}

// "Hrát" is faded until someone has joined; the unused fifth option stays as it is.
TEST_F(NetScreens, PlayIsFadedWithoutAnOpponentAndTheUnusedOptionIsLocked) {
    CreateGame();
    plat::Fill(0);
    plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0);
    const auto cloth = Pixels(742, 542, 56, 56);
    auto play = [&] {
        plat::Fill(0);
        RunOneFrame();
        return Distance(Pixels(742, 542, 56, 56), cloth);
    };
    const long alone = play();
    const u8 option5 = LobbyOption5;
    Click(446, 190); // the fifth option's box
    EXPECT_EQ(LobbyOption5, option5);
    Session guest(port);
    std::vector<Event> received;
    others.push_back({&guest, &received});
    JoinAs(guest, "Host ");
    ASSERT_TRUE(Until([] { return plat::net::Players().size() == 2; }));
    EXPECT_GT(play(), alone * 4 / 3);
    Click(446, 218); // the draughts rows, next to it, still change
    EXPECT_EQ(NetDraughtsTwoRows, 1);
}

TEST_F(NetScreens, TwentyListedGamesLeaveNoRoomToCreateOne) {
    // Twenty hosts, each on a base port of its own, listed by address for provider 1.
    std::vector<std::unique_ptr<Session>> hosts;
    std::vector<std::vector<Event>> outs(20);
    std::string listed;
    for (int k = 0; k < 20; ++k) {
        hosts.push_back(std::make_unique<Session>(port + 2 * k));
        hosts.back()->Create("Hra " + std::to_string(k) + " #00", "", "H");
        listed += "127.0.0.1:" + std::to_string(port + 2 * k) + " ";
    }
    for (int k = 0; k < 19; ++k) others.push_back({hosts[k].get(), &outs[k]});
    setenv("KVADRILON_ADRESY", listed.c_str(), 1);
    ProviderIndex = 1;
    ToSessionList();
    // Only the first nineteen answer at first.
    ASSERT_TRUE(Until([] { return plat::net::SessionsSoFar().size() == 19; }, 5000));
    Move(304, 189);
    EXPECT_EQ(HoverItem, 3);
    others.push_back({hosts[19].get(), &outs[19]});
    ASSERT_TRUE(Until([] { return plat::net::SessionsSoFar().size() == 20; }, 5000));
    Move(304, 230);
    Move(304, 189);
    EXPECT_EQ(HoverItem, 0) << "Create does not light up";
    Click(304, 189);
    EXPECT_EQ(CurrentScreen, "SitovaHra");
    unsetenv("KVADRILON_ADRESY");
}

TEST_F(NetScreens, PasswordMustBeRepeatedAndTheBoxesToggle) {
    ToSessionList();
    Click(304, 189);
    ASSERT_EQ(CurrentScreen, "SitoveJmeno");
    Click(288, 340);
    ASSERT_EQ(PasswordDialogOpen, 1);
    Type("abc");
    Enter();
    EXPECT_EQ(NetGamePassword, "abc ");
    EXPECT_EQ(ActiveTextField, 2);
    Type("abd");
    Enter();
    EXPECT_EQ(PasswordDialogOpen, 1) << "a different repetition";
    EXPECT_EQ(ActiveTextField, 1);
    Type("abc");
    Enter();
    Type("abc");
    Enter();
    EXPECT_EQ(PasswordDialogOpen, 0);
    EXPECT_EQ(NetGamePassword, "abc ");
    Click(288, 340);
    EXPECT_EQ(NetGamePassword, kEmptyMarker) << "the box clears a set password";
    EXPECT_EQ(PasswordDialogOpen, 0);
    Click(288, 368);
    EXPECT_EQ(SpectatorsAllowed, 1);
    Click(288, 368);
    EXPECT_EQ(SpectatorsAllowed, 0);
}

TEST_F(NetScreens, HostLobbyGreetsAJoinerStartsTheGameAndGivesUp) {
    CreateGame();
    EXPECT_EQ(NetworkGameActive, 1);
    EXPECT_EQ(WhiteName.View(), "Hostitel ");
    EXPECT_TRUE(BlackName.IsEmptyMarker());
    EXPECT_EQ(OwnPlayerName.View(), "Hostitel") << "the last character is removed";
    EXPECT_EQ(ChatCount, 0) << "the creator's lobby starts empty";

    Session guest(port);
    std::vector<Event> eg;
    others.push_back({&guest, &eg});
    JoinAs(guest, "Host ");
    ASSERT_TRUE(Until([] { return ChatCount == 1; }));
    EXPECT_EQ(ChatLines[1], W("<Kvadrilon> Host  se právě připojil ..."));
    EXPECT_EQ(BlackName.View(), "Host ");
    ASSERT_TRUE(Until([&] { return Texts(eg).size() >= 3; }));
    EXPECT_EQ(Texts(eg)[0], "\"Hostitel ");
    EXPECT_EQ(Texts(eg)[1], "#Host ");
    EXPECT_EQ(Texts(eg)[2], "$11110110") << "no onlookers, the other options on";

    // Draughts, then chess again, each change sent.
    Click(97, 190);
    EXPECT_EQ(ChosenGame, 2);
    Click(97, 162);
    EXPECT_EQ(ChosenGame, 1);
    Move(770, 570);
    EXPECT_EQ(HoverItem, 2) << "Play lights up with another player connected";
    Click(770, 570);
    EXPECT_EQ(CurrentScreen, "Dorna");
    ASSERT_TRUE(Until([&] { return Has(Texts(eg), "&"); }));

    // The in-game menu's give-up.
    Deliver([] { DXDrawKeyPress(27); });
    EXPECT_EQ(EscMenuOpen, 1);
    Move(240, 190);
    ASSERT_EQ(HoverItem, 2);
    Click(240, 190);
    EXPECT_EQ(CurrentScreen, "SitoveNastaveni");
    EXPECT_EQ(ChatCount, 0);
    ASSERT_TRUE(Until([&] { return Has(Texts(eg), "-"); }));
}

// An onlooker joins a running game: it alone gets the game (the full state, the log and its
// clocks); the second player keeps its own game as it stands, its chat included.
TEST_F(NetScreens, ALateOnlookerAloneIsSentTheGame) {
    ToSessionList();
    Click(304, 189);
    Click(288, 368); // onlookers may watch
    Click(770, 570);
    ASSERT_EQ(CurrentScreen, "SitoveNastaveni");
    Session guest(port), onlooker(port);
    std::vector<Event> eg, eo;
    others.push_back({&guest, &eg});
    others.push_back({&onlooker, &eo});
    JoinAs(guest, "Host ");
    Click(770, 570);
    ASSERT_EQ(CurrentScreen, "Dorna");
    Frames(2);
    Click(279, 382); // e2
    Click(279, 278); // e4
    ASSERT_EQ(NextMoveIndex, 2);

    eg.clear();
    JoinAs(onlooker, W("Divák "));
    ASSERT_TRUE(Until([&] { return Has(Texts(eo), "$11111110"); }));
    Until([] { return false; }, 300);
    const auto fed = Texts(eo);
    ASSERT_GE(fed.size(), 4u);
    EXPECT_EQ(fed[2][0], '\'') << "the full state";
    EXPECT_EQ(fed[3][0], '(') << "the log";
    for (const std::string& t : Texts(eg))
        EXPECT_TRUE(t[0] != '\'' && t[0] != '(' && t[0] != ')') << "the second player got " << t;
}

// A delayed packet holds back the ones after it, and then they all arrive between two frames: a
// move and the choice that completes it each take effect, in their order.
TEST_F(NetScreens, AMoveAndItsPromotionArrivingTogetherAreBothPlayed) {
    Session guest(port);
    std::vector<Event> eg;
    StartChessWith(guest, eg);
    SetCell(2, 1, 0);  // b1 empty
    SetCell(2, 2, -1); // a black pawn on b2
    SideToMove = 0;
    Send(guest, {"122", "221", "75"});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_TRUE(Until([] { return NextMoveIndex == 2; }));
    Frames(2);
    EXPECT_EQ(Cell(2, 1), -5) << "the black queen stands on b1";
    EXPECT_EQ(PromotionPending, 0);
    EXPECT_EQ(Cell(2, 2), 0);
}

// A promotion that gives check, and the answer to it arriving with it: the check is marked on
// the promotion's record, as on the computer that promoted. Only an onlooker can get both
// together, so here the program watches a game that test sessions host and play.
TEST_F(NetScreens, APromotionsCheckIsMarkedWhenTheAnswerArrivesWithIt) {
    Session host(port), second(port);
    std::vector<Event> eh, e2;
    host.Create("Hra #01", "", "Hostitel ");
    others.push_back({&host, &eh});
    others.push_back({&second, &e2});
    JoinAs(second, "Host ");
    // The program joins while a thread of the test answers for the host.
    std::atomic<bool> joined{false};
    std::thread hostSide([&] {
        while (!joined) {
            host.Service(eh);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    plat::net::JoinSession({"", "127.0.0.1", port + 1, 0}, "", W("Divák "));
    joined = true;
    hostSide.join();
    StartNewGame(1);
    CurrentScreen = "Dorna";
    ScreenLoadPending = 1;
    PlayMode = 2;
    NetworkGameActive = 1;
    CreatedSession = 0;
    LocalPlayerName = W("Divák ");
    WhiteName = "Hostitel ";
    BlackName = "Host ";
    Frames(2);
    for (auto [f, r] : {std::pair{2, 8}, {3, 8}, {4, 8}, {6, 7}}) SetCell(f, r, 0);
    SetCell(2, 7, 1); // a white pawn on b7; b8, c8, d8 and f7 empty
    // b7-b8 becomes a queen that checks the king on e8; the king answers e8-f7.
    Send(host, {"127", "228", "75"});
    Send(second, {"158", "267"});
    ASSERT_TRUE(Until([] { return NextMoveIndex == 3; }));
    Frames(2);
    EXPECT_EQ(Cell(6, 7), -6) << "the king stands on f7";
    EXPECT_EQ(MoveLog[1].CheckMark, 1) << "the queen's check is marked";
    EXPECT_EQ(MoveLog[2].CheckMark, 0);
}

// Records that are not taken do nothing at all: a flood of promotion choices from an onlooker
// (which would each hold the records after them for a frame) does not delay the second player.
TEST_F(NetScreens, AnOnlookersFloodOfRefusedRecordsHoldsNothingBack) {
    Session guest(port), onlooker(port);
    std::vector<Event> eg, eo;
    Click(400, 339);
    Click(304, 189);
    Click(288, 368); // onlookers may watch
    Click(770, 570);
    ASSERT_EQ(CurrentScreen, "SitoveNastaveni");
    others.push_back({&guest, &eg});
    others.push_back({&onlooker, &eo});
    JoinAs(guest, "Host ");
    JoinAs(onlooker, W("Divák "));
    Click(770, 570);
    ASSERT_EQ(CurrentScreen, "Dorna");
    Click(279, 382); // e2
    Click(279, 278); // e4
    ASSERT_TRUE(Until([] { return NextMoveIndex == 2; }));
    // Promotion choices that would each hold the rest for a frame, and long chat lines.
    const std::string line = W("9<Divák> ") + std::string(490, 'x');
    for (int i = 0; i < 2000; ++i) Send(onlooker, {"75", line.c_str()});
    Send(onlooker, {"2", "7", "75"});
    const int chatBefore = ChatCount;
    const auto start = std::chrono::steady_clock::now();
    Send(guest, {"157", "255"});
    int frames = 0;
    ASSERT_TRUE(Until([&] { return ++frames, NextMoveIndex == 3; }, 10000));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    EXPECT_LT(frames, 200) << "the second player's move waited " << frames << " frames";
    EXPECT_EQ(Cell(5, 5), -1);
    EXPECT_LE(ChatCount - chatBefore, 12) << "the onlooker's lines beyond its rate are dropped";
    RecordProperty("frames_to_move", frames);
    RecordProperty("ms_to_move", static_cast<int>(ms));
    std::printf("the second player's move during the flood: %d ms, %d frames\n",
                static_cast<int>(ms), frames);
}

// A newcomer admitted while a move is on its way: the move reaches it after the game it is sent,
// or is already in that game, whichever way the arrival and the move meet on the host.
class LateJoinDuringAMove : public NetScreens {
  protected:
    // Host (white) and the second player play e2e4 e7e5 with an onlooker allowed.
    void Play() {
        ToSessionList();
        Click(304, 189);
        Click(288, 368); // onlookers may watch
        Click(770, 570);
        others.push_back({&guest, &eg});
        others.push_back({&onlooker, &eo});
        JoinAs(guest, "Host ");
        Click(770, 570);
        ASSERT_EQ(CurrentScreen, "Dorna");
        Frames(2);
        Click(279, 382); // e2
        Click(279, 278); // e4
        Send(guest, {"157", "255"});
        ASSERT_TRUE(Until([] { return NextMoveIndex == 3; }));
    }
    // The onlooker is admitted by the host's sockets; the program has not been told yet.
    void AdmitOnlookerUnseen() {
        onlooker.BeginJoin({"", "127.0.0.1", port + 1, 0}, "", W("Divák "));
        for (int i = 0; i < 2000 && onlooker.joining(); ++i) {
            onlooker.Service(eo);
            guest.Service(eg);
            plat::net::Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(onlooker.open()) << onlooker.failure();
    }
    // Whether the onlooker, taking its messages in order, ends with a piece on (f, r): in the
    // full state it is sent, or moved there from (fromF, fromR) by a choice that comes after it.
    bool OnlookerEndsWith(int f, int r, int fromF, int fromR) {
        const auto texts = Texts(eo);
        int state = -1;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i][0] == '\'') state = static_cast<int>(i);
        if (state < 0) return false;
        const int cell = (f - 1) * 8 + (r - 1);
        const bool inState = texts[state][2 + 2 * cell] != '0';
        const std::string from = "1" + std::to_string(fromF) + std::to_string(fromR);
        const std::string to = "2" + std::to_string(f) + std::to_string(r);
        bool chosen = false, moved = false;
        for (std::size_t i = state + 1; i < texts.size(); ++i) {
            if (texts[i] == from) chosen = true;
            if (texts[i] == to && chosen) moved = true;
        }
        return inState || moved;
    }
    Session guest{port}, onlooker{port};
    std::vector<Event> eg, eo;
};

TEST_F(LateJoinDuringAMove, TheSecondPlayersMoveArrivingWithTheNewcomer) {
    Play();
    Click(227, 382); // d2
    Click(227, 278); // d4
    ASSERT_TRUE(Until([] { return NextMoveIndex == 4; }));
    AdmitOnlookerUnseen();
    Send(guest, {"178", "266"}); // the second player's knight g8-f6
    for (int i = 0; i < 50; ++i) {
        guest.Service(eg);
        plat::net::Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(Until([] { return NextMoveIndex == 5; }));
    Until([] { return false; }, 300);
    EXPECT_TRUE(OnlookerEndsWith(6, 6, 7, 8)) << "the move reached the onlooker before its game";
}

TEST_F(LateJoinDuringAMove, TheHostsOwnMoveChosenAsTheNewcomerArrives) {
    Play();
    Click(383, 434); // g1: the white knight chosen
    AdmitOnlookerUnseen();
    // f3 chosen before the program hears of the newcomer; the arrival is delivered after the
    // click, before the frame that plays the move.
    DXDrawMouseMove(331, 330);
    DXDrawMouseDown(MouseButton::Left, 331, 330);
    Deliver([] {});
    Frames(1);
    ASSERT_EQ(NextMoveIndex, 4);
    Until([] { return false; }, 300);
    EXPECT_TRUE(OnlookerEndsWith(6, 3, 7, 1)) << "the host's move never reached the onlooker";
}

// A long name from another computer stays within its panels: the player list and the chat's
// join line end before the panels' edges.
TEST_F(NetScreens, ALongNameIsDrawnWithinItsPanels) {
    CreateGame();
    Frames(2);
    const long list = Brightness(700, 386, 100, 40), chat = Brightness(404, 412, 28, 90);
    Session guest(port);
    std::vector<Event> eg;
    others.push_back({&guest, &eg});
    JoinAs(guest, W(std::string(25, 'W') + std::string("ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ")));
    ASSERT_TRUE(Until([] { return ChatCount == 1; }));
    Frames(2);
    if (std::getenv("KV_SHOT")) plat::SaveScreenshot(std::getenv("KV_SHOT"));
    EXPECT_EQ(Brightness(700, 386, 100, 40), list) << "the player list";
    EXPECT_EQ(Brightness(404, 412, 28, 90), chat) << "the chat panel";
}

TEST_F(NetScreens, HostLeavesTheLobbyOnlyWhenTheOthersHaveGone) {
    CreateGame();
    Session guest(port);
    std::vector<Event> eg;
    others.push_back({&guest, &eg});
    JoinAs(guest, "Host ");
    Click(30, 570);
    EXPECT_EQ(LeaveRequested, 1);
    ASSERT_TRUE(Until([&] { return Has(Texts(eg), "%"); }));
    EXPECT_EQ(CurrentScreen, "SitoveNastaveni") << "still waiting for the guest";
    guest.Close();
    ASSERT_TRUE(Until([] { return CurrentScreen == "SitovaHra"; }));
    EXPECT_EQ(NetworkGameActive, 0);
    EXPECT_FALSE(plat::net::SessionOpen());
}

TEST_F(NetScreens, AJoinersBackLeavesAtOnceAndSendsNothing) {
    CurrentScreen = "SitoveNastaveni";
    PlayMode = 2;
    NetworkGameActive = 1;
    NoticeKind = 2;
    Frames(1);
    NoticeKind = 0;
    const auto sent = SentNetTexts().size();
    Click(30, 570);
    Frames(1);
    EXPECT_EQ(CurrentScreen, "SitovaHra");
    EXPECT_EQ(NetworkGameActive, 0);
    EXPECT_EQ(SentNetTexts().size(), sent);
}

TEST_F(NetScreens, ChatLineIsSentWithTheNameAndColour) {
    Settings.ChatColour = 3;
    CreateGame();
    Session guest(port);
    std::vector<Event> eg;
    others.push_back({&guest, &eg});
    JoinAs(guest, "Host ");
    Type("ahoj");
    Enter();
    EXPECT_EQ(ChatLines[ChatCount], "<Hostitel> ahoj ");
    EXPECT_EQ(ChatColours[ChatCount], 0x00E0A400);
    ASSERT_TRUE(Until([&] { return Has(Texts(eg), "!3"); }));
    const auto texts = Texts(eg);
    EXPECT_EQ(texts[texts.size() - 2], "9<Hostitel> ahoj ");
}

TEST_F(NetScreens, AnOnlookerWhoMayNotChatHasNoTypingLine) {
    CurrentScreen = "Dorna";
    ScreenLoadPending = 1;
    PlayMode = 2;
    NetworkGameActive = 1;
    SpectatorChat = 0;
    WhiteName = "Hostitel ";
    BlackName = "Host ";
    LocalPlayerName = OwnPlayerName = "Divák "_w;
    Frames(2);
    const auto sent = SentNetTexts().size();
    const i32 lines = ChatCount;
    Type("psst");
    Enter();
    EXPECT_EQ(ChatCount, lines);
    EXPECT_EQ(SentNetTexts().size(), sent);
    EXPECT_EQ(EntryLength, 1) << "nothing was typed into the line";
}

// A joined computer in its lobby, as the session's events reach it.
TEST_F(NetScreens, ARefusedOnlookerLeavesWithItsNoticeAndALostHostCancelsTheGame) {
    struct Case {
        const char* what;
        const char* screen;
        std::vector<std::string> messages;
        u8 notice;
    } cases[] = {
        {"refused onlooker", "SitoveNastaveni", {"%", "*1"}, 1},
        {"host lost in the lobby", "SitoveNastaveni", {}, 3},
        {"host lost during a game", "Dorna", {}, 3},
    };
    for (const Case& c : cases) {
        CurrentScreen = c.screen;
        ScreenLoadPending = 1;
        PlayMode = 2;
        NetworkGameActive = 1;
        CreatedSession = 0;
        NoticeKind = 0;
        LocalPlayerName = "Divák "_w;
        for (const std::string& m : c.messages) {
            auto record = EncodeNetMessage(m);
            DXPlayMessage({1, "Hostitel ", true}, record.data(), record.size());
        }
        Event lost;
        lost.kind = Event::Kind::SessionLost;
        DXPlayEvent(lost);
        Frames(3);
        EXPECT_EQ(CurrentScreen, "SitovaHra") << c.what;
        EXPECT_EQ(NoticeKind, c.notice) << c.what;
        EXPECT_EQ(NetworkGameActive, 0) << c.what;
        EXPECT_EQ(LeaveRequested, 0) << c.what;
    }
}

// The joined computer (the second player) of a chess game leaves it in every way there is,
// with the in-game menu open, the host editing the board or the game paused: nothing of the
// game stays behind, and the next screen takes clicks.
TEST_F(NetScreens, LeavingAGameEndsItsMenuEditAndPause) {
    const NetSender host{1, "Hostitel ", true};
    auto fromHost = [&](std::initializer_list<std::string> texts) {
        for (const std::string& t : texts) {
            const auto record = EncodeNetMessage(t);
            DXPlayMessage(host, record.data(), record.size());
        }
        Frames(2);
    };
    auto esc = [] {
        Deliver([] { DXDrawKeyPress(27); });
        Frames(1);
    };
    auto squareClick = [](int f, int r) { Click(52 * f + 18, 486 - 52 * r); };
    struct Case {
        const char* what;
        std::function<void()> before, leave;
        const char* screen; // where the leaving ends
        int clickX, clickY; // a button there
        const char* next;   // where that click leads
        bool onlooker = false;
    } cases[] = {
        {"Esc after the host's check, the in-game menu open",
         [&] {
             fromHost({"152", "254"}); // e2-e4
             squareClick(6, 7);        // f7-f6, this computer's move
             squareClick(6, 6);
             esc(); // the in-game menu opens
             ASSERT_EQ(EscMenuOpen, 1);
             fromHost({"141", "285"}); // Qd1-h5+
             ASSERT_EQ(AnnouncementShown, 1);
         },
         esc, "SitoveNastaveni", 30, 570, "SitovaHra"},
        {"the host gives up while it edits the board", [&] { fromHost({",\x01"}); },
         [&] { fromHost({"-"}); }, "SitoveNastaveni", 30, 570, "SitovaHra"},
        {"the host gives up while the game is paused", [&] { fromHost({"+2"}); },
         [&] { fromHost({"-"}); }, "SitoveNastaveni", 30, 570, "SitovaHra"},
        {"the connection drops while paused and edited",
         [&] {
             fromHost({"+2", ",\x01"});
         },
         [&] {
             Event lost;
             lost.kind = Event::Kind::SessionLost;
             DXPlayEvent(lost);
             Frames(3);
         },
         "SitovaHra", 30, 570, "TypHry"},
        {"giving up through the in-game menu while the host edits",
         [&] {
             fromHost({",\x01"});
             esc();
             Click(240, 190);
         },
         [] {}, "SitoveNastaveni", 30, 570, "SitovaHra"},
        {"an onlooker's Esc in a paused game",
         [&] {
             fromHost({"+2", ",\x01"});
         },
         esc, "HlavniMenu", 260, 150, "TypHry", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartNewGame(1);
        CurrentScreen = "Dorna";
        ScreenLoadPending = 1;
        PlayMode = 2;
        NetworkGameActive = 1;
        CreatedSession = 0;
        NoticeKind = 0;
        PauseState = 1;
        WhiteName = "Hostitel ";
        BlackName = "Host ";
        LocalPlayerName = c.onlooker ? W("Divák ") : "Host ";
        OwnPlayerName = c.onlooker ? W("Divák") : "Host";
        Frames(2);
        c.before();
        c.leave();
        Frames(1);
        ASSERT_EQ(CurrentScreen, c.screen);
        EXPECT_EQ(EscMenuOpen, 0);
        EXPECT_EQ(EditMode, 0);
        EXPECT_EQ(PauseState, 1);
        if (NoticeKind != 0) { // the notice's OK first
            Click(400, 335);
            ASSERT_EQ(NoticeKind, 0);
        }
        Click(c.clickX, c.clickY);
        Frames(2);
        EXPECT_EQ(CurrentScreen, c.next);
    }
}

// The host closes its edit panel with Esc: the second player is told, as by the close button.
TEST_F(NetScreens, EscClosingTheEditPanelTellsTheOthers) {
    Session guest(port);
    std::vector<Event> eg;
    StartChessWith(guest, eg);
    Click(279, 382); // e2
    Click(279, 278); // e4
    Send(guest, {"157", "255"});
    ASSERT_TRUE(Until([] { return NextMoveIndex == 3; }));
    Deliver([] { DXDrawKeyDown('E', true, false); });
    Frames(1);
    ASSERT_EQ(EditMode, 1);
    EditPanelX = EditPanelY = -1; // the panel in the top-left corner
    Click(62, 24);                // one half-move back
    ASSERT_EQ(NextMoveIndex, 2);
    Deliver([] { DXDrawKeyPress(27); });
    Frames(1);
    EXPECT_EQ(EditMode, 0);
    ASSERT_TRUE(Until([&] { return Has(Texts(eg), ",\x02"); })) << "the guest stays editing";
}

// The host saves its network game from the in-game menu over a chosen row: the row stays chosen
// frame after frame, so the game can overwrite a saved one (also when all twenty are used) or
// delete one.
TEST_F(NetScreens, RowsChosenOnTheLoadSaveScreenOfANetworkGameStayChosen) {
    struct Case {
        const char* what;
        int saved, row;
        bool overwrite; // else delete
    } cases[] = {
        {"overwrite with all twenty used", 20, 20, true},
        {"delete", 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session guest(port);
        std::vector<Event> eg;
        ASSERT_TRUE(OpenSavedGameList().notice.empty());
        StartNewGame(1);
        ChosenGame = 1;
        SavedGameList = FreeSavedGameList();
        for (int k = 1; k <= c.saved; ++k) {
            WriteSlotFiles(k, CaptureSavedGame(), "hra " + std::to_string(k));
            SavedGameList.Titles[k - 1] = "hra " + std::to_string(k);
            SavedGameList.Used[k - 1] = 1;
            SavedGameList.Kinds[k - 1] = 1;
        }
        WriteSavedGameList();
        StartChessWith(guest, eg);
        Deliver([] { DXDrawKeyPress(27); });
        Click(240, 165); // the in-game menu's save item
        ASSERT_EQ(CurrentScreen, "LoadSave");
        Frames(1);
        Click(450, 178 + 17 * (c.row - 1));
        Frames(3);
        ASSERT_EQ(SelectedRow, c.row - 1);
        if (c.overwrite) {
            Click(260, 244); // Save
            Frames(1);
            Enter(); // the title as it was
            ASSERT_EQ(LoadSaveDialogState, 0);
            Click(300, 320); // Yes
            Frames(1);
            EXPECT_EQ(SavedGameList.Kinds[c.row - 1], -1);
            EXPECT_EQ(UsedSlots(SavedGameList), c.saved);
        } else {
            Click(260, 490); // Delete
            Frames(1);
            EXPECT_EQ(UsedSlots(SavedGameList), c.saved - 1);
            EXPECT_EQ(SavedGameList.Titles[c.row - 1].View(), "hra " + std::to_string(c.row + 1));
        }
        EXPECT_EQ(NoticeKind, 0);
        others.clear();
        plat::net::CloseSession();
        ResetState();
        FormCreate();
        CurrentScreen = "TypHry";
        ScreenLoadPending = 1;
        Frames(1);
    }
}
