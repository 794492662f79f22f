/*
 * Resolves the code page first, so 0 and 932 both pass and 1252 throws.
 */
#include "ConvertibleCodePage.h"

#include <string>

#include "CodePage.h"
#include "Exception.h"

void RequireConvertibleCodePage(unsigned codePage) {
  if (ResolveCodePage(codePage) != 932)
    throw Exception("Code page " + std::to_string(codePage) + " is not supported");
}
