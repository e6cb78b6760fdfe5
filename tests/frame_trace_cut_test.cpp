// The trace line is formatted into 1024 bytes; the debug-log line is left
// to the filter.  Exercised on the frame's own macros, compiled in here,
// since no exported function prints a text that long.  Also the frame's
// quoting of input texts for error lines, which must cut and escape a text
// as the host's messages do.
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

// The plug-in's error lines quote a value as the host's messages quote a
// text of the input, to the byte: one rule for every line the user reads.
TEST(FrameQuote, TextsAreCutAndEscapedAsTheHostQuotesThem) {
    const std::string e_acute = "\xc3\xa9";
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"", "''"},
        {"0.255.0.255", "'0.255.0.255'"},
        {std::string(64, 'x'), "'" + std::string(64, 'x') + "'"},
        {std::string(65, 'x'), "'" + std::string(64, 'x') + "...' (65 bytes)"},
        {std::string(100000, 'x'), "'" + std::string(64, 'x') + "...' (100000 bytes)"},
        // Cut where a character begins.
        {std::string(63, 'x') + e_acute, "'" + std::string(63, 'x') + "...' (65 bytes)"},
        {std::string(62, 'x') + e_acute + "x",
         "'" + std::string(62, 'x') + e_acute + "...' (65 bytes)"},
        {"ipv4\n-\r\tacl", "'ipv4\\n-\\r\\tacl'"},
        {std::string("a\x01\x1f\x7f b", 6), "'a\\x01\\x1f\\x7f b'"},
        // Every shown byte escaped, at the longest a quote gets.
        {std::string(100000, '\x02'), "'" + [] {
             std::string e;
             for (int i = 0; i < 64; ++i) e += "\\x02";
             return e;
         }() + "...' (100000 bytes)"},
        {std::string(100000, '\n'), "'" + [] {
             std::string e;
             for (int i = 0; i < 64; ++i) e += "\\n";
             return e;
         }() + "...' (100000 bytes)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quoted.substr(0, 80));
        EXPECT_EQ(ymap::quote(c.text.c_str()).c_str(), c.quoted);
        EXPECT_EQ(vmk::testing::quoted(c.text), c.quoted);
        // Bare, for a line whose format has no marks: the same text
        // without them.
        EXPECT_EQ(ymap::quote(c.text.c_str(), false).c_str(), vmk::testing::quoted(c.text, "", ""));
    }
    EXPECT_STREQ(ymap::quote(nullptr).c_str(), "(null)");
    EXPECT_STREQ(ymap::quote(nullptr, false).c_str(), "(null)");
    EXPECT_STREQ(ymap::quote(std::string(65, 'x').c_str(), false).c_str(),
                 (std::string(64, 'x') + "... (65 bytes)").c_str());
}

}  // namespace
