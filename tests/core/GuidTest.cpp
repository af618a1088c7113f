// SPDX-License-Identifier: MIT
#include "core/Guid.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

// Parse takes lowercase hex with or without braces, and ToString always prints braces and
// uppercase. data4 holds the last eight bytes, from E4 in the fourth group to 56 at the end.
TEST(Guid, ParsesAndPrintsTheRegistryForm) {
    const auto guid = Guid::Parse("{b9bca4fe-966c-9e2e-e4bb-38c8b0fe0256}");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->data1, 0xB9BCA4FEu);
    EXPECT_EQ(guid->data2, 0x966Cu);
    EXPECT_EQ(guid->data3, 0x9E2Eu);
    EXPECT_EQ(guid->data4[0], 0xE4);
    EXPECT_EQ(guid->data4[7], 0x56);
    EXPECT_EQ(guid->ToString(), "{B9BCA4FE-966C-9E2E-E4BB-38C8B0FE0256}");
    EXPECT_EQ(Guid::Parse("BDC3B6F9-20F8-1D27-75BD-B7DF944A3AA4")->ToString(),
              "{BDC3B6F9-20F8-1D27-75BD-B7DF944A3AA4}");
}

// Each text fails: empty, bare braces, a last group one digit short or long, a wrong separator, a
// non-hex digit, parentheses in place of braces. FromString throws where Parse returns nothing.
TEST(Guid, RefusesMalformedText) {
    for (const char* text : {"", "{}", "{B9BCA4FE-966C-9E2E-E4BB-38C8B0FE025}",
                             "{B9BCA4FE-966C-9E2E-E4BB-38C8B0FE02566}",
                             "{B9BCA4FE+966C-9E2E-E4BB-38C8B0FE0256}",
                             "{B9BCA4FE-966C-9E2E-E4BB-38C8B0FE025G}",
                             "(B9BCA4FE-966C-9E2E-E4BB-38C8B0FE0256)"}) {
        EXPECT_FALSE(Guid::Parse(text)) << text;
    }
    EXPECT_THROW(Guid::FromString("nonsense"), std::invalid_argument);
}

}  // namespace
}  // namespace veltra
