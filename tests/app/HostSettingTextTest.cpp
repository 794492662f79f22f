/*
 * Checks the conversion between a host and the settings text in memory, without files. Texts that
 * must be accepted come from the table shared with the QSettings tests, and texts that must be
 * refused are listed here with their exact message. A last test joins both directions by reading
 * back what HostSettingText writes. The reader has three outcomes to keep apart: a host, no host,
 * and an EHostSetting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EHostSetting.h"
#include "HostSettingText.h"
#include "SettingTextRows.h"

namespace {
class ReadHostSettingTextTest : public testing::TestWithParam<TSettingTextRow> {};

TEST_P(ReadHostSettingTextTest, FindsTheHost) {
  // Two empty optionals compare equal, so this also covers rows without a Host. A refusal would
  // throw and fail the test.
  EXPECT_EQ(ReadHostSettingText(GetParam().Text), GetParam().Host);
}

INSTANTIATE_TEST_SUITE_P(Read, ReadHostSettingTextTest, testing::ValuesIn(SettingTextRows),
                         SettingTextRowName);

struct TRefusedTextRow {
  const char* Name;
  std::string Text;
  const char* Message;
};

// These texts are kept out of the shared table because its rows state a result, and here there is
// none.
class RefusedHostSettingTextTest : public testing::TestWithParam<TRefusedTextRow> {};

TEST_P(RefusedHostSettingTextTest, SaysWhichLineAndWhy) {
  try {
    const std::optional<std::string> host = ReadHostSettingText(GetParam().Text);
    // Runs only if the text was accepted, and shows what it was read as; "nothing" stands for a
    // text taken to hold no host.
    ADD_FAILURE() << "read as " << host.value_or("nothing");
  } catch (const EHostSetting& error) {
    EXPECT_STREQ(error.what(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedHostSettingTextTest,
    testing::Values(
        TRefusedTextRow{"LineWithoutEquals", "[General]\ngarbage\nHost=a:1\n",
                        "line 2: neither a section, KEY=VALUE nor a comment"},
        TRefusedTextRow{"UnclosedSection", "[General\nHost=a:1\n",
                        "line 1: a section header without ']'"},
        TRefusedTextRow{"Continuation", "[General]\nOther=x\\\nHost=a:1\n",
                        "line 2: a line continued by a backslash"},
        TRefusedTextRow{"EmptyHost", "[General]\nHost=\n",
                        "line 2: Host '' is not a host name or address with an optional port "
                        "(1-65535)"},
        TRefusedTextRow{"HostWithPath", "Host=a/b\n",
                        "line 1: Host 'a/b' is not a host name or address with an optional port "
                        "(1-65535)"},
        TRefusedTextRow{"PortZero", "\n\nHost=a:0\n",
                        "line 3: Host 'a:0' is not a host name or address with an optional port "
                        "(1-65535)"},
        TRefusedTextRow{"UnknownScheme", "Host=ftp://a\n",
                        "line 1: Host 'ftp://a' has the scheme 'ftp': only https:// and http:// "
                        "are read"},
        TRefusedTextRow{"HttpsWithPath", "Host=https://a/b\n",
                        "line 1: Host 'https://a/b' is not a host name or address with an "
                        "optional port (1-65535)"},
        TRefusedTextRow{"LineBreakEscape", "[General]\nHost=a\\nX\n",
                        "line 2: Host 'a\\nX' has quotes, escapes or a list"},
        TRefusedTextRow{"List", "[General]\nHost=a, b\n",
                        "line 2: Host 'a, b' has quotes, escapes or a list"},
        TRefusedTextRow{"QuoteThenComment", "[General]\nHost=\"a\" ; c\n",
                        "line 2: Host '\"a\"' has quotes, escapes or a list"},
        // Control characters are shown escaped: an escape sequence does not reach the terminal.
        TRefusedTextRow{"EscapeSequenceInTheHost", "[General]\nHost=\x1b[31mred\x7f\n",
                        "line 2: Host '\\x1B[31mred\\x7F' is not a host name or address with an "
                        "optional port (1-65535)"},
        // The last Host counts, so a valid earlier one does not rescue it.
        TRefusedTextRow{"LastHostInvalid", "Host=a:1\nHost=b c\n",
                        "line 2: Host 'b c' is not a host name or address with an optional port "
                        "(1-65535)"}),
    [](const testing::TestParamInfo<TRefusedTextRow>& row) { return std::string(row.param.Name); });

TEST(HostSettingText, WrittenTextReadsBack) {
  for (const char* host :
       {"localhost", "127.0.0.1:8080", "board-1.example_x:65535", "[::1]:8080",
        "https://board.example", "HTTPS://[::1]:8443", "http://127.0.0.1:8080"}) {
    EXPECT_EQ(HostSettingText(host), std::string("[General]\nHost=") + host + "\n");
    // The result is an optional compared with plain text; an empty optional is unequal to any
    // text, so losing the host fails here.
    EXPECT_EQ(ReadHostSettingText(HostSettingText(host)), host);
  }
}
}  // namespace
