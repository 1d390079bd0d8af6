// Shared between the network files of the platform layer.
#pragma once

#include <netinet/in.h>

#include <cstdint>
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

// The discovery responder of a host: answers questions with the session's port and name.
struct Responder {
    int fd = -1;
    int port = 0;
    std::uint64_t instance = 0;
    std::string name;
    void Service();
};

} // namespace plat::net::detail
