#include "CodePage.h"

unsigned AnsiCodePage() { return 932; }

unsigned ResolveCodePage(unsigned codePage) {
  return codePage == CP_ACP ? AnsiCodePage() : codePage;
}

TLeadByteSet LeadBytesOf(unsigned codePage) {
  TLeadByteSet set;
  if (ResolveCodePage(codePage) == 932) {
    set.AddRange(0x81, 0x9F);
    set.AddRange(0xE0, 0xFC);
  }
  return set;
}

const TLeadByteSet& AnsiLeadBytes() {
  // This platform sends no settings-change message, so the set never changes after start.
  static const TLeadByteSet set = LeadBytesOf(AnsiCodePage());
  return set;
}
