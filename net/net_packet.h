// The network match's datagram: the 256 data bytes of an IPX block, a 30-byte header
// and one of 21 payloads. Little-endian, packed; the bytes behind a packet's size carry
// no meaning (they go out as zeros).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the packets are little-endian dumps");

constexpr size_t kNetPacketSize = 256;
constexpr uint32_t NET_GAME_ID = 2;
constexpr int kNetTypes = 21;          // S000..S020
constexpr int kNetTypeSlots = 25;      // busy flags and received values, types 0-24
constexpr int NET_RECEIVE_SLOTS = 8;

enum NetDelivery : uint16_t {
  DELIVER_ALL = 1,
  DELIVER_SERVERS = 2,
  DELIVER_GAME_CLIENTS = 3,
  DELIVER_GAME_SERVER = 4,
  DELIVER_CLIENT_NODE = 5,
  DELIVER_GAME = 6,
  DELIVER_NODE = 7,
};

enum NetMessageType : uint32_t {
  NET_REQUEST_GAME_ID = 0,
  NET_GAME_ID_REPLY = 1,
  NET_SERVER_CLOSING = 2,
  NET_CLIENT_CLOSING = 3,
  NET_REQUEST_SERVER = 4,
  NET_REQUEST_PEG = 5,
  NET_PEG_ALLOCATION = 6,
  NET_REQUEST_PEG_INFO = 7,
  NET_PEG_INFO = 8,
  NET_MESSAGE = 9,
  NET_REQUEST_TIME = 10,
  NET_TIME_GONE = 11,
  NET_ANGLING_EVENT = 12,
  NET_MATCH_START = 13,
  NET_REQUEST_PEG_STATUS = 14,
  NET_PEG_STATUS = 15,
  NET_MATCH_END = 16,
  NET_END_ACK = 17,
  NET_CLIENT_FINISHED = 18,
  NET_ALL_FINISHED = 19,
  NET_WEATHER = 20,
};

enum NetMatchCheck : int32_t {
  MATCH_INFO_OK = 1,
  MATCH_INFO_NO_VENUE = -1,
  MATCH_INFO_NO_PEG = -2,
  MATCH_INFO_NO_TOURNAMENT = -3,
  MATCH_INFO_NO_WEATHER = -4,
  MATCH_INFO_NO_SPECIES = -5,
};

#pragma pack(push, 1)
struct NetHeader {
  uint16_t delivery;
  uint32_t game_id;
  uint8_t sender[6];
  uint8_t destination[6];
  uint32_t reserved;
  uint32_t type;
  uint32_t length;  // declared payload length; no receiver reads it
};
static_assert(sizeof(NetHeader) == 30);

struct NetPegRequest {
  char name[40];
  uint8_t level;
  uint8_t style;
  uint8_t depth;
  char bait_ref[30];
};
static_assert(sizeof(NetPegRequest) == 73);

struct NetMatchInfo {
  uint8_t kind;
  char venue_ref[9];
  int16_t peg;
  int16_t month;
  int16_t duration;
  int16_t start_hour;
  char weather_ref[9];
  int16_t temperature;
  uint8_t cloud, rain, sun;
  int16_t wind_x, wind_y;
  char tournament_ref[9];
  char species[10];
};
static_assert(sizeof(NetMatchInfo) == 55);

struct NetPegInfo {
  int16_t peg;
  char name[40];
  uint8_t human;
  uint8_t node[6];
  uint8_t level, style, depth;
  char bait_ref[25];
};
static_assert(sizeof(NetPegInfo) == 77);

struct NetAnglingEvent {
  int16_t kind;
  int16_t peg;
  uint8_t style, depth;
  char bait_ref[15];
  char species[15];
  int32_t weight;
  int16_t x, y;
};
static_assert(sizeof(NetAnglingEvent) == 44);

