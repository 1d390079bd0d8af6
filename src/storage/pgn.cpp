/*
 * Turns a saved game into PGN text by replaying its move log under standard chess rules. A small
 * generator (Pos, Attacked, Apply, LegalMoves) keeps the position. For each record, GamePgn builds
 * the legal moves, FindMove picks the one the record names, San writes it with disambiguation and
 * check marks, and Apply advances the position. The tokens then go through Wrap into lines of at
 * most 79 characters under the tag header. Replay stops at the first record that no legal move
 * matches, and the result then stays "*".
 */
#include "storage/pgn.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include "text/cp1250.h"

namespace {

// ----- A small standard-chess move generator ----------------------------------------------------
// Squares are 0-based (file, rank); pieces use the game's cell values (1 pawn .. 6 king,
// positive white).

constexpr int kPawn = 1, kRook = 2, kKnight = 3, kBishop = 4, kQueen = 5, kKing = 6;

// From and to squares are 0-based. castle holds the record's MoveKind value (4 or 5), so FindMove
// can compare the two directly; a castling move keeps the king's squares in ff..tr.
struct Move {
    int ff, fr, tf, tr;
    int promotion = 0; // 2..5 when a pawn reaches the last rank
    int castle = 0;    // 4 short, 5 long
    bool enPassant = false;
};

// A default Pos is an empty board with white to move, all four castling rights and no en passant
// file; StartPosition fills it with pieces.
struct Pos {
    int cell[8][8] = {};                              // [file][rank]
    int side = 1;                                     // 1 white, -1 black
    bool castle[2][2] = {{true, true}, {true, true}}; // [white=0/black=1][short=0/long=1]
    int epFile = -1; // file of a pawn that has just made a double step

