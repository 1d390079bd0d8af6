// Plays random legal games of one of the three with the game's own rules and writes what the two
// players of a network game click to play them: the host's and the joiner's script parts, and
// what every computer must show on the way (positions and move records, as JSON).
//
//   kvsoakgen GAME HALFMOVES SEED OUTDIR      GAME: chess, draughts or wolf
//
// Writes OUTDIR/host.moves, OUTDIR/joiner.moves and OUTDIR/expected.json. A half-move is one
// action of a player that changes the board: a move (a promotion with its choice of piece
// counts once) or the removal of a draughts piece that failed to capture. A game that ends
// starts a new one (the host goes back to the lobby and presses Play) until HALFMOVES have been
// played; a wolf-and-sheep game in which the wolves can no longer move and nobody has won is
// given up by the host.
//
// Before each of its actions a player waits until its own board shows the position the action
// was chosen in (`waitboard`), so the two scripts keep their turns across the network.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "chess/rules.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "shell/state.h"
#include "table/board.h"
#include "wolfsheep/rules.h"

namespace {

enum class Game { Chess = 1, Draughts = 2, Wolf = 3 };

// Everything a move attempt can write, so that a candidate can be tried and taken back.
struct Snapshot {
    i32 board[64];
    i32 kings[4];
    u8 castles[4];
    u8 drawFlag, side, chain;
    i8 promotion;
    i32 next;
    MoveRecord record; // the record at `next`, the only one a move writes
    u8 check, blackMated, whiteMated;
    i32 checker[2];
    i32 pair[4];
    i32 replayEnd;
    SquareSlot white[9], black[9];
};

Snapshot Save() {
    Snapshot s;
    std::memcpy(s.board, Board, sizeof Board);
    s.kings[0] = BlackKingFile, s.kings[1] = BlackKingRank;
    s.kings[2] = WhiteKingFile, s.kings[3] = WhiteKingRank;
    s.castles[0] = BlackLongCastle, s.castles[1] = BlackShortCastle;
    s.castles[2] = WhiteLongCastle, s.castles[3] = WhiteShortCastle;
    s.drawFlag = DrawFlag, s.side = SideToMove, s.chain = CaptureChainPending;
    s.promotion = PromotionPending;
    s.next = NextMoveIndex;
    s.record =
        NextMoveIndex >= 1 && NextMoveIndex <= kMoveLogSize ? MoveLog[NextMoveIndex] : MoveRecord{};
    s.check = CheckState, s.blackMated = BlackMated, s.whiteMated = WhiteMated;
    s.checker[0] = CheckerFile, s.checker[1] = CheckerRank;
    s.pair[0] = SelectedFile, s.pair[1] = SelectedRank, s.pair[2] = TargetFile,
    s.pair[3] = TargetRank;
    s.replayEnd = ReplayEnd;
    std::memcpy(s.white, WhiteHuffList, sizeof s.white);
    std::memcpy(s.black, BlackHuffList, sizeof s.black);
    return s;
}

void Restore(const Snapshot& s) {
    std::memcpy(Board, s.board, sizeof Board);
    BlackKingFile = s.kings[0], BlackKingRank = s.kings[1];
    WhiteKingFile = s.kings[2], WhiteKingRank = s.kings[3];
    BlackLongCastle = s.castles[0], BlackShortCastle = s.castles[1];
    WhiteLongCastle = s.castles[2], WhiteShortCastle = s.castles[3];
    DrawFlag = s.drawFlag, SideToMove = s.side, CaptureChainPending = s.chain;
    PromotionPending = s.promotion;
    NextMoveIndex = s.next;
    if (s.next >= 1 && s.next <= kMoveLogSize) MoveLog[s.next] = s.record;
    CheckState = s.check, BlackMated = s.blackMated, WhiteMated = s.whiteMated;
    CheckerFile = s.checker[0], CheckerRank = s.checker[1];
    SelectedFile = s.pair[0], SelectedRank = s.pair[1], TargetFile = s.pair[2],
    TargetRank = s.pair[3];
    ReplayEnd = s.replayEnd;
    std::memcpy(WhiteHuffList, s.white, sizeof s.white);
    std::memcpy(BlackHuffList, s.black, sizeof s.black);
}

// The board as one word: a cell per character in the board's storage order (a1, a2, ... h8):
// "." empty, P R N B Q K for the values 1..6 (pawn, rook, knight, bishop, queen, king), lower case
// for the negative ones.
std::string Cells() {
    std::string s;
    for (i32 v : Board) {
        if (v == 0)
            s += '.';
        else if (v > 0 && v <= 6)
            s += "PRNBQK"[v - 1];
        else if (v < 0 && v >= -6)
            s += "prnbqk"[-v - 1];
        else
            s += '?';
    }
    return s;
}

// The centre of a square on the game screens.
std::string At(i32 f, i32 r) {
    return std::to_string(52 * f + 19) + " " + std::to_string(486 - 52 * r);
}

struct Action {
    bool host;           // the host acts (white, the wolves), else the joiner
    bool remove = false; // a draughts removal (right button) of the piece on `from`
    i32 ff = 0, fr = 0, tf = 0, tr = 0;
    i32 promotion = 0; // chess: 2 rook, 3 knight, 4 bishop, 5 queen
};

// ----- What the game screens do every frame, beside the move ----------------------------------

// The chess screen's check marks on the last record.
void ChessCheckMarks() {
    if (NextMoveIndex < 2 || NextMoveIndex > kMoveLogSize + 1) return;
    MoveRecord& last = MoveLog[NextMoveIndex - 1];
    if (CheckState != 0) last.CheckMark = 1;
    if (BlackMated == 1 || WhiteMated == 1) last.CheckMark = 2;
}

void ClearEmptySlots(SquareSlot (&list)[9]) {
    for (int k = 1; k <= 8; ++k)
        if (Cell(list[k].File, list[k].Rank) == 0) list[k] = SquareSlot{};
}

void FrameWork(Game g) {
    if (g == Game::Chess) {
        TryMove(0, 0, 0, 0);
        ChessCheckAndMateTest();
        ChessCheckMarks();
        ChessDrawTest();
    } else if (g == Game::Draughts) {
        ExecuteDraughtsMove(0, 0, 0, 0);
        ClearEmptySlots(WhiteHuffList);
        ClearEmptySlots(BlackHuffList);
    }
}

// The game on the board has ended as every computer of a network game shows it.
bool Ended(Game g) {
    if (g == Game::Chess) return DrawFlag == 1 || BlackMated == 1 || WhiteMated == 1;
    if (g == Game::Draughts) {
        const DraughtsResult r = DraughtsGameResult();
        return r.whiteGone || r.blackGone || (r.drawn && CaptureChainPending == 0);
    }
    const WolfResult r = WolfGameResult();
    return r.sheepTrapped || r.sheepThrough;
}

void NewGame(Game g) {
    StartNewGame(static_cast<int>(g));
}

// ----- The legal actions of a position ---------------------------------------------------------

bool Own(i32 cell, bool white) {
    return white ? cell > 0 : cell < 0;
}

std::vector<Action> ChessActions() {
    std::vector<Action> out;
    const bool white = SideToMove == 1;
    const Snapshot s = Save();
    for (i32 ff = 1; ff <= 8; ++ff)
        for (i32 fr = 1; fr <= 8; ++fr) {
            if (!Own(Cell(ff, fr), white)) continue;
            for (i32 tf = 1; tf <= 8; ++tf)
                for (i32 tr = 1; tr <= 8; ++tr) {
                    if (tf == ff && tr == fr) continue;
                    TryMove(ff, fr, tf, tr);
                    const bool made = NextMoveIndex != s.next || PromotionPending != 0;
                    Restore(s);
                    if (made) out.push_back({white, false, ff, fr, tf, tr});
                }
        }
    return out;
}

void DraughtsMovesOf(bool white, i32 onlyFile, i32 onlyRank, std::vector<Action>& out) {
    const Snapshot s = Save();
    for (i32 ff = 1; ff <= 8; ++ff)
        for (i32 fr = 1; fr <= 8; ++fr) {
            if (!Own(Cell(ff, fr), white)) continue;
            if (onlyFile != 0 && (ff != onlyFile || fr != onlyRank)) continue;
            for (i32 tf = 1; tf <= 8; ++tf)
                for (i32 tr = 1; tr <= 8; ++tr) {
                    if (Cell(tf, tr) != 0) continue;
                    ExecuteDraughtsMove(ff, fr, tf, tr);
                    const bool made = NextMoveIndex != s.next;
                    Restore(s);
                    if (made) out.push_back({white, false, ff, fr, tf, tr});
                }
        }
}

std::vector<Action> DraughtsActions() {
    std::vector<Action> out;
    auto removals = [&](const SquareSlot(&list)[9], bool byWhite) {
        for (int k = 1; k <= 8; ++k)
            if (Cell(list[k].File, list[k].Rank) != 0 &&
                Own(Cell(list[k].File, list[k].Rank), !byWhite))
                out.push_back({byWhite, true, list[k].File, list[k].Rank});
    };
    if (CaptureChainPending == 0) {
        const bool white = SideToMove == 1;
        removals(white ? BlackHuffList : WhiteHuffList, white);
        DraughtsMovesOf(white, 0, 0, out);
        return out;
    }
    // A chain is pending: the piece that has just captured may go on, the other side may answer
    // with any of its pieces, and (while the turn reads white's) a listed piece may be taken off.
    const MoveRecord& last = MoveLog[NextMoveIndex - 1];
    const bool chainWhite = last.MovedPiece > 0;
    DraughtsMovesOf(chainWhite, last.ToFile, last.ToRank, out);
    DraughtsMovesOf(!chainWhite, 0, 0, out);
    if (SideToMove == 1) {
        removals(BlackHuffList, true);
        removals(WhiteHuffList, false);
    }
    return out;
}

std::vector<Action> WolfActions() {
    std::vector<Action> out;
    const bool wolves = SideToMove == 1;
    for (i32 ff = 1; ff <= 8; ++ff)
        for (i32 fr = 1; fr <= 8; ++fr) {
            if (!Own(Cell(ff, fr), wolves)) continue;
            for (i32 df : {-1, 1})
                for (i32 dr : {-1, 1}) {
                    const Snapshot s = Save();
                    ExecuteWolfMove(ff, fr, ff + df, fr + dr);
                    const bool made = std::memcmp(Board, s.board, sizeof Board) != 0;
                    Restore(s);
                    if (made) out.push_back({wolves, false, ff, fr, ff + df, fr + dr});
                }
        }
    return out;
}

// Makes the action on the board as the actor's click and the frames after it do on every
// computer.
void Apply(Game g, const Action& a) {
    if (a.remove) {
        // As the remover's click and the receiver's "8" both do.
        const bool blackListed = InHuffList(BlackHuffList, a.ff, a.fr);
        RemovePiece(a.ff, a.fr);
        SelectedFile = SelectedRank = 0;
        if (CaptureChainPending == 1) {
            CaptureChainPending = 0;
            SideToMove = blackListed ? 1 : 0;
        }
    } else if (g == Game::Chess) {
        TryMove(a.ff, a.fr, a.tf, a.tr);
        if (PromotionPending != 0) {
            FrameWork(g); // the frames while the chooser waits for the piece
            CompletePromotion(a.promotion);
        }
    } else if (g == Game::Draughts) {
        ExecuteDraughtsMove(a.ff, a.fr, a.tf, a.tr);
    } else {
        ExecuteWolfMove(a.ff, a.fr, a.tf, a.tr);
    }
    FrameWork(g);
}

// ----- Output ----------------------------------------------------------------------------------

std::string Json(const MoveRecord& r) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "[%d,%d,%d,%d,%d,%d,%d,%d]", r.FromFile, r.FromRank, r.ToFile,
                  r.ToRank, r.MoveKind, r.MovedPiece, r.CapturedPiece, r.CheckMark);
    return buf;
}

