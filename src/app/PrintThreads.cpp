#include "PrintThreads.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

#include "CodePage.h"
#include "ControlEscapes.h"
#include "DisplayedExceptionMessage.h"
#include "Exception.h"
#include "TIdHTTP.h"
#include "TextView.h"
#include "ThreadCore.h"
#include "Utf8Text.h"

namespace {
// The text the error box would show, as a line of UTF-8.
void ShowFailure(const std::string& message, std::FILE* err) {
  std::string line;
  AppendUtf8(MultiByteToWideChar(CP_ACP, DisplayedExceptionMessage(message)), line);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), err);
  std::fflush(err);
}

// Ends one command's line. False when the stream has failed: the page did not arrive whole.
bool EndPageLine(std::FILE* out) {
  std::fputc('\n', out);
  return std::fflush(out) == 0 && !std::ferror(out);
}
}  // namespace

int PrintThreads(const std::vector<std::string>& threadNumbers, std::FILE* out, std::FILE* err) {
  // One client for every command, so the connection and cookies carry over as between presses
  // of the view button.
  TIdHTTP IdHTTP1;
  TTextView view(out);
  int status = 0;
  for (const std::string& threadNumber : threadNumbers) {
    std::optional<std::string> failure;
    try {
      ViewThread(threadNumber, IdHTTP1, view);
    } catch (const Exception& e) {
      failure = e.Message();
    } catch (const std::exception& e) {
      // Not one of the program's failures (memory ran out, say): shown all the same, and the
      // next thread still runs.
      failure = e.what();
    }
    if (!EndPageLine(out)) {
      const std::string reason = std::strerror(errno);
      std::fprintf(err, "yomikaze: cannot write to standard output: %s\n", reason.c_str());
      return 1;
    }
    if (failure) {
      // Of several threads, the line names the one that failed: its address, number and host.
      if (threadNumbers.size() > 1)
        failure = EscapeControls(ThreadAddress(threadNumber)) + ": " + *failure;
      ShowFailure(*failure, err);
      status = 1;
    }
  }
  return status;
}