struct NetPegStatus {
  int16_t peg;
  int32_t match_fish;
  int32_t match_weight;
  uint8_t style, depth;
  char bait_ref[20];
  int32_t biggest;
  int32_t fish_all;
  int32_t weight_all;
};
static_assert(sizeof(NetPegStatus) == 44);

struct NetWeatherChange {
  uint8_t type;
  char ref[9];
  int16_t temperature;
  uint8_t cloud, rain, sun;
  int16_t wind_x, wind_y;
};
static_assert(sizeof(NetWeatherChange) == 19);

struct NetMessage {
  int16_t peg;
  char text[200];
};
static_assert(sizeof(NetMessage) == 202);
#pragma pack(pop)

constexpr size_t kNetPayload = sizeof(NetHeader);  // payloads start at 30

// One packet's bytes.
using NetPacket = std::array<uint8_t, kNetPacketSize>;

inline NetHeader net_header_of(const uint8_t* p) {
  NetHeader h;
  std::memcpy(&h, p, sizeof h);
  return h;
}
template <typename T>
T net_payload_of(const uint8_t* p) {
  T t;
  std::memcpy(&t, p + kNetPayload, sizeof t);
  return t;
}
template <typename T>
void net_put_payload(NetPacket& p, const T& t) {
  std::memcpy(p.data() + kNetPayload, &t, sizeof t);
}
inline int16_t net_i16_at(const uint8_t* p, size_t at) {
  int16_t v;
  std::memcpy(&v, p + at, sizeof v);
  return v;
}
inline int32_t net_i32_at(const uint8_t* p, size_t at) {
  int32_t v;
  std::memcpy(&v, p + at, sizeof v);
  return v;
}

// What each type is: its delivery kind (0: any), size and declared length.
struct NetTypeInfo {
  uint16_t delivery;
  uint16_t size;
  uint32_t declared;
  bool from_server;  // sent by a server (else by a client or a PC looking for one)
};
constexpr std::array<NetTypeInfo, kNetTypes> kNetTypeTable = {{
    {DELIVER_SERVERS, 34, 4, false},       // S000
    {DELIVER_NODE, 31, 0, true},           // S001
    {DELIVER_GAME, 32, 0, true},           // S002
    {DELIVER_GAME_SERVER, 32, 0, false},   // S003
    {DELIVER_SERVERS, 32, 0, false},       // S004
    {DELIVER_GAME_SERVER, 103, 0, false},  // S005
    {DELIVER_CLIENT_NODE, 85, 55, true},   // S006
    {DELIVER_GAME_SERVER, 32, 2, false},   // S007
    {DELIVER_GAME_CLIENTS, 107, 77, true}, // S008
    {0, 232, 200, false},                  // S009: any kind, any PC
    {DELIVER_GAME_SERVER, 30, 0, false},   // S010
    {DELIVER_NODE, 34, 4, true},           // S011
    {0, 74, 0, false},                     // S012: kind 6 (a player) or 3 (the server)
    {DELIVER_GAME_CLIENTS, 30, 0, true},   // S013
    {DELIVER_GAME_SERVER, 32, 0, false},   // S014
    {DELIVER_NODE, 74, 0, true},           // S015
    {DELIVER_GAME_CLIENTS, 30, 0, true},   // S016
    {DELIVER_GAME_SERVER, 32, 0, false},   // S017
    {DELIVER_GAME_SERVER, 32, 0, false},   // S018
    {DELIVER_GAME_CLIENTS, 30, 0, true},   // S019
    {DELIVER_GAME_CLIENTS, 49, 0, true},   // S020
}};

// Copies a text into a fixed field, cut to leave its terminating zero.
template <size_t N>
void net_put_text(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text) std::memcpy(field, text, strnlen(text, N - 1));
}
// Whether a received field holds its terminating zero.
template <size_t N>
bool net_text_ends(const char (&field)[N]) {
  return std::memchr(field, 0, N) != nullptr;
}
