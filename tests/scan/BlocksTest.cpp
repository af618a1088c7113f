// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scan/BlindScanProperties.h"
#include "scan/DiseqcCommandBlock.h"
#include "scan/ScanCommandBlock.h"
#include "scan/ScanResultBlock.h"

namespace veltra {
namespace {

// Compares the text form of both property set identifiers with fixed strings.
TEST(BlindScanProperties, SetIdentifiersAreTheDriversOwn) {
    EXPECT_EQ(BlindScanProperties::kCtrlSet.ToString(), "{B9BCA4FE-966C-9E2E-E4BB-38C8B0FE0256}");
    EXPECT_EQ(BlindScanProperties::kBdaSet.ToString(), "{BDC3B6F9-20F8-1D27-75BD-B7DF944A3AA4}");
}

TEST(ScanCommandBlock, EncodesFiveLittleEndianWords) {
    // The expected bytes are the five fields in declaration order, each four bytes with the low
    // byte first, 20 bytes in all. Decoding them must give back an equal block.
    const ScanCommandBlock block{1, 950000, 2150000, ScanCommandBlock::kStart, 1};
    const auto bytes = block.Encode();
    const std::vector<std::uint8_t> expected = {
        0x01, 0, 0, 0,  0xF0, 0x7E, 0x0E, 0x00,  0x70, 0xCE, 0x20, 0x00,  0x01, 0, 0, 0,
        0x01, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
    EXPECT_EQ(ScanCommandBlock::Decode(bytes), block);
}

TEST(ScanResultBlock, RoundTripsCountStatusAndRecordSlots) {
    ScanResultBlock block;
    block.count = 2;
    block.status = ScanResultBlock::kStatusFinished;
    block.records[0] = {1200000, 27500, 14, 1, 0};
    block.records[199] = {0xFFFFFFFF, 1, 2, 3, 4};
    const auto bytes = block.Encode();
    // 4008 bytes is an 8-byte header of count and status followed by 200 slots of 20 bytes.
    ASSERT_EQ(bytes.size(), 4008u);
    EXPECT_EQ(bytes[0], 2);
    // The status word starts at byte 4.
    EXPECT_EQ(bytes[4], 5);
    // Record 0 starts at byte 8: IF offset 1200000 = 0x00124F80.
    EXPECT_EQ(bytes[8], 0x80);
    EXPECT_EQ(bytes[9], 0x4F);
    EXPECT_EQ(bytes[10], 0x12);
    EXPECT_EQ(bytes[12], 0x6C);  // 27500 = 0x6B6C
    EXPECT_EQ(bytes[16], 14);
    EXPECT_EQ(bytes[20], 1);
    EXPECT_EQ(bytes[3988], 0xFF);  // slot 199 at 8 + 199 * 20
    // Byte 4004 is 16 bytes into slot 199, its fifth field.
    EXPECT_EQ(bytes[4004], 4);
    const ScanResultBlock decoded = ScanResultBlock::Decode(bytes);
    EXPECT_EQ(decoded.count, 2);
    EXPECT_TRUE(decoded.Finished());
    EXPECT_EQ(decoded.records, block.records);
}

TEST(ScanResultBlock, ValidCountNeverReachesPastTheLastSlot) {
    struct Case {
        std::int32_t count;
        std::size_t valid;
    };
    // ValidCount clamps count to the 200 slots: a negative count gives 0, 201 and INT32_MAX give
    // 200, and ValidRecords must be exactly that long.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{3, 3}, Case{200, 200}, Case{201, 200},
                         Case{INT32_MAX, 200}}) {
        ScanResultBlock block;
        block.count = c.count;
        EXPECT_EQ(block.ValidCount(), c.valid) << c.count;
        EXPECT_EQ(block.ValidRecords().size(), c.valid);
    }
}

TEST(DiseqcCommandBlock, CommittedSwitchBytes) {
    struct Case {
        int input, band, pol;
        std::uint8_t expected;
    };
    for (const Case c : {Case{1, 0, 0, 0xF0}, Case{4, 1, 1, 0xFF}, Case{2, 0, 0, 0xF4},
                         Case{3, 1, 0, 0xF9}, Case{1, 0, 1, 0xF2}}) {
        EXPECT_EQ(DiseqcCommandBlock::CommittedSwitchByte(c.input, c.band, c.pol), c.expected);
    }
}

TEST(DiseqcCommandBlock, LayoutIsZeroButForItsThreeFields) {
    const auto bytes = DiseqcCommandBlock::CommittedSwitch(2, 0, 0).Encode();
    ASSERT_EQ(bytes.size(), 536u);
    // Byte 0 is the field set to 1, bytes 16 to 19 are the four message bytes, and byte 144 is
    // their length.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 16, bytes.begin() + 20)),
              (std::vector<std::uint8_t>{0xE0, 0x10, 0x38, 0xF4}));
    EXPECT_EQ(bytes[144], 4);
    auto zero = [&](std::size_t from, std::size_t to) {
        return std::all_of(bytes.begin() + from, bytes.begin() + to, [](auto b) { return b == 0; });
    };
    // The three ranges together cover every byte that is not one of those fields.
    EXPECT_TRUE(zero(1, 16));
    EXPECT_TRUE(zero(20, 144));
    EXPECT_TRUE(zero(145, 536));
    const auto decoded = DiseqcCommandBlock::Decode(bytes);
    EXPECT_EQ(decoded.CommittedInput(), 1);
    EXPECT_EQ(decoded.length, 4u);
}

}  // namespace
}  // namespace veltra
