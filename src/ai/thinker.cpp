/*
 * Answers the computer's questions on one worker thread, started on first use. Think queues a
 * request and cancels the running one, Loop takes it and calls Answer, and it keeps the reply only
 * if that id is still wanted and no newer job waits; TakeReply hands that reply over once. Answer
 * routes by the kind of position to chess, draughts or wolf and sheep. Chess asks an external
 * engine held in EngineState first and falls back to ChessSearch when the engine is missing, fails
 * or cannot take the position. The mutex guards every Worker field except the atomic cancel flag
 * the searches poll.
 */
#include "ai/thinker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "ai/chess_search.h"
#include "ai/draughts_search.h"
#include "ai/uci_engine.h"
#include "ai/wolf_table.h"

namespace ai {

namespace {

struct Worker {
    std::mutex m;
    std::condition_variable cv;
    std::optional<Request> job;
    std::optional<Reply> reply;
    int wanted = 0; // id of the question whose answer is still wanted, 0 none
    bool quit = false;
    // Raised by Think, DropThinking and shutdown so a running search stops early; Loop lowers it
    // when it takes a job.
    std::atomic<bool> cancel{false};
    std::thread thread;
    // A program that ends without EndThinking still stops its worker first.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(m);
            quit = true;
            cancel = true;
        }
        cv.notify_one();
        if (thread.joinable()) thread.join();
    }
};

// The engine and what is known of it; used only on the worker's thread.
struct EngineState {
    std::unique_ptr<UciEngine> engine;
    int failures = 0;      // answers in a row that could not be used
    bool reported = false; // a missing engine has been told once
    // Once set, chess questions no longer go to the engine until ResetEngine.
    bool givenUp = false;
};
EngineState& Engine() {
    static EngineState e;
    return e;
}

Worker& W() {
    Engine(); // made first, so that it outlives the worker that uses it
    static Worker w;
    return w;
}

void Loop() {
    Worker& w = W();
    for (;;) {
        Request job;
        {
            std::unique_lock<std::mutex> lock(w.m);
            // Wakes on a new job or on quit; the predicate also covers a notify sent before the
            // wait began.
            w.cv.wait(lock, [&] { return w.quit || w.job.has_value(); });
            if (w.quit) return;
            job = *w.job;
            w.job.reset();
            // Lowering cancel under the lock after taking the job keeps the cancel Think raised
            // for the previous question from stopping this one.
            w.cancel = false;
        }
        // Answered without the lock, so Think and TakeReply do not wait on the search.
        Reply r = Answer(job);
        std::lock_guard<std::mutex> lock(w.m);
        // A reply is kept only if its question is still the wanted one and no newer job is queued;
        // otherwise it is dropped.
        if (w.wanted == job.id && !w.job) w.reply = r;
    }
}

Action MoveAction(int fromFile, int fromRank, int toFile, int toRank, int promo = 0) {
    Action a;
    a.kind = Action::Kind::Move;
    a.fromFile = fromFile;
    a.fromRank = fromRank;
    a.toFile = toFile;
    a.toRank = toRank;
    a.promotion = promo;
    return a;
}

Reply ChessAnswer(const Request& q, const chess::Position& p, const std::atomic<bool>& cancel) {
    Reply r;
    r.id = q.id;
    std::vector<chess::Move> legal;
    ChessMovesOf(p, legal);
    if (legal.empty()) {
        r.noMove = true;
        return r;
    }
    const ChessStrength st = ChessStrengthOf(q.strength);
    Random rnd(q.seed);
    // legal[0] only starts the variable; the engine's move or ChessSearch overwrites it.
    chess::Move chosen = legal[0];
    bool have = false;
    EngineState& e = Engine();
    // The engine knows neither a promotion waiting for its piece nor a position where the side
    // not to move stands attacked.
    const bool odd = p.promotionPending != 0 || ChessKingAttacked(p, false);
    if (!odd && !e.givenUp) {
        // The engine object is made on the first chess question, and again after ResetEngine.
        if (!e.engine) e.engine = std::make_unique<UciEngine>(EngineProgram());
        std::string text, why;
        auto res =
            e.engine->BestMove(ChessFen(p), st.engineMs, st.skill, st.elo, text, why, cancel);
        // A move text that ChessFromUci cannot match falls through and counts as a failure below.
        if (res == UciEngine::Result::Move && ChessFromUci(p, text, chosen)) {
            have = true;
            e.failures = 0;
        } else if (res == UciEngine::Result::Missing) {
            e.givenUp = true;
            if (!e.reported)
                r.note = "Šachový program Stockfish se nepodařilo spustit, počítač hraje sám.";
            e.reported = true;
        } else if (!cancel.load() && ++e.failures >= 3) {
            e.givenUp = true;
            e.engine->End();
            r.note = "Šachový program neodpovídá, počítač hraje sám.";
        }
    }
    // A cancelled question gets an empty reply; its id is no longer wanted or a newer job waits,
    // so Loop drops it.
    if (cancel.load()) return r;
    if (!have) ChessSearch(p, st.ownMs, st.depth, st.noise, rnd, cancel, chosen);
    r.actions.push_back(MoveAction(chosen.fromFile, chosen.fromRank, chosen.toFile, chosen.toRank,
                                   chosen.promotion));
    return r;
}

