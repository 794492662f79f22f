/*
 * Checks how ParseCommandLine turns arguments into a mode, a host and thread numbers, and how it
 * words its errors. Each table row holds one command line with the result expected of it, and a
 * single parameterised body compares the two. One table lists command lines that are accepted, the
 * other those that must end in a usage error. The wording of errors is pinned down apart from the
 * tables, by tests that compare the whole message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {
struct TCommandLineRow {
  // Ends up as the last part of the test's name, so it may hold only letters, digits and
  // underscores, and must be unique within its table.
  const char* Name;
  // The arguments without the program's name: the first entry is already an option or a number.
  // The pointers lead to string literals, so copies of a row stay valid.
  std::vector<const char*> Arguments;
  TRunMode Mode;
  // The host exactly as typed, scheme and port included; nullopt where the result must carry none.
  // Refused rows leave it out, so a usage error must come back without a host even when a valid
  // one was given, as in SaveHostWithPrint.
  std::optional<std::string> Host = std::nullopt;
  // The numbers in the order given, as code page 932 bytes. Left out, it means that the list must
  // be empty: "--print 1 --help" gives Help and drops the 1.
  std::vector<std::string> ThreadNumbers = {};
};

class CommandLineTest : public testing::TestWithParam<TCommandLineRow> {};

// Runs once for each row of both tables, so a new case needs only a new row.
TEST_P(CommandLineTest, ReadsModeHostAndThreadNumbers) {
  const TCommandLineRow& row = GetParam();
  const TCommandLine commandLine = ParseCommandLine(row.Arguments);
  // The parser's own message is printed on a mismatch, which tells why a line that should pass was
  // refused.
  EXPECT_EQ(commandLine.Mode, row.Mode) << commandLine.Error;
  EXPECT_EQ(commandLine.Host, row.Host);
  EXPECT_EQ(commandLine.ThreadNumbers, row.ThreadNumbers);
  // A usage error always says what was wrong; nothing else carries an error.
  EXPECT_EQ(commandLine.Error.empty(), row.Mode != TRunMode::UsageError) << commandLine.Error;
}

// Options may stand in any order and between numbers: "--print 1 --host h:80 2" gives the numbers
// 1 and 2. A repeated --host replaces the earlier one, so a and then b leaves b. After "--"
// nothing is an option any more, so "-5" and "--help" are taken as numbers, while a lone "-" is a
// number even without it.
INSTANTIATE_TEST_SUITE_P(
    Accepted, CommandLineTest,
    testing::Values(
        TCommandLineRow{"NothingOpensTheWindow", {}, TRunMode::Window},
        TCommandLineRow{
            "HostForTheWindow", {"--host", "127.0.0.1:8080"}, TRunMode::Window, "127.0.0.1:8080"},
        TCommandLineRow{
            "OneNumber", {"--print", "1154557058"}, TRunMode::Print, std::nullopt, {"1154557058"}},
        TCommandLineRow{"NumbersInOrder",
                        {"--host", "board.example", "--print", "3", "1", "2"},
                        TRunMode::Print,
                        "board.example",
                        {"3", "1", "2"}},
        TCommandLineRow{"HostAfterNumbers",
                        {"--print", "1", "--host", "h:80", "2"},
                        TRunMode::Print,
                        "h:80",
                        {"1", "2"}},
        TCommandLineRow{"HostWithEquals",
                        {"--host=h_1.local:65535", "--print", "1"},
                        TRunMode::Print,
                        "h_1.local:65535",
                        {"1"}},
        TCommandLineRow{"IPv6AddressInBrackets",
                        {"--host", "[::1]:8080", "--print", "1"},
                        TRunMode::Print,
                        "[::1]:8080",
                        {"1"}},
        TCommandLineRow{"IPv6AddressWithoutPort",
                        {"--host=[2001:db8::1]", "--save-host"},
                        TRunMode::SaveHost,
                        "[2001:db8::1]"},
        TCommandLineRow{"HttpsHost",
                        {"--host", "https://board.example", "--print", "1"},
                        TRunMode::Print,
                        "https://board.example",
                        {"1"}},
        TCommandLineRow{"HttpsIPv6AddressWithPort",
                        {"--host=HTTPS://[::1]:8443", "--save-host"},
                        TRunMode::SaveHost,
                        "HTTPS://[::1]:8443"},
        TCommandLineRow{"HttpHost",
                        {"--host", "http://127.0.0.1:8080", "--print", "1"},
                        TRunMode::Print,
                        "http://127.0.0.1:8080",
                        {"1"}},
        TCommandLineRow{"LastHostCounts",
                        {"--host", "a", "--host", "b", "--print", "1"},
                        TRunMode::Print,
                        "b",
                        {"1"}},
        // スレ in UTF-8 becomes its code page 932 bytes.
        TCommandLineRow{"JapaneseNumber",
                        {"--print", "\xE3\x82\xB9\xE3\x83\xAC"},
                        TRunMode::Print,
                        std::nullopt,
                        {"\x83\x58\x83\x8C"}},
        // The thread-number box takes any text, an empty one included; so does --print.
        TCommandLineRow{"EmptyNumber", {"--print", ""}, TRunMode::Print, std::nullopt, {""}},
        TCommandLineRow{
            "NumberWithBlank", {"--print", "1 2"}, TRunMode::Print, std::nullopt, {"1 2"}},
        TCommandLineRow{"DashAlone", {"--print", "-"}, TRunMode::Print, std::nullopt, {"-"}},
        TCommandLineRow{"DashedNumberAfterDoubleDash",
                        {"--print", "--", "-5", "--help"},
                        TRunMode::Print,
                        std::nullopt,
                        {"-5", "--help"}},
        TCommandLineRow{
            "SaveHost", {"--host", "h:8080", "--save-host"}, TRunMode::SaveHost, "h:8080"},
        TCommandLineRow{"SaveHostBeforeHost", {"--save-host", "--host=h"}, TRunMode::SaveHost, "h"},
        TCommandLineRow{"Help", {"--help"}, TRunMode::Help},
        TCommandLineRow{"ShortHelp", {"-h"}, TRunMode::Help},
        TCommandLineRow{"HelpAmongOthers", {"--print", "1", "--help"}, TRunMode::Help},
        TCommandLineRow{"Version", {"--version"}, TRunMode::Version}),
    [](const testing::TestParamInfo<TCommandLineRow>& row) { return std::string(row.param.Name); });

// Each row breaks one rule. The port must be all digits and within 1 to 65535, so "0", "65536",
// "8o" and "+80" fail, as does an empty one. An IPv6 address needs its brackets, because a colon
// also introduces the port, and the brackets take nothing but an address. --save-host needs a
// valid host and goes with neither --print nor a number.
INSTANTIATE_TEST_SUITE_P(
    Refused, CommandLineTest,
    testing::Values(
        TCommandLineRow{"PrintWithoutNumber", {"--print"}, TRunMode::UsageError},
        TCommandLineRow{"NumberWithoutPrint", {"1154557058"}, TRunMode::UsageError},
        TCommandLineRow{"UnknownOption", {"--print", "1", "--bogus"}, TRunMode::UsageError},
        TCommandLineRow{"SingleDashOption", {"-p", "1"}, TRunMode::UsageError},
        TCommandLineRow{"HostWithoutValue", {"--print", "1", "--host"}, TRunMode::UsageError},
        TCommandLineRow{"EmptyHost", {"--host", "", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"HostWithPath", {"--host", "h/x", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "UnknownScheme", {"--host", "ftp://h", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "SchemeWithoutHost", {"--host", "https://", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "HttpsWithPath", {"--host", "https://h/x", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "SchemeTwice", {"--host", "https://http://h", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"HostWithBlank", {"--host", "h x", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "HostWithLineBreak", {"--host", "h\r\nX: y", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"PortOnly", {"--host", ":80", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"EmptyPort", {"--host", "h:", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"PortZero", {"--host", "h:0", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"PortTooHigh", {"--host", "h:65536", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"PortWithLetter", {"--host", "h:8o", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"PortWithSign", {"--host", "h:+80", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"TwoPorts", {"--host", "h:1:2", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "IPv6WithoutBrackets", {"--host", "::1", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "NameInBrackets", {"--host", "[h]:80", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "TextAfterTheBrackets", {"--host", "[::1]x", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{
            "UnclosedBracket", {"--host", "[::1:80", "--print", "1"}, TRunMode::UsageError},
        TCommandLineRow{"NumberNotUtf8", {"--print", "1", "\x83\x58"}, TRunMode::UsageError},
        TCommandLineRow{"SaveHostWithoutHost", {"--save-host"}, TRunMode::UsageError},
        TCommandLineRow{
            "SaveHostWithInvalidHost", {"--host", "h/x", "--save-host"}, TRunMode::UsageError},
        TCommandLineRow{"SaveHostWithPrint",
                        {"--host", "h", "--save-host", "--print", "1"},
                        TRunMode::UsageError},
        TCommandLineRow{
            "SaveHostWithNumber", {"--host", "h", "--save-host", "1"}, TRunMode::UsageError}),
    [](const testing::TestParamInfo<TCommandLineRow>& row) { return std::string(row.param.Name); });

// Text of the command line in a usage error shows its control characters escaped, so an escape
// sequence in it does not drive the terminal.
TEST(CommandLineError, ShowsControlCharactersEscaped) {
  // The escape byte 1B must come out as four visible characters, a backslash, x, 1 and B, with
  // capital hex digits; the printable "[31mh" after it stays as it is. The doubled backslash in
  // the expected text stands for that single one.
  EXPECT_EQ(ParseCommandLine(std::vector<const char*>{"--host", "\x1b[31mh", "--print", "1"}).Error,
            "--host '\\x1B[31mh' is not a host name or address with an optional port (1-65535)");
  // The same escaping holds for an unknown option, here with a control byte at the very end of the
  // argument.
  EXPECT_EQ(ParseCommandLine(std::vector<const char*>{"--\x1b]0;title\x07"}).Error,
            "unknown option '--\\x1B]0;title\\x07'");
  // The escape has exactly two digits: the tab becomes \x09 and the 2 after it is the argument's
  // own character, which together read \x092.
  EXPECT_EQ(ParseCommandLine(std::vector<const char*>{"1\t2"}).Error,
            "thread number '1\\x092' without --print");
}
}  // namespace
