// The view's wrapper writing into the view's own document, which takes the code page itself,
// against the same document reached only through "write" with the UTF-16 view text: the
// document's input and the by-reference write-back must not differ by a byte.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "THtmlDocument.h"
#include "TWebBrowserAutomation.h"

namespace {

// Hides a document's code page write: only "write" with the view text reaches it.
class TDispatchOnlyDocument : public TComObject<IDispatch> {
 public:
  explicit TDispatchOnlyDocument(TComPtr<THtmlDocument> document)
      : document_(std::move(document)) {}
  HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, unsigned count, LCID locale,
                        DISPID* ids) override {
    return document_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT Invoke(DISPID member, const IID& iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                 VARIANT* result, EXCEPINFO* exception, unsigned* argumentError) override {
    return document_->Invoke(member, iid, locale, flags, parameters, result, exception,
                             argumentError);
  }

 private:
  TComPtr<THtmlDocument> document_;
};

// A control whose Document property is `document`.
class TDocumentControl : public TComObject<IDispatch> {
 public:
  explicit TDocumentControl(TComPtr<IDispatch> document) : document_(std::move(document)) {}
  HRESULT GetIDsOfNames(const IID&, const char16_t* const*, unsigned, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID member, const IID&, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                 unsigned*) override {
    if (member != DISPID_DOCUMENT || !result) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_DISPATCH;
    result->pdispVal = document_.Get();
    document_->AddRef();
    return S_OK;
  }

 private:
  TComPtr<IDispatch> document_;
};

struct TWritePaths {
  int DirectChanges = 0;
  int ViewTextChanges = 0;
  TComPtr<THtmlDocument> Direct = MakeComObject<THtmlDocument>([this] { ++DirectChanges; });
  TComPtr<THtmlDocument> ThroughViewText =
      MakeComObject<THtmlDocument>([this] { ++ViewTextChanges; });
  TWebBrowserAutomation DirectView{MakeComObject<TDocumentControl>(Direct)};
  TWebBrowserAutomation ViewTextView{
      MakeComObject<TDocumentControl>(MakeComObject<TDispatchOnlyDocument>(ThroughViewText))};
};

TEST(CodePageWrite, DocumentTakesTheCodePageItself) {
  const TComPtr<THtmlDocument> document = MakeComObject<THtmlDocument>(nullptr);
  EXPECT_TRUE(document.Query<ICodePageDocument>());
}

// Every single byte and every pair, alone, inside a piece after ASCII runs of every length up to
// 18 (the conversions and the look for rewritten characters go sixteen bytes a step) and before
// kana: defined pairs, the user-defined area, NEC row 13, the NEC-selected and IBM rows, undefined
// pairs, lead bytes before a byte that cannot follow them or at a piece's end.
TEST(CodePageWrite, EveryByteAndPairWritesWhatTheViewTextWrites) {
  TWritePaths paths;
  std::size_t writes = 0;
  for (unsigned first = 0; first <= 0xFF; ++first) {
    for (int second = -1; second <= 0xFF; ++second) {
      std::string piece(1, static_cast<char>(first));
      if (second >= 0) piece += static_cast<char>(second);
      const std::string inside = std::string((first + second + 1) % 19, 'a') + piece +
                                 "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x81\x45" + piece;
      for (const std::string& sample : {piece, inside}) {
        paths.DirectView.DocumentWrite(sample);
        paths.ViewTextView.DocumentWrite(sample);
        std::string direct = sample;
        std::string throughViewText = sample;
        paths.DirectView.DocumentWriteByRef(direct);
        paths.ViewTextView.DocumentWriteByRef(throughViewText);
        writes += 2;
        if (direct != throughViewText) {
          ADD_FAILURE() << "write-back of " << std::hex << first << " " << second;
          return;
        }
      }
    }
  }
  ASSERT_EQ(paths.Direct->Input().size(), paths.ThroughViewText->Input().size());
  EXPECT_TRUE(paths.Direct->Input() == paths.ThroughViewText->Input());
  EXPECT_EQ(paths.DirectChanges, static_cast<int>(writes));
  EXPECT_EQ(paths.ViewTextChanges, static_cast<int>(writes));
}

// Pieces whose write-back differs from what was written, and the by-value write beside them.
TEST(CodePageWrite, WriteBackRewritesWhatTheCodePageWritesOtherwise) {
  struct TRow {
    const char* Name;
    std::string Piece;
    std::string Back;
  };
  const std::string run(40, 'a');  // past the first sixteen-byte steps
  for (const TRow& row : {
           TRow{"unchanged", "\x96\xBC\x96\xB3\x82\xB5 \xB1\\", "\x96\xBC\x96\xB3\x82\xB5 \xB1\\"},
           TRow{"NEC-selected IBM row", run + "\xED\x40", run + "\xFA\x5C"},
           TRow{"NEC row 13 look-alike", "\x87\x90" + run, "\x81\xE0" + run},
           TRow{"lead byte alone at the end", run + "\x88", run + "\x81\x45"},
           TRow{"undefined pair", "\x85\x40" + run, "\x81\x45" + run},
       }) {
    SCOPED_TRACE(row.Name);
    TWritePaths paths;
    std::string direct = row.Piece;
    std::string throughViewText = row.Piece;
    paths.DirectView.DocumentWriteByRef(direct);
    paths.ViewTextView.DocumentWriteByRef(throughViewText);
    EXPECT_EQ(direct, row.Back);
    EXPECT_EQ(throughViewText, row.Back);
    EXPECT_TRUE(paths.Direct->Input() == paths.ThroughViewText->Input());
  }
}

}  // namespace
