// The messages of a network game: the record that carries them, the texts of the late-join
// messages, and the receiving dispatcher.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/net.h"

// The record of every message (little-endian):
//   0 message type (u32, always 0)   4 text length L (i32)   8 the L characters of the text
//   8 + L  a 0 byte   9 + L  three bytes of padding (0)
// The record is L + 12 bytes long; a text never holds a code 0.
inline constexpr std::size_t kMaxNetRecord = 16384;
std::vector<std::uint8_t> EncodeNetMessage(std::string_view text);
// The text of a record, or nothing when the record is not exactly what the layout says: a type
// other than 0, a length that disagrees with the size, a code 0 in the text, a missing
// terminator, a record over kMaxNetRecord. An empty text is no message either.
std::optional<std::string> DecodeNetMessage(const std::uint8_t* data, std::size_t size);

// The texts that bring a late joiner up to date (kinds "'", "(" and ")").
std::string FullStateMessage();
std::string MoveLogMessage();
std::string MoveClocksMessage();

// Whether a message of this kind is taken from `from` (the sender check).
bool SenderMayAct(char kind, const NetSender& from);
// Whether a message text from `from` is taken: the sender check, and for the second player's
// board actions (move, removal, promotion, pause) whether it could make them now by clicking.
// A message that is not taken is counted and logged, and does nothing at all.
bool AcceptNetText(const NetSender& from, std::string_view text);
// The kind's action of a message already taken. A text that does not have its kind's exact
// form changes nothing.
void ActOnNetText(const NetSender& from, std::string_view text);
// Both: returns whether the message was taken.
bool HandleNetText(const NetSender& from, std::string_view text);
// How many received messages were not taken since the start.
std::uint64_t DroppedNetRecords();

// The chat colours a player can choose (ChatColour 1..5), as 0xBBGGRR.
inline constexpr std::int32_t kChatColourTable[6] = {0,          0x001814D0, 0x0000B848,
                                                     0x00E0A400, 0x0000C8FF, 0x00F000E0};
