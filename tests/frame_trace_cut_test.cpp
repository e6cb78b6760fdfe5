// The trace line is formatted into 1024 bytes; the debug-log line is left
// to the filter.  Exercised on the frame's own macros, compiled in here,
// since no exported function prints a text that long.
#include <gtest/gtest.h>

#include <string>

#include "vmk/testing.h"

#define YMAP_SRC_PATH "tests/frame_trace_cut_test"
#include "ymap_frame.h"

namespace {

void long_message(vmk_map_ctx *ctx, const std::string &text) { YMAP_ERR(ctx, "%s", text.c_str()); }

TEST(FrameTraceCut, TraceLineIsCutAt1023Characters) {
    vmk::testing::reset();
    vmk::testing::Session s(1);
    s.set_trace(true);
    s.set_log_levels(true, true);
    const std::string text(2000, 'x');
    long_message(s.ctx(), text);
    ASSERT_EQ(vmk::testing::trace_lines().size(), 1u);
    const std::string &t = vmk::testing::trace_lines()[0].text;
    EXPECT_EQ(t.size(), 1023u);
    EXPECT_EQ(t.rfind("#1: ERR: long_message:", 0), 0u) << t.substr(0, 40);
    ASSERT_EQ(vmk::testing::log_lines().size(), 1u);
    EXPECT_NE(vmk::testing::log_lines()[0].text.find(text), std::string::npos);
}

TEST(FrameTraceCut, NullTextPrintsAsNull) {
    vmk::testing::reset();
    vmk::testing::Session s(1);
    s.set_trace(true);
    YMAP_ERR(s.ctx(), "tag '%s'", ymap::s(nullptr));
    ASSERT_EQ(vmk::testing::trace_lines().size(), 1u);
    EXPECT_NE(vmk::testing::trace_lines()[0].text.find(",tag '(null)'"), std::string::npos);
}

}  // namespace
