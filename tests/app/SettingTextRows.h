/*
 * Supplies one table of parameter rows, and the function naming them, to two parameterized suites
 * that parse the same texts with different readers. Both definitions are inline, so several test
 * sources can include the header in one program. A new row runs in both suites.
 */
#pragma once

// Settings file texts and the Host each holds, as QSettings reads it: the reader's own table,
// and the rows on which QSettings must agree with it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct TSettingTextRow {
  const char* Name;
  std::string Text;
  // Empty means that the text is readable but holds no Host, which is different from a text that
  // is refused.
  std::optional<std::string> Host;
};

// Values such as "x y" are invalid hosts placed where they must be skipped, so a reader that
// checked them would throw. Section names match in any case, but keys do not: "host" is not Host.
inline const std::vector<TSettingTextRow> SettingTextRows = {
    TSettingTextRow{"Empty", "", std::nullopt},
    TSettingTextRow{"AsWritten", "[General]\nHost=127.0.0.1:8080\n", "127.0.0.1:8080"},
    TSettingTextRow{"NoSection", "Host=a:1\n", "a:1"},
    TSettingTextRow{"IPv6AddressInBrackets", "[General]\nHost=[::1]:8080\n", "[::1]:8080"},
    TSettingTextRow{"HttpsHost", "[General]\nHost=https://board.example:8443\n",
                    "https://board.example:8443"},
    TSettingTextRow{"NoFinalBreak", "[General]\nHost=a:1", "a:1"},
    TSettingTextRow{"CrLf", "[General]\r\nHost=a:1\r\n", "a:1"},
    TSettingTextRow{"ByteOrderMark", "\xEF\xBB\xBF[General]\nHost=a:1\n", "a:1"},
    TSettingTextRow{"CommentsAndBlanks", "; saved\n\n  [General]  \n\tHost\t=\ta:1 \n", "a:1"},
    TSettingTextRow{"Quoted", "[General]\nHost=\"a:1\"\n", "a:1"},
    TSettingTextRow{"TrailingComment", "[General]\nHost=a:1 ; mine\n", "a:1"},
    TSettingTextRow{"SectionInAnyCase", "[general]\nHost=a:1\n", "a:1"},
    TSettingTextRow{"OtherSectionIgnored", "[Other]\nHost=x y\n[General]\nHost=a:1\n", "a:1"},
    TSettingTextRow{"OtherKeysIgnored", "[General]\nHostName=x y\nhost=x y\nHost=a:1\n", "a:1"},
    TSettingTextRow{"GroupNamedGeneralIsNotTheSection", "[%General]\nHost=a:1\n", std::nullopt},
    TSettingTextRow{"LastHostCounts", "[General]\nHost=a:1\n[General]\nHost=b:2\n", "b:2"},
    TSettingTextRow{"OnlyOtherKeys", "[General]\nWidth=3\n", std::nullopt}};

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
inline std::string SettingTextRowName(const testing::TestParamInfo<TSettingTextRow>& row) {
  return row.param.Name;
}
