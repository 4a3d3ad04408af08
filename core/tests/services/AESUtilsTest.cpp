/*
 * Checks AES in CBC mode with padding at two levels: the byte forms, which take key and IV apart
 * and throw on bad arguments, and the key-text forms, which derive both from one string and return
 * an empty optional on failure. The byte forms are first held against published vectors and then
 * serve as the yardstick for the text forms. Other tests run calls in deliberate sequences,
 * because a call must not depend on the key, direction or outcome of the one before. The rest
 * cover how key texts are cut and which paddings are refused.
 */
#include "core/AESUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "core/tests/services/ServicesFixture.h"
#include "sdk/core/KTCryptoUtils.h"

namespace game::test {
namespace {

using Bytes = AESUtils::Bytes;

// Two hex digits make one byte, so 32 digits are a 16-byte key, IV or block.
Bytes FromHex(std::string_view hex) { return pivotra::KTCryptoUtils::HexStringDecode(hex); }
Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

class AESUtilsTest : public ServicesTest {};

// NIST SP 800-38A, F.2: CBC with the four-block example plaintext. Our cipher pads, so
// the ciphertext is the reference followed by one block of padding.
TEST_F(AESUtilsTest, MatchesNistCbcVectors) {
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    struct Vector {
        const char* key;
        const char* cipher;
    };
    // The keys have 32, 48 and 64 hex digits, that is 16, 24 and 32 bytes, so AES-128, AES-192 and
    // AES-256 are each covered with the same text and IV.
    const Vector vectors[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.key);
        const Bytes key = FromHex(v.key), reference = FromHex(v.cipher);
        Bytes cipher = AESUtils::EncryptBytes(plain, key, iv);
        // The 64 bytes of text fill four blocks exactly, so padding adds a whole fifth block: 80
        // bytes. The reference has no padding, hence the comparison of the first 64 alone.
        ASSERT_EQ(cipher.size(), plain.size() + 16);
        EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), reference);
        EXPECT_EQ(AESUtils::DecryptBytes(cipher, key, iv), plain);
    }
}

// A kept key's calls in a row, each from its own IV: parts of the same NIST example,
// a later part starting from the cipher block before it as its IV.
TEST_F(AESUtilsTest, CallsWithOneKeyChainEachFromItsOwnIv) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c"), iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes reference = FromHex(
        "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    // Takes the bytes from `from` up to but not including `to`.
    const auto part = [](const Bytes& b, std::size_t from, std::size_t to) {
        return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
    };
    struct Case {
        std::size_t from, to;  // the plain text's bytes; the IV: the cipher block before, or iv
    };
    // Offsets are multiples of 16, as CBC chains whole blocks. The first row comes back at the
    // end, to show that the shorter calls in between left nothing behind.
    const Case cases[] = {{0, 64}, {16, 64}, {0, 16}, {48, 64}, {32, 48}, {0, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // CBC mixes each block with the cipher block before it, so a text starting at byte 16 with
        // cipher bytes 0 to 15 as its IV must give the reference from byte 16 on. At 0 there is no
        // earlier block, and from - 16 would wrap around.
        const Bytes callIv = c.from == 0 ? iv : part(reference, c.from - 16, c.from);
        const Bytes cipher = AESUtils::EncryptBytes(part(plain, c.from, c.to), key, callIv);
        ASSERT_EQ(cipher.size(), c.to - c.from + 16);
        EXPECT_EQ(part(cipher, 0, c.to - c.from), part(reference, c.from, c.to));
        EXPECT_EQ(AESUtils::DecryptBytes(cipher, key, callIv), part(plain, c.from, c.to));
    }
}

TEST_F(AESUtilsTest, KeyTextIsKeyAndIv) {
    const std::string keyText = "0123456789abcdef";
    const Bytes data = FromText("sixteen bytes!!!");
    auto cipher = AESUtils::EnCrypt(data, keyText);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 32u);  // a whole block of padding
    // The same 16 bytes serve as key and as IV, which the byte form makes visible by taking them
    // twice.
    EXPECT_EQ(*cipher, AESUtils::EncryptBytes(data, FromText(keyText), FromText(keyText)));
    EXPECT_EQ(AESUtils::DeCrypt(*cipher, keyText), data);
}

