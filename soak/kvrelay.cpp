// A poor link for the tests: a UDP relay on this computer that forwards the traffic of a game's
// base port and its session ports to another base port, losing, delaying, duplicating and so
// reordering packets on the way, in both directions.
//
//   kvrelay --from R --to B [--loss 0.1] [--delay 100-200] [--dup 0.02] [--seed S]
//
// Datagrams to 127.0.0.1:R+k (k = 0 … 16) go to 127.0.0.1:B+k from a socket of the relay's own
// for each sender, and what comes back goes to that sender from R+k. Discovery answers name the
// session port B+k; the relay names R+k instead, so the joiner connects through it as well.
// Each datagram is lost with the given probability, otherwise sent after a delay drawn evenly
// from the range (so later ones may overtake it), and sent twice with the duplication
// probability. SIGUSR1 makes the link fall silent (everything lost) until SIGUSR2.
// The relay prints "ready" once it listens and runs until it is killed.
#include <arpa/inet.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "platform/session.h"

namespace {

volatile sig_atomic_t silent = 0;

std::uint64_t NowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int Bound(int port) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(port ? INADDR_ANY : INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

struct Pending {
    std::uint64_t due;
    std::uint64_t order;
    int fd;
    sockaddr_in to;
    std::vector<std::uint8_t> bytes;
    bool operator>(const Pending& o) const { return due != o.due ? due > o.due : order > o.order; }
};

} // namespace

int main(int argc, char** argv) {
    int from = 0, to = 0;
    double loss = 0.1, dup = 0.02;
    int delayLo = 100, delayHi = 200;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--from")
            from = std::atoi(v.c_str());
        else if (k == "--to")
            to = std::atoi(v.c_str());
        else if (k == "--loss")
            loss = std::atof(v.c_str());
        else if (k == "--dup")
            dup = std::atof(v.c_str());
        else if (k == "--seed")
            seed = static_cast<unsigned>(std::atoi(v.c_str()));
        else if (k == "--delay")
            std::sscanf(v.c_str(), "%d-%d", &delayLo, &delayHi);
    }
    if (from <= 0 || to <= 0) {
        std::fprintf(stderr, "usage: kvrelay --from R --to B [--loss P] [--delay LO-HI] "
                             "[--dup P] [--seed S]\n");
        return 2;
    }
    signal(SIGUSR1, [](int) { silent = 1; });
    signal(SIGUSR2, [](int) { silent = 0; });
    constexpr int kPorts = plat::net::kSessionPorts + 1;
    std::vector<int> listen(kPorts);
    for (int k = 0; k < kPorts; ++k)
        if ((listen[k] = Bound(from + k)) < 0) {
            std::fprintf(stderr, "kvrelay: port %d is in use\n", from + k);
            return 1;
        }
    // A sender on a port of the relay: its own socket towards the game, and back.
    struct Flow {
        int port; // k
        sockaddr_in sender;
    };
    std::map<std::pair<int, std::uint64_t>, int> upstream; // (k, sender) -> socket
    std::map<int, Flow> flows;                             // socket -> flow
    std::mt19937 rnd(seed);
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_int_distribution<int> delay(delayLo, delayHi);
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> queue;
    std::uint64_t order = 0;
    auto schedule = [&](int fd, const sockaddr_in& dest, const std::uint8_t* d, std::size_t n) {
        if (silent || chance(rnd) < loss) return;
        const int copies = chance(rnd) < dup ? 2 : 1;
        for (int c = 0; c < copies; ++c)
            queue.push({NowMs() + static_cast<std::uint64_t>(delay(rnd)), order++, fd, dest,
                        std::vector<std::uint8_t>(d, d + n)});
    };
    std::printf("ready\n");
    std::fflush(stdout);
    std::vector<std::uint8_t> buf(65536);
    for (;;) {
        std::vector<pollfd> fds;
        for (int fd : listen) fds.push_back({fd, POLLIN, 0});
        for (auto& [fd, flow] : flows) fds.push_back({fd, POLLIN, 0});
        int wait = 50;
        if (!queue.empty()) {
            const std::uint64_t now = NowMs();
            wait = queue.top().due <= now
                       ? 0
                       : static_cast<int>(std::min<std::uint64_t>(50, queue.top().due - now));
        }
        poll(fds.data(), fds.size(), wait);
        for (const pollfd& p : fds) {
            if (!(p.revents & POLLIN)) continue;
            sockaddr_in src{};
            socklen_t len = sizeof src;
            const ssize_t n =
                recvfrom(p.fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&src), &len);
            if (n < 0) continue;
            auto size = static_cast<std::size_t>(n);
            if (auto f = flows.find(p.fd); f != flows.end()) {
                // From the game back to the sender; a discovery answer names the relay's port.
                std::vector<std::uint8_t> out(buf.begin(), buf.begin() + n);
                if (f->second.port == 0)
                    if (auto a = plat::net::ParseAnswer(out.data(), out.size())) {
                        a->port = a->port - to + from;
                        out = plat::net::BuildAnswer(*a);
                    }
                schedule(listen[static_cast<std::size_t>(f->second.port)], f->second.sender,
                         out.data(), out.size());
                continue;
            }
            int k = 0;
            while (k < kPorts && listen[static_cast<std::size_t>(k)] != p.fd) ++k;
            const std::uint64_t who =
                (std::uint64_t(src.sin_addr.s_addr) << 16) | ntohs(src.sin_port);
            int& up = upstream[{k, who}];
            if (up == 0) {
                up = Bound(0);
                if (up < 0) continue;
                flows[up] = {k, src};
            }
            schedule(up, Loopback(to + k), buf.data(), size);
        }
        const std::uint64_t now = NowMs();
        while (!queue.empty() && queue.top().due <= now) {
            const Pending& p = queue.top();
            (void)sendto(p.fd, p.bytes.data(), p.bytes.size(), 0,
                         reinterpret_cast<const sockaddr*>(&p.to), sizeof p.to);
            queue.pop();
        }
    }
}