Reply DraughtsAnswer(const Request& q, const draughts::Position& p,
                     const std::atomic<bool>& cancel) {
    Reply r;
    r.id = q.id;
    static constexpr struct {
        int ms, depth, noise;
    } kLevels[3] = {{20, 2, 90}, {120, 5, 20}, {500, 64, 0}};
    // Strength is clamped to 1..3; e.g. strength 2 searches 120 ms to depth 5 and may choose any
    // move within 20 of the best.
    const auto& lv = kLevels[std::clamp(q.strength, 1, 3) - 1];
    Random rnd(q.seed);
    std::vector<draughts::Move> removals;
    draughts::Move best;
    const bool moved = DraughtsSearch(p, lv.ms, lv.depth, lv.noise, rnd, cancel, removals, best);
    for (const draughts::Move& m : removals) {
        Action a;
        a.kind = Action::Kind::Remove;
        // A removal is a click on the piece itself, so from and to are the same square.
        a.fromFile = a.toFile = m.fromFile;
        a.fromRank = a.toRank = m.fromRank;
        r.actions.push_back(a);
    }
    if (moved)
        r.actions.push_back(MoveAction(best.fromFile, best.fromRank, best.toFile, best.toRank));
    else if (removals.empty())
        r.noMove = true;
    return r;
}

Reply WolfAnswer(const Request& q, const wolfsheep::Position& p) {
    Reply r;
    r.id = q.id;
    Random rnd(q.seed);
    wolfsheep::Move m;
    if (!WolfChoose(p, q.strength, rnd, m)) {
        r.noMove = true;
        return r;
    }
    r.actions.push_back(MoveAction(m.fromFile, m.fromRank, m.toFile, m.toRank));
    return r;
}

} // namespace

// Assigning a fresh EngineState destroys the engine object and clears failures, reported and
// givenUp.
void ResetEngine() {
    EngineState& e = Engine();
    if (e.engine) e.engine->End();
    e = EngineState{};
}

std::string EngineProgram() {
    const char* env = std::getenv("KVADRILON_STOCKFISH");
    // An unset or empty variable gives the default path.
    return env && *env ? env : "/usr/games/stockfish";
}

// Fields in order engineMs, skill, elo, ownMs, depth, noise; an elo of 0 turns the engine's rating
// limit off in BestMove. E.g. strength 2 gives the engine 300 ms at skill 20 capped at 2000, and
// the own search 300 ms to depth 4 with noise 25.
ChessStrength ChessStrengthOf(int strength) {
    switch (std::clamp(strength, 1, 3)) {
    case 1:
        return {100, 0, 0, 60, 2, 120};
    case 2:
        return {300, 20, 2000, 300, 4, 25};
    default:
        return {1000, 20, 0, 1000, 64, 0};
    }
}

Reply Answer(const Request& q) {
    // Without a worker thread, DropThinking or EndThinking may have left the worker's flag raised,
    // so a direct call gets a flag that is never raised.
    static std::atomic<bool> never{false};
    Worker& w = W();
    const std::atomic<bool>& cancel = w.thread.joinable() ? w.cancel : never;
    if (const auto* p = std::get_if<chess::Position>(&q.snap.position))
        return ChessAnswer(q, *p, cancel);
    if (const auto* p = std::get_if<draughts::Position>(&q.snap.position))
        return DraughtsAnswer(q, *p, cancel);
    return WolfAnswer(q, std::get<wolfsheep::Position>(q.snap.position));
}

void Think(const Request& request) {
    Worker& w = W();
    std::lock_guard<std::mutex> lock(w.m);
    // The thread starts on the first question, and again after EndThinking has joined it.
    if (!w.thread.joinable()) w.thread = std::thread(Loop);
    w.job = request;
    w.wanted = request.id;
    w.reply.reset();
    w.cancel = true; // an earlier question still being worked on ends early
    w.cv.notify_one();
}

bool TakeReply(Reply& reply) {
    Worker& w = W();
    std::lock_guard<std::mutex> lock(w.m);
    // A reply is taken once: wanted goes to 0 below, so later calls return false until the next
    // Think.
    if (!w.reply || w.reply->id != w.wanted) return false;
    reply = *w.reply;
    w.reply.reset();
    w.wanted = 0;
    return true;
}

void DropThinking() {
    Worker& w = W();
    std::lock_guard<std::mutex> lock(w.m);
    // With wanted at 0, Loop throws away whatever the running search returns.
    w.wanted = 0;
    w.job.reset();
    w.reply.reset();
    w.cancel = true;
}

void EndThinking() {
    Worker& w = W();
    {
        std::lock_guard<std::mutex> lock(w.m);
        w.quit = true;
        w.cancel = true;
        w.cv.notify_one();
    }
    // Joined outside the lock, since the worker needs the lock to leave its loop.
    if (w.thread.joinable()) w.thread.join();
    EngineState& e = Engine();
    // The process ends but the object stays; End clears ready_, so the next BestMove starts it
    // again.
    if (e.engine) e.engine->End();
    std::lock_guard<std::mutex> lock(w.m);
    // Lowering quit lets a later Think start a fresh worker.
    w.quit = false;
}

} // namespace ai
