/*
 * Prints statuses and GUIDs in test failures through the platform's own formatter, narrowed for
 * the stream.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/format.h"
#include "platform/status.h"
#include "platform/text.h"

// GoogleTest, taught to print the platform's types.

namespace qorv {

inline void PrintTo(Status status, std::ostream* out) { *out << Narrow(Format(u"%r", status)); }
inline void PrintTo(const Guid& guid, std::ostream* out) { *out << Narrow(Format(u"%g", guid)); }

}  // namespace qorv

// Variadic, so commas in a braced initializer do not split the argument.
#define EXPECT_OK(...) EXPECT_EQ((__VA_ARGS__), ::qorv::Status::Success)
#define ASSERT_OK(...) ASSERT_EQ((__VA_ARGS__), ::qorv::Status::Success)
