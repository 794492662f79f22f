#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The size on a chunk-size line: the hexadecimal text before the first ";" or blank; nothing
// when that is no hexadecimal number (empty, signed, or too large for 64 bits).
std::optional<std::uint64_t> ChunkSizeOf(std::string_view line);

// Removes the chunked transfer coding. Chunk data is taken as it arrives, so an announced size
// costs no memory until its bytes come.
class TChunkedDecoder {
 public:
  // Consumes what it can of `input`, appending chunk data to `body`; returns the bytes consumed.
  // Stops after the empty line that ends the trailer. A chunk size that is no number fails with
  // EIdException "Invalid chunk size in the response.", and chunk data not followed by its line
  // end with "Invalid chunk data end in the response.": the data cannot be told from what
  // follows it. The trailer's lines are header lines, so
  // a server sending them without end fails with EIdException "Max header size exceeded." once
  // they hold more than `maxTrailerSize` bytes with their line ends.
  std::size_t Feed(std::string_view input, std::string& body, std::size_t maxLineLength,
                   std::size_t maxTrailerSize);
  bool Done() const { return phase_ == TPhase::Done; }

 private:
  enum class TPhase { SizeLine, Data, DataEnd, Trailer, Done };
  TPhase phase_ = TPhase::SizeLine;
  std::uint64_t remaining_ = 0;
  std::size_t trailerSize_ = 0;
};
