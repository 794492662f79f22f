#include "Unit1.h"

#include <QShortcut>
#include <string>

#include "CodePage.h"
#include "HidingFile.h"
#include "TApplication.h"
#include "THiding.h"
#include "ThreadCore.h"
#include "ViewFonts.h"
#include "WebBrowserControlData.h"

TForm1* Form1 = nullptr;

namespace {

// The embedded HTML view's stored state: 688 x 386 pixels at 96 pixels per inch, in 0.01 mm.
constexpr TWebBrowserControlData WebBrowserControlData = WriteControlData({18203, 10213});

const TFormRow Rows[] = {
    {"Form1", "TForm1", "", "Left", 192},
    {"Form1", "", "", "Top", 114},
    {"Form1", "", "", "Width", 696},
    {"Form1", "", "", "Height", 480},
    {"Form1", "", "", "Caption", u"Yomikaze"},
    {"Form1", "", "", "Color", TIdent{"clBtnFace"}},
    {"Form1", "", "", "Font.Charset", TIdent{"SHIFTJIS_CHARSET"}},
    {"Form1", "", "", "Font.Color", TIdent{"clWindowText"}},
    {"Form1", "", "", "Font.Height", -12},
    {"Form1", "", "", "Font.Name", u"ＭＳ Ｐゴシック"},
    {"Form1", "", "", "Font.Style", TIdent{"none"}},
    {"Form1", "", "", "OldCreateOrder", false},
    {"Form1", "", "", "PixelsPerInch", 96},
    {"Form1", "", "", "TextHeight", 12},
    {"WebBrowser1", "TWebBrowser", "Form1", "Left", 0},
    {"WebBrowser1", "", "", "Top", 41},
    {"WebBrowser1", "", "", "Width", 688},
    {"WebBrowser1", "", "", "Height", 386},
    {"WebBrowser1", "", "", "Align", TIdent{"alClient"}},
    {"WebBrowser1", "", "", "TabOrder", 0},
    {"WebBrowser1", "", "", "ControlData",
     TBinary{{WebBrowserControlData.data(), WebBrowserControlData.size()}}},
    {"Panel1", "TPanel", "Form1", "Left", 0},
    {"Panel1", "", "", "Top", 0},
    {"Panel1", "", "", "Width", 688},
    {"Panel1", "", "", "Height", 41},
    {"Panel1", "", "", "Align", TIdent{"alTop"}},
    {"Panel1", "", "", "BevelOuter", TIdent{"bvNone"}},
    {"Panel1", "", "", "TabOrder", 1},
    {"Label1", "TLabel", "Panel1", "Left", 88},
    {"Label1", "", "", "Top", 8},
    {"Label1", "", "", "Width", 57},
    {"Label1", "", "", "Height", 12},
    {"Label1", "", "", "Caption", u"スレの番号"},
    {"Button1", "TButton", "Panel1", "Left", 280},
    {"Button1", "", "", "Top", 8},
    {"Button1", "", "", "Width", 75},
    {"Button1", "", "", "Height", 25},
    {"Button1", "", "", "Caption", u"見る"},
    {"Button1", "", "", "TabOrder", 0},
    {"Button1", "", "", "OnClick", TIdent{"Button1Click"}},
    {"Edit1", "TEdit", "Panel1", "Left", 152},
    {"Edit1", "", "", "Top", 8},
    {"Edit1", "", "", "Width", 121},
    {"Edit1", "", "", "Height", 20},
    {"Edit1", "", "", "TabOrder", 1},
    {"Edit1", "", "", "Text", u"1154557058"},
    {"StatusBar1", "TStatusBar", "Form1", "Left", 0},
    {"StatusBar1", "", "", "Top", 427},
    {"StatusBar1", "", "", "Width", 688},
    {"StatusBar1", "", "", "Height", 19},
    {"StatusBar1", "", "", "Align", TIdent{"alBottom"}},
    {"StatusBar1", "", "", "Panels", TIdent{"none"}},
    {"StatusBar1", "", "", "SimplePanel", false},
    {"IdHTTP1", "TIdHTTP", "Form1", "Left", 16},
    {"IdHTTP1", "", "", "Top", 8},
};

std::string_view ControlDataOf(std::span<const TFormRow> rows) {
  for (const TFormRow& row : rows)
    if (const TBinary* data = std::get_if<TBinary>(&row.Value);
        data != nullptr && row.Property == "ControlData")
      return data->Bytes;
  return {};
}

template <class T>
T* Made(std::string_view className, std::string_view expected, QWidget* parent) {
  return className == expected ? new T(parent) : nullptr;
}

}  // namespace

