#pragma once
// Helpers shared by every generated message of the game's and the SDK's schemas:
// value equality and hashing, the diagnostic JSON text, and the display names of
// enum values that log lines and error message keys use.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
class EnumDescriptor;
class EnumValueDescriptor;
}  // namespace google::protobuf

namespace pb {

// Equality and hashing over the deterministic serialisation (floats by bit pattern,
// unknown fields count, an absent sub-message differs from a present empty one).
// Messages of different types are never equal.
bool MessageEquals(const google::protobuf::Message& a, const google::protobuf::Message& b);
std::size_t MessageHash(const google::protobuf::Message& m);

// Diagnostic JSON text with the schema's field names (preserve_proto_field_names).
std::string ToJsonText(const google::protobuf::Message& m);

// Display name of an enum value per the schema conventions: a leading part equal to the
// enum's own name is dropped, underscores go, and letters take the case rule
// (CMD_PET_STATUS_REQ -> PetStatusReq, E_LESS_MONEY -> ELessMoney).
std::string EnumDisplayName(const google::protobuf::EnumValueDescriptor& value);
// Display name of a number of the enum; a number the enum does not name shows as its
// decimal digits.
std::string EnumDisplayName(const google::protobuf::EnumDescriptor& type, int number);

// Display name of a command number of CMD, as log lines show it.
std::string CommandDisplayName(int cmd);

// The message key of a server error code: "E." + display name. When the enum does not
// name the code, the display name is the decimal, so the key is "E." + decimal.
std::string ErrorMessageKey(const google::protobuf::EnumDescriptor& errors, int code);
// The same over VUSK_ERR, the server's error codes.
std::string ErrorMessageKey(int code);
// The fallback key when the display-name key has no text: always "E." + decimal.
std::string ErrorMessageDecimalKey(int code);

// Builds the descriptors of the named files of the generated pool ("interface.proto")
// and of every file, message, enum and field type they reach. protobuf builds them on
// first use, a file when first asked for and each field's type when first read, which
// otherwise falls to whichever thread first prints, converts or reflects on a message;
// a worker can take that work out of the way at start. The named files come first, in
// the order given, then what they reach: name first what is printed first. Unknown names
// are skipped; safe beside other threads using the messages.
void BuildDescriptors(std::initializer_list<std::string_view> files);

}  // namespace pb
