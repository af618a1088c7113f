// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include "export/DomTree.h"
// The system DOM writes line ends, the space between top-level nodes and some entity
// references its own way (differently again under wine), so there an exported document is held
// to the tree that the expected bytes describe.
#define EXPECT_SAME_XML(actual, expected) \
    EXPECT_EQ(::veltra::test::DomTree(actual), ::veltra::test::DomTree(expected))
#else
// pugixml writes exactly what was loaded and built: the bytes themselves are held.
#define EXPECT_SAME_XML(actual, expected) EXPECT_EQ(actual, expected)
#endif
