/*
 * Strips chunk framing with a state machine that survives between calls: size line, data, line
 * end, and so on until a zero size leads to the trailer. Feed takes as much as the input allows
 * and returns the count, so the caller must drop those bytes and offer the rest again with more
 * behind it.
 */
#include "ChunkedDecoder.h"

#include <algorithm>
#include <charconv>

#include "IdExceptions.h"
#include "ResponseLine.h"

std::optional<std::uint64_t> ChunkSizeOf(std::string_view line) {
  const std::string_view text = line.substr(0, line.find_first_of("; "));
  std::uint64_t size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size, 16);
  // from_chars stops at the first character that is no digit, so "1G" parses as 1 and only the end
  // check rejects it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return size;
}

std::size_t TChunkedDecoder::Feed(std::string_view input, std::string& body,
                                  std::size_t maxLineLength, std::size_t maxTrailerSize) {
  std::size_t consumed = 0;
  while (phase_ != TPhase::Done) {
    const std::string_view rest = input.substr(consumed);
    if (phase_ == TPhase::Data) {
      // Compared in 64 bits, so a huge announced size is cut to what has arrived before it is
      // narrowed.
      const std::size_t take =
          static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, rest.size()));
      body.append(rest.substr(0, take));
      consumed += take;
      remaining_ -= take;
      // The input ran out inside the chunk; the next call resumes here with the remaining count.
      if (remaining_ > 0) break;
      phase_ = TPhase::DataEnd;
      continue;
    }
    const std::optional<TResponseLine> line = TakeResponseLine(rest, maxLineLength);
    if (!line) break;
    consumed += line->Consumed;
    switch (phase_) {
      case TPhase::SizeLine: {
        const std::optional<std::uint64_t> size = ChunkSizeOf(line->Text);
        if (!size) throw EIdException("Invalid chunk size in the response.");
        remaining_ = *size;
        phase_ = remaining_ > 0 ? TPhase::Data : TPhase::Trailer;
        break;
      }
      case TPhase::DataEnd:
        // Bytes between the data and its line end mean the size did not tell where the data
        // ends: what follows cannot be trusted to be the next chunk.
        if (!line->Text.empty()) throw EIdException("Invalid chunk data end in the response.");
        phase_ = TPhase::SizeLine;
        break;
      default:  // a trailer line, dropped; the empty one ends the body
        // Adds up over calls, so a trailer arriving in small pieces still meets the limit.
        trailerSize_ += line->Consumed;
        if (trailerSize_ > maxTrailerSize) ThrowHeadTooLarge();
        if (line->Text.empty()) phase_ = TPhase::Done;
        break;
    }
  }
  return consumed;
}
