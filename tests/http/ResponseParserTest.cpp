// Every response of the table, fed whole, split at every byte offset and byte by byte, must
// read the same: same status line, body, failure and bytes left for a next response.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IdExceptions.h"
#include "ResponseReader.h"

namespace {

// The outcome of one read as plain values, used both for what a row expects and for what Parse
// saw. Either Failure is set and the other fields keep their defaults, or Failure is empty and
// they describe the response.
struct TParsed {
  std::string StatusLine;
  int StatusCode = 0;
  std::string Header = {};  // the value of the row's header, when it names one
  std::string Body = {};
  std::string Failure = {};
  std::string Left = {};  // bytes after the response, kept for the next one
};

// HeaderName comes last and defaults to an empty string, so a row that checks no header leaves it
// out and expects an empty Header.
struct TParserRow {
  const char* Name;
  std::string Input;  // then the server closes
  TParsed Expected;
  const char* HeaderName = "";
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure output, not a dump of its bytes.
void PrintTo(const TParserRow& row, std::ostream* out) { *out << row.Name; }

// The bytes of a response arriving in pieces instead of on a socket; then the server closes.
class TPieces : public TByteSource {
 public:
  explicit TPieces(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

  // Handed out by reference because the buffer is shared: ReadMore appends to it and the reading
  // side removes what it has used. What remains in it afterwards is therefore unread input, which
  // Left relies on.
  std::string& Input() override { return input_; }
  // Hands over one piece a call; false stands for the closed connection. An empty piece still
  // returns true, which happens when a split falls at offset 0 or at the very end, so a read that
  // brings no bytes must not be taken for a close.
  bool ReadMore() override {
    if (next_ == pieces_.size()) return false;
    input_ += pieces_[next_++];
    return true;
  }

  // What the parser has not consumed, the pieces not yet handed over included.
  std::string Left() const {
    // Reading may stop before the last piece was asked for, and how many pieces are then
    // outstanding depends on the split. Adding them to the buffer's rest gives the same answer for
    // every split: with "hi" as the body and "NEXT" after it, the result is "NEXT" whether that
    // text was already buffered or not.
    std::string left = input_;
    for (std::size_t i = next_; i < pieces_.size(); ++i) left += pieces_[i];
    return left;
  }

 private:
  std::vector<std::string> pieces_;
  std::string input_;
  std::size_t next_ = 0;
};

// Runs one response through the same steps whatever the pieces are: the final head, the body rule
// taken from that head, then the body up to its end or the close. A thrown EIdException becomes a
// Failure text, so failing rows can sit in the same table as the others.
TParsed Parse(const TParserRow& row, std::vector<std::string> pieces) {
  TResponseParser parser;
  TPieces source(std::move(pieces));
  TParsed parsed;
  try {
    // Interim heads such as 100 and 103 are passed over in here, so Head() below is the final
    // response's. The callback has nothing to do in these tests.
    ReadFinalHead(parser, source, [](const TResponseHead&) {});
    parsed.StatusLine = parser.Head().StatusLine;
    parsed.StatusCode = parser.Head().StatusCode;
    if (*row.HeaderName) parsed.Header = parser.Head().Headers.Value(row.HeaderName);
    // The rule depends on the status and headers, so this can only come after the head is complete
    // and must come before any body byte is read.
    parser.BeginBody(BodyRuleOf(parser.Head()));
    ReadUntilDone(parser, source);
    parsed.Body = parser.TakeBody();
    parsed.Left = source.Left();
  } catch (const EIdException& e) {
    // The status line and code may already be stored when the body fails, as in a chunked body cut
    // by the close. Starting afresh drops them, so the result equals what Failed() builds.
    parsed = TParsed{};
    parsed.Failure = e.Message();
  }
  return parsed;
}

// EXPECT rather than ASSERT, so a mismatch in one field does not hide the others.
void ExpectSame(const TParsed& actual, const TParsed& expected) {
  EXPECT_EQ(actual.StatusLine, expected.StatusLine);
  EXPECT_EQ(actual.StatusCode, expected.StatusCode);
  EXPECT_EQ(actual.Header, expected.Header);
  EXPECT_EQ(actual.Body, expected.Body);
  EXPECT_EQ(actual.Failure, expected.Failure);
  EXPECT_EQ(actual.Left, expected.Left);
}

// A row's outcome when the call fails with `message`.
TParsed Failed(const std::string& message) { return {"", 0, "", "", message}; }

// The length counts the name, the colon and the blank, 8 bytes together, but not the line end:
// 16384 gives 16376 times "a". It must be at least 8, or the unsigned subtraction wraps round.
std::string HeaderLineOf(std::size_t length) { return "X-Long: " + std::string(length - 8, 'a'); }

// These strings must stay above kRows: objects at namespace scope in one file are initialized in
// the order they are defined, and the table's initializer reads them.
const std::string kOk = "HTTP/1.1 200 OK";
const std::string kClosed = "Connection Closed Gracefully.";
const std::string kTooLong = "Max line length exceeded.";
const std::string kConflict = "Conflicting Content-Length values in the response.";
const std::string kBadChunk = "Invalid chunk size in the response.";
// Begins with the line end of whatever precedes it and ends with the empty line that closes the
// head, so chunk data can be appended directly.
const std::string kChunked = "\r\nTransfer-Encoding: chunked\r\n\r\n";

// Neighbouring rows often differ in one detail that decides the outcome. A lone Content-Length of
// "5x" is ignored and the body runs to the close, but "3x" next to a valid 3 is a conflict. A
// header line of 16384 bytes passes when a bare line feed ends it and fails with CR LF, because
// the CR counts towards the limit. A body cut short by the close is kept under Content-Length but
// fails when chunked.
const std::vector<TParserRow> kRows = {
    {"ContentLength", kOk + "\r\nContent-Length: 5\r\n\r\nhello", {kOk, 200, "", "hello"}},
    {"ContentLengthLeavesTheNextResponse",
     kOk + "\r\nContent-Length: 2\r\n\r\nhiHTTP/1.1 200 OK\r\n",
     {kOk, 200, "", "hi", "", "HTTP/1.1 200 OK\r\n"}},
    {"BareLineFeeds",
     "HTTP/1.0 200 OK\nContent-Length: 3\n\nabc",
     {"HTTP/1.0 200 OK", 200, "", "abc"}},
    {"ShortContentLengthKeepsWhatCame",
     kOk + "\r\nContent-Length: 10\r\n\r\nabcd",
     {kOk, 200, "", "abcd"}},
    {"ContentLengthZero",
     kOk + "\r\nContent-Length: 0\r\n\r\nrest",
     {kOk, 200, "", "", "", "rest"}},
    {"NegativeContentLengthReadsUntilClose",
     kOk + "\r\nContent-Length: -4\r\n\r\nall of it",
     {kOk, 200, "", "all of it"}},
    {"ContentLengthNotANumberReadsUntilClose",
     kOk + "\r\nContent-Length: 5x\r\n\r\n0123456789",
     {kOk, 200, "", "0123456789"}},
    {"UntilClose",
     kOk + "\r\nServer: t\r\n\r\n\x82\xA0\r\n\r\nmore",
     {kOk, 200, "", "\x82\xA0\r\n\r\nmore"}},
    {"DifferentLengthsFail", kOk + "\r\nContent-Length: 3\r\nContent-Length: 5\r\n\r\nabcde",
     Failed(kConflict)},
    {"DifferentLengthsInAListFail", kOk + "\r\nContent-Length: 3, 5\r\n\r\nabcde",
     Failed(kConflict)},
    {"LengthAndTextThatIsNoneFail",
     kOk + "\r\nContent-Length: 3\r\nContent-Length: 3x\r\n\r\nabcde", Failed(kConflict)},
    {"EqualLengthsRepeatedAndListedCountAsOne",
     kOk + "\r\nContent-Length: 3 , 003\r\nContent-Length: 3\r\n\r\nabcde",
     {kOk, 200, "3 , 003", "abc", "", "de"},
     "Content-Length"},
    // A stray CR before the line end is trimmed like a blank, not taken into the number.
    {"ContentLengthFollowedByAStrayCarriageReturn",
     kOk + "\r\nContent-Length: 2\r\r\n\r\nokNEXT",
     {kOk, 200, "2", "ok", "", "NEXT"},
     "Content-Length"},
    // Every control character and the blank go on both sides; DEL and double-byte text stay.
    {"ValueTrimmedOfControlCharactersAndBlanks",
     kOk + "\r\nX-Value: \x01\x1f\t \x82\xA0 \x7f\x0b\r\x20\r\nContent-Length: 0\r\n\r\n",
     {kOk, 200, "\x82\xA0 \x7f", ""},
     "X-Value"},
    {"ContinuationLineJoinedWithOneBlank",
     kOk + "\r\nX-Folded: one\r\n \t two\r\n\tthree \r\n\r\n",
     {kOk, 200, "one two three", ""},
     "X-Folded"},
    {"ChunkedJoinsChunks",
     kOk +
         "\r\nTransfer-Encoding: CHUNKED\r\n\r\na;name=value\r\n0123456789\r\nA \r\nabcdefghij\r\n"
         "1f\r\n" +
         std::string(31, 'z') + "\r\n0\r\nTrailer: x\r\nOther: y\r\n\r\nNEXT",
     {kOk, 200, "", "0123456789abcdefghij" + std::string(31, 'z'), "", "NEXT"}},
    {"ChunkedWinsOverContentLengthZero",
     kOk + "\r\nContent-Length: 0\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
     {kOk, 200, "", "abc"}},
    // Lines of one name are one list: chunked on the second line frames the body.
    {"TransferEncodingLinesAreOneList",
     kOk + "\r\nTransfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n"
           "\r\nNEXT",
     {kOk, 200, "", "abc", "", "NEXT"}},
    // The client undoes no coding but chunked: gzip bytes would be shown as the page.
    {"CodingNotDecodedFails",
     kOk + "\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: "
           "chunked\r\n\r\n3\r\n\x1f\x8b\x08\r\n0\r\n"
           "\r\n",
     Failed("Unsupported transfer coding in the response: gzip.")},
    {"CodingNotDecodedInOneListFails",
     kOk + "\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\n\x1f\x8b\x08\r\n0\r\n\r\n",
     Failed("Unsupported transfer coding in the response: gzip.")},
    {"ChunkDataNotFollowedByItsLineEndFails", kOk + kChunked + "5\r\nabcdeXX\r\n0\r\n\r\n",
     Failed("Invalid chunk data end in the response.")},
    // Chunked framing wins over any length, a conflicting one too.
    {"ChunkedWinsOverContentLength",
     kOk + "\r\nContent-Length: 3\r\nContent-Length: 9" + kChunked + "3\r\nabc\r\n0\r\n\r\nNEXT",
     {kOk, 200, "", "abc", "", "NEXT"}},
    {"ChunkSizeThatIsNoNumberFails", kOk + kChunked + "zz\r\nignored: trailer\r\n\r\n",
     Failed(kBadChunk)},
    {"NegativeChunkSizeFails", kOk + kChunked + "-5\r\nabcde\r\n0\r\n\r\n", Failed(kBadChunk)},
    {"EmptyChunkSizeLineFails", kOk + kChunked + "\r\n0\r\n\r\n", Failed(kBadChunk)},
    {"ChunkSizeAfterABlankFails", kOk + kChunked + " 5\r\nabcde\r\n0\r\n\r\n", Failed(kBadChunk)},
    {"ChunkSizeTooLargeForSixtyFourBitsFails", kOk + kChunked + "10000000000000000\r\n\r\n",
     Failed(kBadChunk)},
    {"BadChunkSizeAfterGoodChunksFails", kOk + kChunked + "3\r\nabc\r\n0x3\r\ndef\r\n0\r\n\r\n",
     Failed(kBadChunk)},
    {"HugeChunkSizeCutByCloseFails",
     kOk + "\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\nsome data", Failed(kClosed)},
    {"ChunkedCutByCloseFails", kOk + "\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabc",
     Failed(kClosed)},
    {"ChunkedCutInTrailerFails", kOk + "\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nT: 1\r\n",
     Failed(kClosed)},
    {"InterimContinueThenFinal",
     "HTTP/1.1 100 Continue\r\nX: 1\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
     {"HTTP/1.1 201 Created", 201, "", "ok"}},
    {"EveryInterimResponseIsPassedOver",
     "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\nHTTP/1.1 102 "
     "Processing\r\n\r\n"
     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 199 Misc\r\n\r\n" +
         kOk + "\r\nContent-Length: 2\r\n\r\nok",
     {kOk, 200, "", "ok"}},
    // 101 is a final response; like 204 and 304 it has no body, whatever its headers say.
    {"SwitchingProtocolsHasNoBody",
     "HTTP/1.1 101 Switching Protocols\r\nContent-Length: 4\r\n\r\ndata",
     {"HTTP/1.1 101 Switching Protocols", 101, "", "", "", "data"}},
    {"NoContentHasNoBodyWhateverItsHeaders",
     "HTTP/1.1 204 No Content\r\nTransfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\nNEXT",
     {"HTTP/1.1 204 No Content", 204, "", "", "", "NEXT"}},
    {"NotModifiedHasNoBodyWhateverItsHeaders",
     "HTTP/1.1 304 Not Modified\r\nContent-Length: 100\r\n\r\nNEXT",
     {"HTTP/1.1 304 Not Modified", 304, "", "", "", "NEXT"}},
    {"StatusCodeAfterExtraBlanks",
     "HTTP/1.1   404   Not Found\r\nContent-Length: 0\r\n\r\n",
     {"HTTP/1.1   404   Not Found", 404, "", ""}},
    {"NoNumberGivesMinusOne",
     "HTTP/1.1 OK\r\nContent-Length: 0\r\n\r\n",
     {"HTTP/1.1 OK", -1, "", ""}},
    {"NoBlankGivesMinusOne", "garbage\r\n\r\n", {"garbage", -1, "", ""}},
    {"NumberTooLargeGivesMinusOne",
     "HTTP/1.1 99999999999 Big\r\n\r\n",
     {"HTTP/1.1 99999999999 Big", -1, "", ""}},
    {"HeaderLineAtTheLimitWithLineFeed",
     kOk + "\r\n" + HeaderLineOf(16384) + "\nContent-Length: 1\r\n\r\nx",
     {kOk, 200, std::string(16384 - 8, 'a'), "x"},
     "X-Long"},
    {"HeaderLineAtTheLimitWithCarriageReturnFails", kOk + "\r\n" + HeaderLineOf(16384) + "\r\n\r\n",
     Failed(kTooLong)},
    {"OverlongLineWithoutEndFails", kOk + "\r\n" + HeaderLineOf(20000), Failed(kTooLong)},
    {"OverlongChunkSizeLineFails",
     kOk + "\r\nTransfer-Encoding: chunked\r\n\r\n1;" + std::string(16383, 'e') +
         "\r\nx\r\n0\r\n\r\n",
     Failed(kTooLong)},
    {"CloseBeforeStatusLineFails", "HTTP/1.1 200", Failed(kClosed)},
    {"CloseBeforeAnythingFails", "", Failed(kClosed)},
    {"CloseBeforeFirstHeaderLineFails", kOk + "\r\nContent-Le", Failed(kClosed)},
    {"CloseAfterFirstHeaderLineEndsTheHead",
     kOk + "\r\nContent-Length: 4\r\nX-Cut: pa",
     {kOk, 200, "4", ""},
     "Content-Length"},
};

// The row is the parameter, so each test below runs once for every entry of kRows.
class ResponseParserSplits : public testing::TestWithParam<TParserRow> {};

// The simplest delivery: all bytes are in the buffer at the first read, including those of a next
// response, so this shows most directly that the parser stops where the response ends.
TEST_P(ResponseParserSplits, WholeInput) {
  ExpectSame(Parse(GetParam(), {GetParam().Input}), GetParam().Expected);
}

// Both ends are included, so one of the two pieces is empty at offset 0 and at the full size; an
// empty input still gets one round. Each offset parses the whole input again, so a row of 20000
// bytes costs over 20000 parses, which is worth knowing before adding longer ones.
TEST_P(ResponseParserSplits, SplitAtEveryOffset) {
  const std::string& input = GetParam().Input;
  for (std::size_t at = 0; at <= input.size(); ++at) {
    SCOPED_TRACE("split at " + std::to_string(at));
    ExpectSame(Parse(GetParam(), {input.substr(0, at), input.substr(at)}), GetParam().Expected);
    if (HasFailure()) return;  // one failing offset says enough
  }
}

// Puts a read boundary inside every line end, number and chunk at once, which a single split
// cannot do. An empty input gives no pieces at all, so the first ReadMore already reports the
// close.
TEST_P(ResponseParserSplits, ByteByByte) {
  std::vector<std::string> bytes;
  for (char c : GetParam().Input) bytes.emplace_back(1, c);
  ExpectSame(Parse(GetParam(), bytes), GetParam().Expected);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Responses, ResponseParserSplits, testing::ValuesIn(kRows),
                         [](const auto& row) { return std::string(row.param.Name); });

// An announced chunk size costs nothing until its bytes arrive.
TEST(ChunkedDecoder, HugeSizeTakesOnlyWhatArrives) {
  // The decoder is driven directly, with the body string in the test's hands, so that its capacity
  // can be looked at.
  TChunkedDecoder decoder;
  std::string body;
  const std::string input = "ffffffffffffffff\r\n" + std::string(1000, 'd');
  // All 1018 bytes are used up: 18 for the size line with its line end and 1000 of data.
  EXPECT_EQ(decoder.Feed(input, body, 16384, 16384), input.size());
  EXPECT_EQ(body.size(), 1000u);
  // The size alone would not show memory reserved ahead; the capacity would. It has to stay below
  // 1 MiB although the announced chunk is 2^64 - 1 bytes.
  EXPECT_LT(body.capacity(), 1u << 20);
  EXPECT_FALSE(decoder.Done());
}

// Trailer lines are header lines: together with the head they stay within the head's bound.
TEST(ChunkedTrailer, SharesTheHeadBound) {
  const std::string head = kOk + "\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string trailerLine = "X-Trailer: 0123456789\r\n";  // 24 bytes
  struct TRow {
    int lines;
    std::size_t maxHeadSize;
    std::string failure;
  };
  // The head and the closing empty line are counted; one byte less than all fails.
  const std::size_t whole = head.size() + 3 * trailerLine.size() + 2;
  // The small bounds are tried at the exact edge. The long trailers show that it is the bound and
  // not the number of lines that decides: the same 1000 lines pass within 1 MiB and fail within
  // 4096.
  for (const TRow& row :
       {TRow{3, whole, ""}, TRow{3, whole - 1, "Max header size exceeded."},
        TRow{1000, 1024 * 1024, ""}, TRow{1000, 4096, "Max header size exceeded."}}) {
    SCOPED_TRACE(std::to_string(row.lines) + " lines within " + std::to_string(row.maxHeadSize));
    // One chunk and the closing zero chunk come before the trailer. Their bytes are not part of
    // the sum in "whole", so the exact-edge row would fail if they were counted.
    std::string input = head + "3\r\nabc\r\n0\r\n";
    for (int i = 0; i < row.lines; ++i) input += trailerLine;
    input += "\r\nNEXT";
    TResponseParser parser;
    // Set before BeginHead, so that the bound holds from the first byte of the head on.
    parser.Limits.MaxHeadSize = row.maxHeadSize;
    std::string failure;
    try {
      parser.BeginHead();
      // Feed stops at the end of the head and returns how many bytes it used, although the body is
      // already in the input. That leaves room to set the body rule before the second call gets
      // the rest.
      std::size_t used = parser.Feed(input);
      parser.BeginBody(BodyRuleOf(parser.Head()));
      used += parser.Feed(std::string_view(input).substr(used));
      EXPECT_TRUE(parser.Done());
      EXPECT_EQ(parser.TakeBody(), "abc");
      EXPECT_EQ(input.substr(used), "NEXT");
    } catch (const EIdException& e) {
      // A throw skips the expectations above, so a row that should fail is judged only by the
      // comparison below.
      failure = e.Message();
    }
    EXPECT_EQ(failure, row.failure);
  }
}

// Sizes are hexadecimal: "1a" is 1 * 16 + 10 = 26. A semicolon or a blank after the digits ends
// the number and the rest is ignored, but any other character there makes the line invalid, as
// does a line that does not begin with a digit. Sixteen times "f" just fits 64 bits; a seventeenth
// digit does not.
TEST(ChunkSize, Rows) {
  const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> rows = {
      {"0", 0},
      {"1a", 26},
      {"1A", 26},
      {"ff;ext", 255},
      {"10 junk", 16},
      {"", std::nullopt},
      {" 5", std::nullopt},
      {"5x", std::nullopt},
      {"-5", std::nullopt},
      {"0x10", std::nullopt},
      {"ffffffffffffffff", 0xffffffffffffffffULL},
      {"10000000000000000", std::nullopt}};
  for (const auto& [line, size] : rows) {
    SCOPED_TRACE(line);
    // The optionals are compared whole, so a size of 0, which ends the body, is not confused with
    // a line that holds no number.
    EXPECT_EQ(ChunkSizeOf(line), size);
  }
}

}  // namespace