TEST_F(AESUtilsTest, LongerKeysUseTheirFirstSixteenBytesAsIv) {
    const std::string keyText(32, 'k');
    const Bytes data = FromText("payload");
    auto cipher = AESUtils::EnCrypt(data, keyText);
    ASSERT_TRUE(cipher);
    // An IV is one block, 16 bytes, whatever the key size. The 32-byte text is used whole as an
    // AES-256 key, and its beginning again as the IV.
    EXPECT_EQ(*cipher, AESUtils::EncryptBytes(data, FromText(keyText), FromText(keyText.substr(0, 16))));
}

TEST_F(AESUtilsTest, KeyTextsCountUtf8BytesButAreCutInCharacters) {
    const std::string eight = "éééééééé";  // 8 characters, 16 bytes: AES-128
    ASSERT_TRUE(AESUtils::EnCrypt(FromText("x"), eight));
    // Eight characters are under the limit of 16, so the text comes back unchanged although it
    // already fills 16 bytes.
    EXPECT_EQ(AESUtils::GetAES128CryptKey(eight), eight);

    const std::string twenty = "0123456789abcdefghij";
    EXPECT_EQ(AESUtils::GetAES128CryptKey(twenty), "0123456789abcdef");
    // 18 characters are cut to 16, which are 48 bytes in UTF-8. The cut counts characters, so the
    // result may be longer than any AES key.
    EXPECT_EQ(AESUtils::GetAES128CryptKey("秘密密钥秘密密钥秘密密钥秘密密钥秘密"), "秘密密钥秘密密钥秘密密钥秘密密钥");
    // The emoji takes two UTF-16 units, so the text has 15 + 2 = 17. A cut at 16 would fall inside
    // the pair; the emoji is dropped whole and 15 characters remain.
    EXPECT_EQ(AESUtils::GetAES128CryptKey("0123456789abcde😀"), "0123456789abcde");  // the pair stays whole
}

TEST_F(AESUtilsTest, BadInputGivesNothingAndIsLogged) {
    const std::string key = "0123456789abcdef";
    struct Case {
        const char* name;
        std::optional<Bytes> result;
    };
    const Bytes good = *AESUtils::EnCrypt(FromText("data"), key);
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes tampered = good;
    // One flipped bit in the last cipher byte scrambles the whole decrypted block, and with it the
    // padding.
    tampered.back() ^= 0x01;
    // The calls run while this array is built, so all six failures are logged before the counts
    // below are taken.
    const Case cases[] = {
        {"empty data", AESUtils::EnCrypt({}, key)},
        {"20-byte key", AESUtils::EnCrypt(FromText("data"), "0123456789abcdefghij")},
        {"short key text", AESUtils::EnCrypt(FromText("data"), "short")},
        {"not whole blocks", AESUtils::DeCrypt(truncated, key)},
        {"bad padding", AESUtils::DeCrypt(tampered, key)},
        {"empty ciphertext", AESUtils::DeCrypt({}, key)},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.result) << c.name;
    // One line for each of the six rows: a failure is neither silent nor reported twice.
    EXPECT_EQ(Logged("[AESUtils]"), 6);
    EXPECT_EQ(Logged(key), 0);  // the key never reaches the log
}

// Calls of a key size share one cipher context: each starts from its own key, IV and
// direction, whatever the call before was and however it ended.
TEST_F(AESUtilsTest, EachCallStartsAfreshWhateverTheCallBefore) {
    const std::string keyA = "0123456789abcdef", keyB = "fedcba9876543210";
    const Bytes data = FromText("a request body of more than one block");
    const Bytes sealedA = *AESUtils::EnCrypt(data, keyA);
    Bytes tampered = sealedA;
    tampered.back() ^= 0x01;
    // A braced list is evaluated from left to right, so this order is the order of the calls.
    // Refused decryptions are followed by an encryption with the other key and by one with the
    // same key, the places where leftover state would show.
    const std::optional<Bytes> results[] = {
        AESUtils::DeCrypt(sealedA, keyA), AESUtils::DeCrypt(tampered, keyA),
        AESUtils::EnCrypt(data, keyB),    AESUtils::DeCrypt(tampered, keyA),
        AESUtils::EnCrypt(data, keyA),    AESUtils::DeCrypt(sealedA, keyA),
    };
    EXPECT_EQ(results[0], data);
    EXPECT_FALSE(results[1]);
    EXPECT_EQ(results[2], AESUtils::EncryptBytes(data, FromText(keyB), FromText(keyB)));
    EXPECT_FALSE(results[3]);
    EXPECT_EQ(results[4], sealedA);
    EXPECT_EQ(results[5], data);
    // Decryption with another key and back.
    const Bytes sealedB = *AESUtils::EnCrypt(data, keyB);
    EXPECT_EQ(AESUtils::DeCrypt(sealedB, keyB), data);
    // With the other key the last block decrypts to noise, and the padding check turns it down for
    // these values. There is no separate test that the key was the right one.
    EXPECT_FALSE(AESUtils::DeCrypt(sealedB, keyA));
    EXPECT_EQ(AESUtils::DeCryptText(sealedA, keyA), std::string(data.begin(), data.end()));
}

