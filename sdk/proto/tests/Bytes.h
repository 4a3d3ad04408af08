#pragma once
// Hex text of byte strings, for tests that compare encodings.

#include <sstream>
#include <string>

namespace sdk_test {

inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

inline std::string Bytes(const std::string& hex) {
  std::istringstream in(hex);
  std::string out, byte;
  while (in >> byte) out += static_cast<char>(std::stoi(byte, nullptr, 16));
  return out;
}

}  // namespace sdk_test
