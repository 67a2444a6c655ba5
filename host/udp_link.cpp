/*
 * Builds and drives a pair of nonblocking UDP sockets for broadcasts on one IPv4 net.
 * udp_loopback_net or udp_interface_net fills a UdpNet with host-order values. UdpLink::open binds
 * one socket to the broadcast address to receive and the other to the machine's own address to
 * send. send and receive then move single datagrams. Byte order is converted only in
 * socket_address and in the ntohl and ntohs reads.
 */
#include "host/udp_link.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace host {

namespace {

sockaddr_in socket_address(uint32_t address, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(address);
  a.sin_port = htons(port);
  return a;
}

int udp_socket(std::string& error) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) error = std::string("socket: ") + std::strerror(errno);
  return fd;
}

bool bind_to(int fd, uint32_t address, uint16_t port, std::string& error) {
  sockaddr_in a = socket_address(address, port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
  error = std::string("bind: ") + std::strerror(errno);
  return false;
}

}  // namespace

// Fields follow UdpNet's order (address, broadcast, netmask); 0x7F000001 | ~0xFF000000 gives the
// broadcast 0x7FFFFFFF.
UdpNet udp_loopback_net() { return UdpNet{0x7F000001u, 0x7FFFFFFFu, 0xFF000000u}; }

bool udp_interface_net(const std::string& iface, UdpNet& net, std::string& error) {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    error = std::string("getifaddrs: ") + std::strerror(errno);
    return false;
  }
  bool found = false;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // Only the first IPv4 entry of that name with a netmask is used, so an interface with several
    // addresses yields the first one listed.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !i->ifa_netmask || iface != i->ifa_name) continue;
    net.address = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
    net.netmask = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_netmask)->sin_addr.s_addr);
    net.broadcast = net.address | ~net.netmask;
    found = true;
    break;
  }
  ::freeifaddrs(list);
  if (!found) error = "no IPv4 address on interface \"" + iface + "\"";
  return found;
}

UdpLink::~UdpLink() { close(); }

bool UdpLink::open(const UdpNet& net, uint16_t port, uint16_t from_port, std::string& error) {
  close();
  net_ = net;
  port_ = port;
  recv_fd_ = udp_socket(error);
  if (recv_fd_ < 0) return false;
  const int on = 1;
  ::setsockopt(recv_fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  send_fd_ = udp_socket(error);
  // When the second socket fails, error already holds its reason from udp_socket.
  bool ok = send_fd_ >= 0 && bind_to(recv_fd_, net.broadcast, port, error);
  // SO_BROADCAST lets sendto reach the broadcast address; if this fails, error is left as it was.
  if (ok) ok = ::setsockopt(send_fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
  if (ok) ok = bind_to(send_fd_, net.address, from_port, error);
  if (ok) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    // When from_port is 0, this reads back the port the kernel chose.
    ok = ::getsockname(send_fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    send_port_ = ntohs(a.sin_port);
  }
  // Any failure closes both sockets, so is_open stays false.
  if (!ok) close();
  return ok;
}

void UdpLink::close() {
  if (recv_fd_ >= 0) ::close(recv_fd_);
  if (send_fd_ >= 0) ::close(send_fd_);
  recv_fd_ = send_fd_ = -1;
  send_port_ = 0;
}

bool UdpLink::send(const uint8_t* data, size_t size) {
  if (send_fd_ < 0) return false;
  sockaddr_in to = socket_address(net_.broadcast, port_);
  // A datagram sent only in part counts as a failure.
  return ::sendto(send_fd_, data, size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == ssize_t(size);
}

long UdpLink::receive(uint8_t* buf, size_t cap, uint32_t& from_address, uint16_t& from_port) {
  if (recv_fd_ < 0) return -1;
  sockaddr_in from{};
  socklen_t len = sizeof from;
  // MSG_TRUNC makes the result the datagram's real length even past cap; on this nonblocking
  // socket an empty queue gives -1.
  const ssize_t n = ::recvfrom(recv_fd_, buf, cap, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &len);
  if (n < 0) return -1;
  from_address = ntohl(from.sin_addr.s_addr);
  from_port = ntohs(from.sin_port);
  return long(n);
}

}  // namespace host
