#pragma once
// The case tables of the wire tests: golden encodings (a message as the test fills it and
// its bytes) and re-parses (bytes in, the bytes the parsed message writes back).

#include <gtest/gtest.h>
#include <google/protobuf/message.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "Bytes.h"

namespace sdk_test {

using MakeMessage = std::function<std::unique_ptr<google::protobuf::Message>()>;

template <class T>
T Parse(const std::string& hex) {
  T m;
  EXPECT_TRUE(m.ParseFromString(Bytes(hex))) << hex;
  return m;
}

struct Golden {
  const char* name;
  MakeMessage make;
  const char* hex;
};

inline void PrintTo(const Golden& c, std::ostream* os) { *os << c.name; }

// Serialises the case's message (as a string, and into an array of its reported size),
// expects its bytes, and parses them back into a message `equals` holds equal to it that
// writes the same bytes.
template <class Equals>
void ExpectGolden(const Golden& c, Equals equals) {
  auto m = c.make();
  const std::string bytes = m->SerializeAsString();
  EXPECT_EQ(Hex(bytes), c.hex);
  EXPECT_EQ(m->ByteSizeLong(), bytes.size());
  std::string sized(m->ByteSizeLong(), '\0');
  ASSERT_TRUE(m->SerializeToArray(sized.data(), static_cast<int>(sized.size())));
  EXPECT_EQ(Hex(sized), c.hex);
  std::unique_ptr<google::protobuf::Message> back(m->New());
  ASSERT_TRUE(back->ParseFromString(bytes));
  EXPECT_TRUE(equals(*m, *back));
  EXPECT_EQ(back->SerializeAsString(), bytes);
}

template <class T>
MakeMessage Make(std::function<void(T&)> fill) {
  return [fill] {
    auto m = std::make_unique<T>();
    fill(*m);
    return m;
  };
}

struct Reparse {
  const char* name;
  MakeMessage make;
  const char* in;
  const char* out;  // what serialising the parsed message writes
};

inline void PrintTo(const Reparse& c, std::ostream* os) { *os << c.name; }

template <class T>
MakeMessage Empty() {
  return [] { return std::make_unique<T>(); };
}

// Parses the case's bytes and expects what the message writes back.
inline void ExpectReparse(const Reparse& c) {
  auto m = c.make();
  ASSERT_TRUE(m->ParseFromString(Bytes(c.in)));
  EXPECT_EQ(Hex(m->SerializeAsString()), c.out);
}

// "Case0", "Case1", ...: the names of a table's instantiations.
struct CaseIndexName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return "Case" + std::to_string(info.index);
  }
};

}  // namespace sdk_test
