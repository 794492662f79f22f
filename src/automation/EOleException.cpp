/*
 * Trims the description before the base sees it, so one of only blanks or full stops gets the
 * system's text for the code.
 */
#include "EOleException.h"

#include <utility>

#include "OleMessages.h"

EOleException::EOleException(std::string description, HRESULT errorCode, std::string source,
                             std::string helpFile)
    : EOleSysError(TrimMessageTail(std::move(description)), errorCode),
      source_(std::move(source)),
      helpFile_(std::move(helpFile)) {}