    // Off-board squares read as 99, which is nonzero and matches no piece value, so ray walks stop
    // at the edge and target checks can reject it.
    int At(int f, int r) const { return f >= 0 && f < 8 && r >= 0 && r < 8 ? cell[f][r] : 99; }
};

int Sign(int v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Whether a piece of side `by` attacks (f, r).
bool Attacked(const Pos& p, int f, int r, int by) {
    // A pawn of side `by` stands one rank behind the square it attacks. For white (by = 1)
    // attacking e4 at (4, 3), the pawns looked for are on d3 and f3 at rank 2.
    const int pawnRank = r - by; // a pawn of `by` attacks forward
    for (int df : {-1, 1})
        if (p.At(f + df, pawnRank) == kPawn * by) return true;
    static const int knight[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                     {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    for (auto& d : knight)
        if (p.At(f + d[0], r + d[1]) == kKnight * by) return true;
    for (int df = -1; df <= 1; ++df)
        for (int dr = -1; dr <= 1; ++dr)
            if ((df || dr) && p.At(f + df, r + dr) == kKing * by) return true;
    static const int lines[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                    {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // The first four directions are rook lines and the last four are bishop diagonals; a queen
    // counts on all eight. Each ray skips empty squares and looks only at the first occupied or
    // off-board square.
    for (int i = 0; i < 8; ++i) {
        const int slider = i < 4 ? kRook : kBishop;
        int x = f + lines[i][0], y = r + lines[i][1];
        while (p.At(x, y) == 0) x += lines[i][0], y += lines[i][1];
        const int v = p.At(x, y);
        if (v == slider * by || v == kQueen * by) return true;
    }
    return false;
}

// Returns false when that side has no king on the board; only the first king found is tested.
bool InCheck(const Pos& p, int side) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (p.cell[f][r] == kKing * side) return Attacked(p, f, r, -side);
    return false;
}

// Builds a new position and leaves the input unchanged. The mover's colour comes from the piece on
// the from square, so m must be a move generated for p.
Pos Apply(const Pos& p, const Move& m) {
    Pos q = p;
    const int piece = q.cell[m.ff][m.fr];
    const int colour = piece > 0 ? 0 : 1;
    q.epFile = -1;
    if (m.castle) {
        const int r = m.fr;
        const bool shortSide = m.castle == 4;
        q.cell[4][r] = 0;
        q.cell[shortSide ? 7 : 0][r] = 0;
        q.cell[shortSide ? 6 : 2][r] = kKing * p.side;
        q.cell[shortSide ? 5 : 3][r] = kRook * p.side;
        q.castle[colour][0] = q.castle[colour][1] = false;
    } else {
        // The pawn taken en passant stands beside the mover, on the to-file and the from-rank, not
        // on the empty target square.
        if (m.enPassant) q.cell[m.tf][m.fr] = 0;
        q.cell[m.tf][m.tr] = m.promotion ? m.promotion * p.side : piece;
        q.cell[m.ff][m.fr] = 0;
        // A double step records its file so the next LegalMoves can offer en passant. Every move
        // clears the file at the top, so that right lasts one ply.
        if (std::abs(piece) == kPawn && std::abs(m.tr - m.fr) == 2) q.epFile = m.ff;
        if (std::abs(piece) == kKing) q.castle[colour][0] = q.castle[colour][1] = false;
        // A rook leaving its corner, or a piece taken there, ends that castling.
        for (auto [f, r] : {std::pair{m.ff, m.fr}, {m.tf, m.tr}}) {
            if (f == 7 && r == 0) q.castle[0][0] = false;
            if (f == 0 && r == 0) q.castle[0][1] = false;
            if (f == 7 && r == 7) q.castle[1][0] = false;
            if (f == 0 && r == 7) q.castle[1][1] = false;
        }
    }
    q.side = -p.side;
    return q;
}

// Collects pseudo-legal moves first, then keeps only those after which the mover's own king is not
// attacked. This one filter covers pins and moves into check.
std::vector<Move> LegalMoves(const Pos& p) {
    std::vector<Move> pseudo;
    const int s = p.side;
    auto target = [&](int f, int r) { // empty or enemy
        const int v = p.At(f, r);
        return v != 99 && Sign(v) != s;
    };
    for (int f = 0; f < 8; ++f) {
        for (int r = 0; r < 8; ++r) {
            const int v = p.cell[f][r];
            if (Sign(v) != s) continue;
            const int kind = std::abs(v);
            if (kind == kPawn) {
                // Ranks are 0-based, so white promotes on 7 and double-steps from 1, and black
                // does the mirror.
                const int last = s > 0 ? 7 : 0, start = s > 0 ? 1 : 6;
                auto add = [&](int tf, int tr, bool ep) {
                    if (tr == last) {
                        // Each promotion square yields four moves, one per piece, so FindMove can
                        // pick the one the record asked for.
                        for (int promo : {kQueen, kRook, kBishop, kKnight})
                            pseudo.push_back({f, r, tf, tr, promo, 0, false});
                    } else {
                        pseudo.push_back({f, r, tf, tr, 0, 0, ep});
                    }
                };
                if (p.At(f, r + s) == 0) {
                    add(f, r + s, false);
                    // The double step is offered only when the single-step square is also empty,
                    // because it sits inside that test.
                    if (r == start && p.At(f, r + 2 * s) == 0) add(f, r + 2 * s, false);
                }
                for (int df : {-1, 1}) {
                    const int t = p.At(f + df, r + s);
                    if (t != 99 && Sign(t) == -s) add(f + df, r + s, false);
                    // Example: after d7-d5 sets epFile to 3, a white pawn on e5 at (4, 4) may take
                    // on d6, provided that square is empty.
                    const int epRank = s > 0 ? 4 : 3;
                    if (t == 0 && r == epRank && p.epFile == f + df) add(f + df, r + s, true);
                }
            } else if (kind == kKnight || kind == kKing) {
                static const int knight[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                                 {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
                static const int king[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                               {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
                for (auto& d : kind == kKnight ? knight : king)
                    if (target(f + d[0], r + d[1])) pseudo.push_back({f, r, f + d[0], r + d[1]});
            } else {
                static const int lines[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                                {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
                for (int i = 0; i < 8; ++i) {
                    if ((kind == kRook && i >= 4) || (kind == kBishop && i < 4)) continue;
                    int x = f + lines[i][0], y = r + lines[i][1];
                    // A slider adds every empty square and the first enemy piece, then stops. An
                    // own piece or the board edge ends the ray without adding a move.
                    while (target(x, y)) {
                        pseudo.push_back({f, r, x, y});
                        if (p.At(x, y) != 0) break;
                        x += lines[i][0], y += lines[i][1];
                    }
                }
            }
        }
    }
    // Castling: king and rook at home, the right kept, the squares between empty, and the king
    // neither in check nor crossing or reaching an attacked square.
    const int home = s > 0 ? 0 : 7, colour = s > 0 ? 0 : 1;
    // The king must be on e1 or e8 and not in check. The squares it crosses (f and g, or d and c)
    // must be empty and unattacked; on the long side b must also be empty, though it may be
    // attacked.
    if (p.cell[4][home] == kKing * s && !Attacked(p, 4, home, -s)) {
        if (p.castle[colour][0] && p.cell[7][home] == kRook * s && p.cell[5][home] == 0 &&
            p.cell[6][home] == 0 && !Attacked(p, 5, home, -s) && !Attacked(p, 6, home, -s))
            pseudo.push_back({4, home, 6, home, 0, 4, false});
        if (p.castle[colour][1] && p.cell[0][home] == kRook * s && p.cell[1][home] == 0 &&
            p.cell[2][home] == 0 && p.cell[3][home] == 0 && !Attacked(p, 3, home, -s) &&
            !Attacked(p, 2, home, -s))
            pseudo.push_back({4, home, 2, home, 0, 5, false});
    }
    std::vector<Move> legal;
    for (const Move& m : pseudo)
        if (!InCheck(Apply(p, m), s)) legal.push_back(m);
    return legal;
}

Pos StartPosition() {
    Pos p;
    const int back[8] = {kRook, kKnight, kBishop, kQueen, kKing, kBishop, kKnight, kRook};
    for (int f = 0; f < 8; ++f) {
        p.cell[f][0] = back[f];
        p.cell[f][1] = kPawn;
        p.cell[f][6] = -kPawn;
        p.cell[f][7] = -back[f];
    }
    return p;
}

// ----- Notation -------------------------------------------------------------------------------

char Letter(int kind) {
    // Indexed by piece kind. Pawns map to a blank, but San only calls this for other pieces and
    // for promotion pieces 2..5.
    return "  RNBQK"[kind];
}

std::string SquareName(int f, int r) {
    return std::string(1, static_cast<char>('a' + f)) + static_cast<char>('1' + r);
}

// legal must be the legal moves of p, so that disambiguation compares only pieces that can really
// reach the same square.
std::string San(const Pos& p, const Move& m, const std::vector<Move>& legal) {
    std::string san;
    if (m.castle) {
        san = m.castle == 4 ? "O-O" : "O-O-O";
    } else {
        const int kind = std::abs(p.cell[m.ff][m.fr]);
        const bool capture = p.cell[m.tf][m.tr] != 0 || m.enPassant;
        if (kind == kPawn) {
            if (capture) san = std::string(1, static_cast<char>('a' + m.ff)) + "x";
            san += SquareName(m.tf, m.tr);
            if (m.promotion) san += std::string("=") + Letter(m.promotion);
        } else {
            san = Letter(kind);
            bool clash = false, sameFile = false, sameRank = false;
            for (const Move& o : legal) {
                if (o.castle || o.tf != m.tf || o.tr != m.tr || (o.ff == m.ff && o.fr == m.fr))
                    continue;
                if (std::abs(p.cell[o.ff][o.fr]) != kind) continue;
                clash = true;
                sameFile = sameFile || o.ff == m.ff;
                sameRank = sameRank || o.fr == m.fr;
            }
            // Example: knights on b1 and f1 that can both reach d2 give "Nbd2". Rooks on a1 and a5
            // that can both reach a3 share a file and give "R1a3". Clashes on both file and rank
            // write the whole from square.
            if (clash && !sameFile) {
                san += static_cast<char>('a' + m.ff);
            } else if (clash && !sameRank) {
                san += static_cast<char>('1' + m.fr);
            } else if (clash) {
                san += SquareName(m.ff, m.fr);
            }
            if (capture) san += "x";
            san += SquareName(m.tf, m.tr);
        }
    }
    const Pos after = Apply(p, m);
    // After Apply the opponent is to move, so this tests the defender. Check with no legal reply
    // gives "#".
    if (InCheck(after, after.side)) san += LegalMoves(after).empty() ? "#" : "+";
    return san;
}

// The standard move that a logged record describes, if standard chess allows it.
bool FindMove(const Pos& p, const MoveRecord& rec, const std::vector<Move>& legal, Move& out) {
    // Record squares are 1-based, hence the -1. A castling record matches the generated castle of
    // the same kind, whatever squares the record holds.
    for (const Move& m : legal) {
        if (rec.MoveKind == 4 || rec.MoveKind == 5) {
            if (m.castle == rec.MoveKind) {
                out = m;
                return true;
            }
            continue;
        }
        if (m.castle || m.ff != rec.FromFile - 1 || m.fr != rec.FromRank - 1 ||
            m.tf != rec.ToFile - 1 || m.tr != rec.ToRank - 1)
            continue;
        if (m.promotion) {
            // A promotion whose Reserved[0] names no rook..queen counts as a queen.
            const int chosen =
                rec.Reserved[0] >= kRook && rec.Reserved[0] <= kQueen ? rec.Reserved[0] : kQueen;
            if (m.promotion != chosen) continue;
        }
        out = m;
        return true;
    }
    (void)p;
    return false;
}

std::string ClockComment(i32 seconds) {
    // Negative seconds print as zero. Example: 3725 seconds gives "[%clk 1:02:05]".
    const i32 s = std::max<i32>(seconds, 0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "{ [%%clk %d:%02d:%02d] }", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// A tag value: the text in UTF-8 without control characters and outer blanks, with quotes and
// backslashes escaped.
std::string TagValue(std::string_view cp1250Text, const char* fallback) {
    std::string text;
    for (char c : cp1250Text)
        if (static_cast<unsigned char>(c) >= 0x20) text += c;
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // Only spaces are trimmed, after the control bytes are gone. Example: "  A "B" " becomes A
    // \"B\" once escaped below.
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    // The fallback is returned as given, without escaping.
    if (text.empty()) return fallback;
    std::string out;
    for (char c : cp1250::ToUtf8(text)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Joins the tokens of the move text into lines of at most 79 characters.
std::string Wrap(const std::vector<std::string>& tokens) {
    std::string out, line;
    for (const std::string& t : tokens) {
        // A token starts a new line when adding it with its separating space would pass 79
        // characters. A single token longer than that still gets a line of its own, unbroken.
        if (!line.empty() && line.size() + 1 + t.size() > 79) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + t;
    }
    return out + line + "\n";
}

} // namespace

std::string GamePgn(const SavedGame& game, std::string_view title, std::string_view date) {
    const GameStateBlock& s = game.state;
    std::vector<std::string> tokens;
    Pos pos = StartPosition();
    // NextMoveIndex names the next free record, so records 1..NextMoveIndex - 1 hold moves. The
    // min keeps the count within the log.
    const int last = std::min(s.NextMoveIndex - 1, kMoveLogSize);
    bool complete = true;
    for (int k = 1; k <= last; ++k) {
        const MoveRecord& rec = game.log[k - 1];
        const std::vector<Move> legal = LegalMoves(pos);
        Move m{};
        if (!FindMove(pos, rec, legal, m)) {
            tokens.push_back("{ Zde hra pokračuje tahem, který běžná pravidla šachu nedovolují. }");
            complete = false;
            break;
        }
        // Two records make one move number: k = 1 writes "1.", k = 2 writes "1..." and k = 3
        // writes "2.".
        const std::string number = std::to_string((k + 1) / 2);
        tokens.push_back(k % 2 == 1 ? number + "." : number + "...");
        tokens.push_back(San(pos, m, legal));
        tokens.push_back(ClockComment(rec.MoverSeconds));
        pos = Apply(pos, m);
    }

    std::string result = "*";
    if (complete) {
        // Either a CheckMark of 2 on the final record or a standard mate in the replayed position
        // ends the game. An odd record count means white moved last and won. A draw is reported
        // only when no mate was found.
        const bool mated = last >= 1 && (game.log[last - 1].CheckMark == 2 ||
                                         (InCheck(pos, pos.side) && LegalMoves(pos).empty()));
        if (mated)
            result = last % 2 == 1 ? "1-0" : "0-1";
        else if (s.DrawFlag == 1)
            result = "1/2-1/2";
    }
    tokens.push_back(result);

    std::string pgn;
    pgn += "[Event \"" + TagValue(title, "Kvadrilon") + "\"]\n";
    pgn += "[Site \"?\"]\n";
    pgn += "[Date \"" + std::string(date) + "\"]\n";
    pgn += "[Round \"-\"]\n";
    pgn += "[White \"" + TagValue(s.WhiteName.View(), "?") + "\"]\n";
    pgn += "[Black \"" + TagValue(s.BlackName.View(), "?") + "\"]\n";
    pgn += "[Result \"" + result + "\"]\n\n";
    pgn += Wrap(tokens);
    return pgn;
}

std::string PgnDateToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form and fills local in place.
    localtime_r(&now, &local);
    char buf[16];
    // The zero-padded month and day make exactly 10 characters, which fit the 16-byte buffer.
    std::strftime(buf, sizeof buf, "%Y.%m.%d", &local);
    return buf;
}
