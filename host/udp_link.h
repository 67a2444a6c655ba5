// A UDP pair for the IPX driver stand-in: one socket that receives the subnet's
// broadcasts on a port, one that sends to them. Addresses and ports in host order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

struct UdpNet {
  uint32_t address = 0;    // this machine's address on the net
  uint32_t broadcast = 0;  // the net's broadcast address
  uint32_t netmask = 0;
};

// The loopback net: 127.0.0.1, broadcasts to 127.255.255.255.
UdpNet udp_loopback_net();
// The IPv4 net of an interface; false (and error) when it has none.
bool udp_interface_net(const std::string& iface, UdpNet& net, std::string& error);

class UdpLink {
 public:
  UdpLink() = default;
  ~UdpLink();
  UdpLink(const UdpLink&) = delete;
  UdpLink& operator=(const UdpLink&) = delete;

  // Receives on broadcast:port (shared with other programs on it), sends from
  // address:from_port (0: any free port). False (and error) when either cannot be had.
  bool open(const UdpNet& net, uint16_t port, uint16_t from_port, std::string& error);
  void close();
  bool is_open() const { return recv_fd_ >= 0; }
  uint16_t send_port() const { return send_port_; }
  // Sends one datagram to the net's broadcast on the port.
  bool send(const uint8_t* data, size_t size);
  // One waiting datagram into buf: its full size (it may be larger than cap; the rest
  // is dropped), or -1 when none waits. Never blocks.
  long receive(uint8_t* buf, size_t cap, uint32_t& from_address, uint16_t& from_port);

 private:
  int recv_fd_ = -1, send_fd_ = -1;
  UdpNet net_;
  uint16_t port_ = 0, send_port_ = 0;
};

}  // namespace host
