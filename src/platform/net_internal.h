// Shared between the network files of the platform layer.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace plat::net::detail {

// Milliseconds of a steady clock.
std::uint64_t SteadyMs();
// A random 64-bit number for nonces and session instances.
std::uint64_t RandomNumber();

// A non-blocking UDP socket bound to INADDR_ANY:port (0 = any port), broadcast allowed;
// `shared` lets several programs on this computer listen on the same port. -1 on failure.
int OpenUdp(int port, bool shared);
void CloseUdp(int& fd);
void SendUdp(int fd, const sockaddr_in& to, const std::vector<std::uint8_t>& bytes);
// One waiting datagram into `buf` (at most its size); false when none waits.
bool ReceiveUdp(int fd, std::vector<std::uint8_t>& buf, sockaddr_in& from);
std::string DottedAddress(const sockaddr_in& a);

// What one address may ask of a host's discovery each second, and all addresses together.
inline constexpr int kAnswersPerAddress = 5, kAnswersPerSecond = 300;
// How many games one answering address may have on a list: a computer hosts at most that many.
inline constexpr int kGamesPerAddress = 16; // kSessionPorts

// The discovery responder of a host: answers questions with the session's port and name.
struct Responder {
    int fd = -1;
    int port = 0;
    std::uint64_t instance = 0;
    std::string name;
    std::uint64_t second = 0; // the start of the second the counts below are for
    int answeredThisSecond = 0;
    std::map<std::uint32_t, std::pair<std::uint64_t, int>> perAddress; // second, answers
    void Service();
};

} // namespace plat::net::detail
