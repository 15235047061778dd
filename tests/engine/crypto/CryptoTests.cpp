/*
 * Checks key derivation, AES-256-CBC and random bytes against published vectors, round trips and
 * refused input. Hex constants are decoded once, before the tests run, and shared by the cipher
 * tests, which copy them before changing a byte. The functions report failure through an empty
 * optional or false, so each test asserts success before it reads a result.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine::Crypto;

namespace {

// Reads two digits per byte. An odd last digit is dropped, and std::stoi throws on a pair that
// does not begin with a number.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// NIST SP 800-38A, F.2.5 and F.2.6 (CBC-AES256).
const Bytes k_NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes k_NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes k_NistPlain = FromHex("6bc1bee22e409f96e93d7e117393172a"
                                  "ae2d8a571e03ac9c9eb76fac45af8e51"
                                  "30c81c46a35ce411e5fbc1191a0a52ef"
                                  "f69f2445df4f9b17ad2b417be66c3710");
const Bytes k_NistCipher = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                   "9cfc4e967edb808d679f777bc6702c7d"
                                   "39f23369a9d9bacfa530e26304231461"
                                   "b2eb05e2c39be9fcda6c19078c6a9d1b");
// The whole block of PKCS#7 padding that follows a 64-byte text, chained on the last NIST block.
const Bytes k_PaddingBlock = FromHex("3f461796d6b0d6b2e0c2a72b4d80e644");

} // namespace

// RFC 6070 test vectors (the 16777216-iteration one is left out for time).
TEST(Pbkdf2HmacSha1, MatchesRfc6070Vectors) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of literals with a zero inside; a plain literal would be cut
    // at the first zero. The length of the expected hex also sets the key length: 25 bytes need a
    // second 20-byte SHA-1 block, and 16 bytes cut the first one short.
    struct Row {
        std::string_view password, salt;
        int iterations;
        std::string_view expectedHex;
    } rows[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Row& row : rows) {
        const Bytes expected = FromHex(row.expectedHex);
        const auto key = Pbkdf2HmacSha1(AsBytes(row.password), AsBytes(row.salt), row.iterations,
                                        expected.size());
        ASSERT_TRUE(key.has_value()) << row.password;
        EXPECT_EQ(*key, expected) << row.password << " / " << row.iterations;
    }
}

TEST(Pbkdf2HmacSha1, RefusesMeaninglessArguments) {
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 32).has_value());
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 1, 0).has_value());
    // An empty password or salt is legal input.
    EXPECT_TRUE(Pbkdf2HmacSha1({}, {}, 1, 32).has_value());
}

TEST(Aes256Cbc, EncryptsNistVectorsFollowedByOneBlockOfPadding) {
    // The text is 64 bytes, exactly four blocks, so PKCS#7 adds a full block and the result has 80
    // bytes.
    const auto cipher = Aes256CbcEncrypt(k_NistKey, k_NistIv, k_NistPlain);
    ASSERT_TRUE(cipher.has_value());
    Bytes expected = k_NistCipher;
    expected.insert(expected.end(), k_PaddingBlock.begin(), k_PaddingBlock.end());
    EXPECT_EQ(*cipher, expected);

    const auto plain = Aes256CbcDecrypt(k_NistKey, k_NistIv, expected);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, k_NistPlain);
}

TEST(Aes256Cbc, PaddedLengthAndRoundTripForEveryLengthAroundABlock) {
    for (std::size_t n = 0; n <= 33; ++n) {
        // Filling with n makes the text look like padding: at n = 16 it is sixteen bytes of 0x10,
        // the same as the padding block after it. Decryption must strip only the padding that was
        // added.
        const Bytes plain(n, static_cast<std::uint8_t>(n));
        const auto cipher = Aes256CbcEncrypt(k_NistKey, k_NistIv, plain);
        ASSERT_TRUE(cipher.has_value());
        // Padding adds at least one byte, so 15 bytes give 16, while 16 bytes give 32 and 33 give
        // 48.
        EXPECT_EQ(cipher->size(), 16 * (n / 16 + 1)) << n;
        const auto back = Aes256CbcDecrypt(k_NistKey, k_NistIv, *cipher);
        ASSERT_TRUE(back.has_value()) << n;
        EXPECT_EQ(*back, plain);
    }
}

TEST(Aes256Cbc, DecryptReportsBadInputWithoutThrowing) {
    Bytes padded = k_NistCipher;
    // With its padding block the ciphertext is complete and decrypts, so each refusal below comes
    // from the one thing changed.
    padded.insert(padded.end(), k_PaddingBlock.begin(), k_PaddingBlock.end());
    // One flipped bit garbles the whole last block when decrypted, and refusal rests on its
    // padding coming out malformed. These fixed inputs give the same result on each run; other
    // inputs could end in valid padding by chance.
    Bytes flippedLast = padded;
    flippedLast.back() ^= 0x01;
    Bytes otherKey = k_NistKey;
    otherKey[0] ^= 0x80;

    EXPECT_FALSE(Aes256CbcDecrypt(k_NistKey, k_NistIv, flippedLast).has_value());
    EXPECT_FALSE(Aes256CbcDecrypt(otherKey, k_NistIv, padded).has_value());
    // Empty input has no padding block to remove, and the 79 bytes of the next case are not a
    // whole number of blocks.
    EXPECT_FALSE(Aes256CbcDecrypt(k_NistKey, k_NistIv, Bytes{}).has_value());
    EXPECT_FALSE(
        Aes256CbcDecrypt(k_NistKey, k_NistIv, Bytes(padded.begin(), padded.end() - 1)).has_value());
    // Wrong key and vector sizes are refused both ways.
    EXPECT_FALSE(Aes256CbcDecrypt(Bytes(16), k_NistIv, padded).has_value());
    EXPECT_FALSE(Aes256CbcEncrypt(k_NistKey, Bytes(8), k_NistPlain).has_value());
}

TEST(RandomBytes, FillsTheBufferWithFreshBytes) {
    // Both buffers start as zeros, so a call that wrote nothing would fail the comparisons below.
    // Two equal random 16-byte values are too unlikely to matter.
    Bytes a(16), b(16);
    ASSERT_TRUE(RandomBytes(a));
    ASSERT_TRUE(RandomBytes(b));
    EXPECT_NE(a, b);
    EXPECT_NE(a, Bytes(16));
}