std::span<const TFormRow> Form1Description() { return Rows; }

TForm1::TForm1()
    : TForm1([](QWidget* parent, std::string_view controlData) {
        return new TWebBrowser(parent, controlData);
      }) {}

TForm1::TForm1(TWebBrowserFactory createWebBrowser)
    : createWebBrowser_(std::move(createWebBrowser)) {
  ReadForm(Form1Description());
  // F5 and Ctrl+R press 見る from anywhere in the window, as readers update a thread; Ctrl+L
  // and F6 go to the box with its number selected, as to a browser's address bar.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)})
    new QShortcut(key, this, [this] { Button1->click(); });
  for (const QKeySequence& key : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_L)})
    new QShortcut(key, this, [this] {
      Edit1->setFocus(Qt::ShortcutFocusReason);
      Edit1->selectAll();
    });
  // For a screen reader: the box is named by its caption, the bar by what it is for.
  Label1->setBuddy(Edit1);
  Panel1->setAccessibleName(QStringLiteral("スレを開く"));
  UseHidingFile(HidingFilePath());
}

void TForm1::UseHidingFile(const QString& path) {
  THiding& hiding = WebBrowser1->Hiding();
  hiding.OnKeepFailure = [](std::exception_ptr error) {
    if (Application != nullptr) Application->HandleException(error);
  };
  // Told where the reader looks while reading, without stopping the start: until the file is
  // mended, what is hidden lasts for this run and the file is left as it is.
  try {
    hiding.UseFile(path);
  } catch (const Exception& failure) {
    const std::u16string message = MultiByteToWideChar(CP_ACP, failure.Message());
    StatusBar1->showMessage(
        QString::fromUtf16(message.data(), static_cast<qsizetype>(message.size())));
  }
}

QWidget* TForm1::CreateComponent(std::string_view name, std::string_view className, QWidget* parent,
                                 std::span<const TFormRow> rows) {
  QWidget* control = nullptr;
  if (name == "WebBrowser1" && className == "TWebBrowser") {
    control = WebBrowser1 = createWebBrowser_(parent, ControlDataOf(rows));
    // A page the view cannot show, found outside any command, reaches the user as a command's
    // failure would.
    WebBrowser1->OnShowFailure = [](std::exception_ptr error) {
      if (Application != nullptr) Application->HandleException(error);
    };
    UseJapaneseViewFonts(*WebBrowser1);
  } else if (name == "Panel1")
    control = Panel1 = Made<TPanel>(className, "TPanel", parent);
  else if (name == "Label1")
    control = Label1 = Made<TLabel>(className, "TLabel", parent);
  else if (name == "Button1")
    control = Button1 = Made<TButton>(className, "TButton", parent);
  else if (name == "Edit1")
    control = Edit1 = Made<TEdit>(className, "TEdit", parent);
  else if (name == "StatusBar1")
    control = StatusBar1 = Made<TStatusBar>(className, "TStatusBar", parent);
  else if (name == "IdHTTP1" && className == "TIdHTTP") {
    IdHTTP1 = std::make_unique<TIdHTTP>();
    // The web engine needs about fifty times a page's size to lay it out (1.4 GB for a 30 MB
    // thread): a body far above any real thread is refused before the engine gets it.
    IdHTTP1->Limits().MaxBodySize = WindowMaxBodySize;
    IdHTTP1->Limits().BodyTooLargeMessage =
        "Max body size exceeded: the window shows threads of up to " +
        std::to_string(WindowMaxBodySize >> 20) + " MiB (--print reads larger ones).";
    return nullptr;
  }
  if (control == nullptr) {
    std::string message = "Error reading form: ";
    message.append(name).append(": no component of class ").append(className);
    throw EReadError(message);
  }
  return control;
}

std::function<void()> TForm1::MethodAddress(std::string_view name) {
  if (name == "Button1Click") return [this] { Button1Click(Button1); };
  return {};
}

void TForm1::Button1Click(QObject* /*Sender*/) {
  const std::string threadNumber = WideCharToMultiByte(CP_ACP, Edit1->text().toStdU16String());
  // The page's relative links lead where they would from the thread's own address.
  WebBrowser1->SetThreadAddress(ThreadAddress(threadNumber));
  ViewThread(threadNumber, *IdHTTP1, *WebBrowser1);
}