struct Position {
    i32 next;
    std::string cells;
    int side, chain;
};

struct PlayedGame {
    std::vector<Position> positions;
    std::string records; // JSON list of the game's records, as they stand at its end
    std::string end;     // "mate", "draw", "won", "given up" or "" (still running)
};

std::string RecordsJson() {
    std::string s = "[";
    for (int k = 1; k < NextMoveIndex && k <= kMoveLogSize; ++k)
        s += (k > 1 ? "," : "") + Json(MoveLog[k]);
    return s + "]";
}

std::string Wait(const Position& p) {
    return "waitboard " + std::to_string(p.next) + " " + p.cells + " 60000\n";
}

Position Now() {
    return {NextMoveIndex, Cells(), SideToMove, CaptureChainPending};
}

const char* ScreenOf(Game g) {
    return g == Game::Chess ? "Dorna" : g == Game::Draughts ? "Dama" : "Ovecky";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && !(argc == 6 && std::string(argv[5]) == "captures")) {
        std::fprintf(stderr,
                     "usage: kvsoakgen chess|draughts|wolf HALFMOVES SEED OUTDIR [captures]\n");
        return 2;
    }
    const std::string name = argv[1];
    const Game g = name == "chess"      ? Game::Chess
                   : name == "draughts" ? Game::Draughts
                   : name == "wolf"     ? Game::Wolf
                                        : Game(0);
    const long halfMoves = std::strtol(argv[2], nullptr, 10);
    const unsigned long seed = std::strtoul(argv[3], nullptr, 10);
    const std::string dir = argv[4];
    // "captures": a capture is played whenever there is one, so that games come to their end
    // within a few dozen half-moves.
    const bool captures = argc == 6;
    if (g == Game(0) || halfMoves < 1) {
        std::fprintf(stderr, "kvsoakgen: bad game or count\n");
        return 2;
    }

    ResetState();
    Settings.SoundOn = 0;
    NetworkGameActive = 1; // the network game's set-up: draughts takes the lobby's rows option
    NetDraughtsTwoRows = 0;
    ChosenGame = static_cast<u8>(g);
    std::mt19937_64 rng(seed);

    std::string host, joiner;
    std::vector<PlayedGame> games(1);
    NewGame(g);
    games.back().positions.push_back(Now());
    long played = 0, removals = 0, promotions = 0, chainGoOns = 0;

    auto restart = [&](bool givenUp) {
        const Position end = Now();
        host += "# the game is over: back to the lobby, and Play\n" + Wait(end) + "wait 300\n";
        if (givenUp) {
            // The in-game menu's give-up item; the joiner acknowledges the notice in the lobby.
            host += "key Esc\nwait 300\nmove 240 190\nwait 100\nclick 240 190\n";
            joiner += "# the host gives up\nwaitfor SitoveNastaveni 60000\nwait 300\n"
                      "move 400 335\nwait 100\nclick 400 335\nwait 100\n";
        } else {
            host += "key Esc\n";
        }
        host += "waitfor SitoveNastaveni 10000\nwait 500\nmove 770 570\nwait 100\nclick 770 570\n"
                "waitfor " +
                std::string(ScreenOf(g)) + " 10000\nwait 300\n";
        games.back().records = RecordsJson();
        NewGame(g);
        games.emplace_back();
        games.back().positions.push_back(Now());
    };

    // Plays until the count is reached and the position reached is one that no earlier moment
    // of the run showed (the onlooker's last wait must not stop early).
    auto unique = [&]() {
        const Position now = Now();
        int seen = 0;
        for (const PlayedGame& pg : games)
            for (const Position& p : pg.positions)
                if (p.next == now.next && p.cells == now.cells) ++seen;
        return seen == 1;
    };

    while (played < halfMoves || !unique()) {
        if (Ended(g)) {
            const bool mated = BlackMated == 1 || WhiteMated == 1;
            games.back().end = mated ? "mate" : DrawFlag == 1 ? "draw" : "won";
            restart(false);
            continue;
        }
        std::vector<Action> actions = g == Game::Chess      ? ChessActions()
                                      : g == Game::Draughts ? DraughtsActions()
                                                            : WolfActions();
        if (actions.empty()) {
            games.back().end = "given up";
            restart(true);
            continue;
        }
        // Removals are rare when they are a choice among many moves: give them a fair chance.
        std::vector<Action> removalsNow;
        for (const Action& a : actions)
            if (a.remove) removalsNow.push_back(a);
        Action a = !removalsNow.empty() && rng() % 4 == 0 ? removalsNow[rng() % removalsNow.size()]
                                                          : actions[rng() % actions.size()];
        if (captures) {
            std::vector<Action> taking;
            for (const Action& b : actions)
                if (!b.remove &&
                    (Cell(b.tf, b.tr) != 0 || (g == Game::Draughts && std::abs(b.tf - b.ff) >= 2)))
                    taking.push_back(b);
            if (!taking.empty()) a = taking[rng() % taking.size()];
        }
        const Position before = Now();
        std::string& script = a.host ? host : joiner;
        script += Wait(before);
        if (a.remove) {
            script += "move " + At(a.ff, a.fr) + "\nclick " + At(a.ff, a.fr) + " right\n";
            ++removals;
        } else {
            script += "click " + At(a.ff, a.fr) + "\nclick " + At(a.tf, a.tr) + "\n";
        }
        if (g == Game::Draughts && CaptureChainPending == 1 && !a.remove) {
            const MoveRecord& last = MoveLog[NextMoveIndex - 1];
            if (a.ff == last.ToFile && a.fr == last.ToRank) ++chainGoOns;
        }
        if (g == Game::Chess) {
            // A pawn on its last rank waits for the chooser: the position with the pawn there.
            const Snapshot s = Save();
            TryMove(a.ff, a.fr, a.tf, a.tr);
            const bool promotes = PromotionPending != 0;
            const Position pending = Now();
            Restore(s);
            if (promotes) {
                a.promotion = 2 + static_cast<int>(rng() % 4);
                script += Wait(pending) + "wait 100\nclick " +
                          std::to_string(157 + 60 * (a.promotion - 2)) + " 252\n";
                games.back().positions.push_back(pending);
                ++promotions;
            }
        }
        Apply(g, a);
        ++played;
        games.back().positions.push_back(Now());
    }
    games.back().records = RecordsJson();
    const Position final = Now();

    std::ofstream(dir + "/host.moves") << host;
    std::ofstream(dir + "/joiner.moves") << joiner;
    std::ofstream out(dir + "/expected.json");
    out << "{\"game\":\"" << name << "\",\"halfMoves\":" << played << ",\"removals\":" << removals
        << ",\"promotions\":" << promotions << ",\"chainGoOns\":" << chainGoOns
        << ",\n\"final\":{\"NextMoveIndex\":" << final.next << ",\"cells\":\"" << final.cells
        << "\",\"SideToMove\":" << final.side << ",\"CaptureChainPending\":" << final.chain
        << ",\"DrawFlag\":" << int(DrawFlag) << ",\"PromotionPending\":" << int(PromotionPending)
        << ",\"WhiteKing\":[" << WhiteKingFile << "," << WhiteKingRank << "],\"BlackKing\":["
        << BlackKingFile << "," << BlackKingRank << "],\"Castles\":[" << int(WhiteLongCastle) << ","
        << int(WhiteShortCastle) << "," << int(BlackLongCastle) << "," << int(BlackShortCastle)
        << "]},\n\"games\":[";
    for (std::size_t i = 0; i < games.size(); ++i) {
        const PlayedGame& pg = games[i];
        out << (i ? ",\n" : "\n") << "{\"end\":\"" << pg.end << "\",\"records\":" << pg.records
            << ",\"positions\":[";
        for (std::size_t k = 0; k < pg.positions.size(); ++k) {
            const Position& p = pg.positions[k];
            out << (k ? "," : "") << "[" << p.next << ",\"" << p.cells << "\"," << p.side << ","
                << p.chain << "]";
        }
        out << "]}";
    }
    out << "]}\n";
    if (!out) {
        std::fprintf(stderr, "kvsoakgen: cannot write into %s\n", dir.c_str());
        return 1;
    }
    std::printf("%s: %ld half-moves in %zu games (%ld removals, %ld promotions, %ld chain "
                "captures)\n",
                name.c_str(), played, games.size(), removals, promotions, chainGoOns);
    return 0;
}
