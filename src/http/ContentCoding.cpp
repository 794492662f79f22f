/*
 * Undoes a response body's compression with zlib. DecodeContent turns the header lines into a list
 * of codings, then passes the body through Inflate once for each, from the last listed to the
 * first. Each pass holds its whole input and output in memory and is held to the same size bound.
 * Failures leave as EIdException, with zlib's state released by TInflater.
 */
#include "ContentCoding.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "IdExceptions.h"

namespace {

enum class TCoding { Gzip, Deflate };

// A coding's name as the server wrote it, fit for a message: printable ASCII, and not too long.
std::string ShownName(std::string_view name) {
  std::string shown;
  // Control characters, blanks and bytes outside ASCII become "?", so the header cannot break up
  // the message.
  for (const char c : name.substr(0, 40)) shown += c > ' ' && c < '\x7f' ? c : '?';
  return name.size() > 40 ? shown + "..." : shown;
}

std::vector<TCoding> CodingsOf(const THeaderList& headers) {
  std::vector<TCoding> codings;
  for (const std::string& value : headers.Values("Content-Encoding"))
    ForEachListElement(value, [&](std::string_view name) {
      // Returns from the lambda only, so the next list element is still read; identity does not
      // count towards the limit below.
      if (SameText(name, "identity")) return;
      if (SameText(name, "gzip") || SameText(name, "x-gzip")) {
        codings.push_back(TCoding::Gzip);
      } else if (SameText(name, "deflate")) {
        codings.push_back(TCoding::Deflate);
      } else {
        throw EIdException("The server sent the thread compressed as \"" + ShownName(name) +
                           "\", which this program cannot undo (it reads gzip and deflate).");
      }
    });
  // Each coding costs a full pass over the data, so the number of passes is bounded before the
  // first one starts.
  if (codings.size() > MaxContentCodings)
    throw EIdException("The server sent the thread with more content codings than " +
                       std::to_string(MaxContentCodings) + ".");
  return codings;
}

// zlib's wrapping of deflate data: a header whose check bits hold and that names deflate.
bool HasZlibHeader(std::string_view data) {
  if (data.size() < 2) return false;
  const auto first = static_cast<unsigned char>(data[0]);
  const auto second = static_cast<unsigned char>(data[1]);
  // The low four bits name the method, 8 for deflate, and the two bytes as one big-endian number
  // must divide by 31: 0x78 0x9C is 30876 = 31 * 996.
  return (first & 0x0f) == 8 && (first * 256 + second) % 31 == 0;
}

class TInflater {
 public:
  // The sign and size of windowBits tell zlib which wrapping to expect: 16 added means gzip, a
  // negative value means bare deflate data.
  explicit TInflater(int windowBits) {
    if (inflateInit2(&stream_, windowBits) != Z_OK)
      throw EIdException("Out of memory while undoing the server's compression.");
  }
  // zlib's internal state points back to its z_stream, so a copy would be unusable and would free
  // the same state twice.
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
  ~TInflater() { inflateEnd(&stream_); }
  z_stream* operator->() { return &stream_; }
  z_stream* get() { return &stream_; }

 private:
  z_stream stream_{};
};

std::string Inflate(std::string_view input, TCoding coding, std::uint64_t maxSize,
                    const std::string& tooLargeMessage) {
  const char* name = coding == TCoding::Gzip ? "gzip" : "deflate";
  // gzip data may hold several members, one after the other, as concatenated files do.
  const int windowBits = coding == TCoding::Gzip ? 16 + MAX_WBITS
                         : HasZlibHeader(input)  ? MAX_WBITS
                                                 : -MAX_WBITS;
  TInflater inflater(windowBits);
  // zlib's interface takes a non-const pointer but inflate does not write to its input; `input`
  // must outlive the loop.
  inflater->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  inflater->avail_in = static_cast<uInt>(input.size());
  std::string output;
  // One byte past the bound is room enough to know the bound is passed.
  const std::uint64_t room = maxSize + 1;
  for (;;) {
    // Reached with a full buffer only when the output has already passed the bound, since room is
    // one byte more than maxSize.
    if (output.size() >= room) throw EIdException(tooLargeMessage);
    const std::size_t before = output.size();
    // Doubles from 64 KiB up to the room: with maxSize 100000 the buffer is 65536 bytes, then
    // 100001.
    output.resize(static_cast<std::size_t>(
        std::min<std::uint64_t>(std::max<std::uint64_t>(2 * before, 64 * 1024), room)));
    inflater->next_out = reinterpret_cast<Bytef*>(output.data() + before);
    inflater->avail_out = static_cast<uInt>(output.size() - before);
    const int result = inflate(inflater.get(), Z_NO_FLUSH);
    // Cuts off the part inflate did not fill, so size() is again the count of decoded bytes and
    // the next round appends right there.
    output.resize(output.size() - inflater->avail_out);
    // The end counts only once all input is used; the stream may end on exactly the extra byte,
    // hence the size check.
    if (result == Z_STREAM_END && inflater->avail_in == 0) {
      if (output.size() > maxSize) throw EIdException(tooLargeMessage);
      return output;
    }
    // Resetting keeps the input position, so the next member is read from where this one ended and
    // its output follows on.
    if (result == Z_STREAM_END && coding == TCoding::Gzip) {
      inflateReset(inflater.get());
      continue;
    }
    // Must come before the general failure test, which would report this case as damage: no
    // progress is possible because the input is used up without an end mark.
    if (result == Z_BUF_ERROR && inflater->avail_in == 0)
      throw EIdException(std::string("The server's ") + name +
                         " data ends too early: the thread is cut short.");
    if (result != Z_OK) {
      const char* detail = result == Z_STREAM_END     ? "bytes follow its end"
                           : inflater->msg != nullptr ? inflater->msg
                                                      : "not such data";
      throw EIdException(std::string("The server's ") + name + " data is damaged (" + detail +
                         ").");
    }
  }
}

}  // namespace

std::string DecodeContent(const THeaderList& headers, std::string body, std::uint64_t maxSize,
                          const std::string& tooLargeMessage) {
  // An empty body has nothing to undo (a server may name a coding on an empty answer).
  if (body.empty()) return body;
  const std::vector<TCoding> codings = CodingsOf(headers);
  // Servers list codings in the order they applied them, so "deflate, gzip" is undone as gzip
  // first, then deflate.
  for (auto coding = codings.rbegin(); coding != codings.rend(); ++coding)
    body = Inflate(body, *coding, maxSize, tooLargeMessage);
  return body;
}