// The padding is checked whole: two blocks whose second is the plain text's last block
// as it stands (their cipher without the block of padding the encryption added).
TEST_F(AESUtilsTest, DecryptionKeepsOnlyWhatWholePaddingLeaves) {
    const std::string key = "0123456789abcdef";
    const Bytes head = FromText("first block 16 b");
    struct Case {
        const char* name;
        Bytes lastBlock;
        std::optional<std::size_t> kept;  // bytes of plain text left; none: refused
    };
    // Builds a last block from readable text and chosen final bytes; the two lengths must add up
    // to 16, as in 15 + 1 or 12 + 4.
    auto block = [](std::string_view start, std::initializer_list<std::uint8_t> end) {
        Bytes b(start.begin(), start.end());
        b.insert(b.end(), end);
        return b;
    };
    // The last byte says how many bytes to drop: from 32 bytes, a 1 leaves 31, a 4 leaves 28 and a
    // full block of 16s leaves 16. Counts of 0 and 17 are out of range. In the last row the count
    // is a valid 4, but one of the four bytes is a 3, so reading the final byte alone would not be
    // enough.
    const Case cases[] = {
        {"one byte of padding", block("fifteen bytes..", {1}), 31},
        {"four bytes", block("twelve bytes", {4, 4, 4, 4}), 28},
        {"a whole block", Bytes(16, 16), 16},
        {"zero count", block("fifteen bytes..", {0}), std::nullopt},
        {"count beyond a block", block("fifteen bytes..", {17}), std::nullopt},
        {"a padding byte differs", block("twelve bytes", {4, 3, 4, 4}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes plain = head;
        plain.insert(plain.end(), c.lastBlock.begin(), c.lastBlock.end());
        Bytes cipher = *AESUtils::EnCrypt(plain, key);
        // Encryption turned the 32 bytes into 48 by adding its own padding block. Cutting that off
        // makes the handmade block the last one, so decryption reads its ending as the padding.
        cipher.resize(32);
        const auto bytes = AESUtils::DeCrypt(cipher, key);
        const auto text = AESUtils::DeCryptText(cipher, key);
        // The byte and the text form must agree on what is refused, and below on what is kept.
        ASSERT_EQ(bytes.has_value(), c.kept.has_value());
        ASSERT_EQ(text.has_value(), c.kept.has_value());
        if (!c.kept) continue;
        EXPECT_EQ(*bytes, Bytes(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(*c.kept)));
        EXPECT_EQ(*text, std::string(bytes->begin(), bytes->end()));
    }
}

TEST_F(AESUtilsTest, ByteFormsNameTheBadArgument) {
    const Bytes key(16, 1), iv(16, 2), data(5, 3);
    // Turns a thrown argument error into its message. A call that does not throw gives "no error",
    // so the comparison fails with a readable text; other kinds of exception are not caught here.
    auto message = [](auto f) {
        try {
            f();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { AESUtils::EncryptBytes({}, key, iv); }), "plainText");
    EXPECT_EQ(message([&] { AESUtils::DecryptBytes({}, key, iv); }), "cipherText");
    EXPECT_EQ(message([&] { AESUtils::EncryptBytes(data, {}, iv); }), "Key");
    EXPECT_EQ(message([&] { AESUtils::EncryptBytes(data, key, {}); }), "IV");
    // For a wrong length only the start of the message is compared, as more text may follow the
    // argument's name. 15 bytes is no AES key size, and 8 bytes is half the block an IV must fill.
    EXPECT_EQ(message([&] { AESUtils::EncryptBytes(data, Bytes(15, 1), iv); }).substr(0, 3), "Key");
    EXPECT_EQ(message([&] { AESUtils::EncryptBytes(data, key, Bytes(8, 2)); }).substr(0, 2), "IV");
}

}  // namespace
}  // namespace game::test
