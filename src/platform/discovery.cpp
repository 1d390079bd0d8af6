// Finding sessions: a question sent to the broadcast addresses (or to listed addresses), and
// the answers of the hosts that listen on the base port.
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/net_internal.h"
#include "platform/session.h"

namespace plat::net {

namespace detail {

std::uint64_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint64_t RandomNumber() {
    static std::mt19937_64 gen{std::random_device{}() ^
                               (static_cast<std::uint64_t>(getpid()) << 32) ^ SteadyMs()};
    return gen();
}

int OpenUdp(int port, bool shared) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    int buffer = 1 << 20;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    if (shared) {
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void CloseUdp(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

void SendUdp(int fd, const sockaddr_in& to, const std::vector<std::uint8_t>& bytes) {
    if (fd < 0) return;
    // A lost question or answer is asked again a second later.
    (void)sendto(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

bool ReceiveUdp(int fd, std::vector<std::uint8_t>& buf, sockaddr_in& from) {
    if (fd < 0) return false;
    buf.resize(512);
    socklen_t len = sizeof from;
    ssize_t n =
        recvfrom(fd, buf.data(), buf.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) return false;
    // A datagram longer than the buffer is longer than any valid one: one byte more than the
    // buffer makes it fail every parser.
    const auto size = static_cast<std::size_t>(n);
    buf.resize(size > buf.size() ? buf.size() + 1 : size);
    return true;
}

std::string DottedAddress(const sockaddr_in& a) {
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return text;
}

// The questions waiting are all read at every service, so a flood cannot push a real
// question out of the socket's buffer; an asking address gets at most a few answers a second,
// and all together at most a few hundred.
void Responder::Service() {
    std::vector<std::uint8_t> buf;
    sockaddr_in from{};
    const std::uint64_t now = SteadyMs();
    if (now - second >= 1000) {
        second = now;
        answeredThisSecond = 0;
        if (perAddress.size() > 4096) perAddress.clear();
    }
    for (int i = 0; i < 8192 && ReceiveUdp(fd, buf, from); ++i) {
        auto nonce = ParseQuery(buf.data(), buf.size());
        if (!nonce) continue;
        if (answeredThisSecond >= kAnswersPerSecond) continue;
        auto& asked = perAddress[from.sin_addr.s_addr];
        if (asked.first != second) asked = {second, 0};
        if (asked.second >= kAnswersPerAddress) continue;
        ++asked.second;
        ++answeredThisSecond;
        Answer a;
        a.nonce = *nonce;
        a.port = port;
        a.instance = instance;
        a.name = name;
        SendUdp(fd, from, BuildAnswer(a));
    }
}

} // namespace detail

namespace {

sockaddr_in Address(in_addr_t hostOrder, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(hostOrder);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

// The interfaces provider 0 may ask: all, or those named in KVADRILON_LAN.
bool InterfaceAllowed(const char* name) {
    const char* only = std::getenv("KVADRILON_LAN");
    if (!only || !*only) return true;
    std::stringstream list(only);
    std::string item;
    while (std::getline(list, item, ','))
        if (item == name) return true;
    return false;
}

// Every IPv4 interface's broadcast address, and 127.255.255.255 for this computer.
std::vector<sockaddr_in> BroadcastTargets(int port) {
    std::vector<sockaddr_in> out;
    if (InterfaceAllowed("lo")) out.push_back(Address(0x7FFFFFFF, port));
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_BROADCAST) || !i->ifa_broadaddr)
            continue;
        if (!InterfaceAllowed(i->ifa_name)) continue;
        sockaddr_in a = *reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        bool seen = false;
        for (const sockaddr_in& o : out) seen = seen || o.sin_addr.s_addr == a.sin_addr.s_addr;
        if (!seen) out.push_back(a);
    }
    freeifaddrs(list);
    return out;
}

// The addresses of provider 1, from KVADRILON_ADRESY or "adresy.txt".
std::vector<sockaddr_in> ListedTargets(int port) {
    std::string text;
    if (const char* env = std::getenv("KVADRILON_ADRESY")) {
        text = env;
    } else {
        std::ifstream f("adresy.txt");
        std::stringstream s;
        s << f.rdbuf();
        text = s.str().substr(0, 65536);
    }
    for (char& c : text)
        if (c == ',' || c == ';' || c == '\r' || c == '\t') c = ' ';
    std::vector<sockaddr_in> out;
    std::istringstream words(text);
    std::string word;
    while (words >> word && out.size() < 64) {
        std::string host = word;
        int p = port;
        if (auto colon = word.rfind(':'); colon != std::string::npos) {
            host = word.substr(0, colon);
            p = std::atoi(word.c_str() + colon + 1);
            if (p <= 0 || p > 65535) continue;
        }
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* res = nullptr;
        if (getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res) continue;
        sockaddr_in a = *reinterpret_cast<const sockaddr_in*>(res->ai_addr);
        a.sin_port = htons(static_cast<std::uint16_t>(p));
        out.push_back(a);
        freeaddrinfo(res);
    }
    return out;
}

} // namespace

struct Finder::Impl {
    int fd = -1;
    bool running = false;
    std::uint32_t nonce = 0;
    std::uint64_t lastAsked = 0;
    std::vector<sockaddr_in> targets;
    std::vector<FoundSession> found;
};

Finder::Finder() : impl_(std::make_unique<Impl>()) {}
Finder::~Finder() {
    Stop();
}

void Finder::Start(int provider, int port) {
    Stop();
    impl_->found.clear();
    impl_->targets = provider == 1 ? ListedTargets(port) : BroadcastTargets(port);
    impl_->fd = detail::OpenUdp(0, false);
    impl_->nonce = static_cast<std::uint32_t>(detail::RandomNumber());
    impl_->lastAsked = 0;
    impl_->running = impl_->fd >= 0;
    Service();
}

void Finder::Stop() {
    detail::CloseUdp(impl_->fd);
    impl_->running = false;
}

bool Finder::running() const {
    return impl_->running;
}

void Finder::Service() {
    Impl& m = *impl_;
    if (!m.running) return;
    const std::uint64_t now = detail::SteadyMs();
    if (m.lastAsked == 0 || now - m.lastAsked >= 1000) {
        m.lastAsked = now;
        const auto query = BuildQuery(m.nonce);
        for (const sockaddr_in& t : m.targets) detail::SendUdp(m.fd, t, query);
    }
    std::vector<std::uint8_t> buf;
    sockaddr_in from{};
    for (int i = 0; i < 256 && detail::ReceiveUdp(m.fd, buf, from); ++i) {
        auto a = ParseAnswer(buf.data(), buf.size());
        if (!a || a->nonce != m.nonce) continue;
        // A game is known by its instance, and by its address and port; one answering address
        // (and port) lists at most as many games as one computer can host, and a name it lists
        // twice once. A computer that answers for games it does not have cannot push the real
        // ones off the list or fill it.
        const std::string address = detail::DottedAddress(from);
        const int answeredFrom = ntohs(from.sin_port);
        bool known = false;
        int fromAddress = 0;
        for (FoundSession& s : m.found) {
            if (s.address == address && s.answeredFrom == answeredFrom) ++fromAddress;
            if (s.instance == a->instance || (s.address == address && s.port == a->port)) {
                if (s.address == address) s.name = a->name;
                known = true;
            } else if (s.address == address && s.name == a->name) {
                known = true;
            }
        }
        if (!known && fromAddress < detail::kGamesPerAddress && m.found.size() < 256)
            m.found.push_back({a->name, address, a->port, a->instance, answeredFrom});
    }
}

const std::vector<FoundSession>& Finder::found() const {
    return impl_->found;
}

} // namespace plat::net
