/*
 * Turns a flat list of property rows into a live form in one pass, then fits the result to the
 * screen's real font. Read cuts the list into runs of rows with the same component name; the first
 * run sets the form, and each later run creates a component and applies its rows to it. Values
 * that depend on several rows, such as font name, height and density, are gathered in fields and
 * used only in Loaded, after the last row. A row that is not understood throws EReadError, which
 * can leave the form partly built. Names are kept as views into the rows, so the rows must outlive
 * the reader.
 */
#include "FormReader.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>

#include "CharsetFont.h"
#include "ControlScaling.h"
#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TStatusBar.h"
#include "TabOrder.h"

namespace {

// Builds "Error reading form: Component.Property: reason"; the property part is left out when the
// row has none, as in the row that Loaded makes for errors about the whole form.
[[noreturn]] void Fail(const TFormRow& row, std::string_view reason) {
  std::string message = "Error reading form: ";
  message.append(row.Component);
  if (!row.Property.empty()) message.append(".").append(row.Property);
  throw EReadError(message.append(": ").append(reason));
}

template <class T>
const T& ValueOf(const TFormRow& row) {
  // The stored alternative must match exactly, with no conversion between kinds: a bool row is
  // refused where an int is expected. The reference returned points into the row.
  if (const T* value = std::get_if<T>(&row.Value)) return *value;
  Fail(row, "wrong kind of value");
}

// An identifier value that must be one of a few this program supports.
std::string_view IdentOf(const TFormRow& row, std::initializer_list<std::string_view> allowed) {
  const std::string_view name = ValueOf<TIdent>(row).Name;
  for (std::string_view each : allowed)
    if (name == each) return name;
  Fail(row, "unsupported value");
}

int PositiveIntOf(const TFormRow& row) {
  const int value = ValueOf<int>(row);
  // Zero is refused because these values later serve as denominators, and because Loaded reads
  // zero as "never given".
  if (value <= 0) Fail(row, "value out of range");
  return value;
}

QString TextOf(const TFormRow& row) {
  const std::u16string_view text = ValueOf<std::u16string_view>(row);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

TAlign AlignOf(const TFormRow& row) {
  const std::string_view name = IdentOf(row, {"alNone", "alTop", "alBottom", "alClient"});
  if (name == "alTop") return TAlign::alTop;
  if (name == "alBottom") return TAlign::alBottom;
  if (name == "alClient") return TAlign::alClient;
  return TAlign::alNone;
}

bool IsBoundsProperty(std::string_view property) {
  return property == "Left" || property == "Top" || property == "Width" || property == "Height";
}

void SetBound(QRect& bounds, std::string_view property, int value) {
  // Moving keeps the size and resizing keeps the top left corner, so the four bounds rows can come
  // in any order.
  if (property == "Left") bounds.moveLeft(value);
  if (property == "Top") bounds.moveTop(value);
  if (property == "Width") bounds.setWidth(value);
  if (property == "Height") bounds.setHeight(value);
}

}  // namespace

void TFormReader::Read(std::span<const TFormRow> rows) {
  if (rows.empty()) throw EReadError("Error reading form: the description is empty");
  formName_ = rows.front().Component;
  for (std::size_t first = 0; first < rows.size();) {
    // A run ends where the component name changes: with rows A, A, B the first pass handles 0 to 2
    // and the next starts at 2.
    std::size_t end = first;
    while (end < rows.size() && rows[end].Component == rows[first].Component) ++end;
    const TFormRow& head = rows[first];
    // Only a component's first row carries its class, so an empty one here means that a run was
    // split or its rows were shuffled.
    if (head.ClassName.empty()) Fail(head, "no class given (rows out of order?)");
    // The form never enters components_, so its name needs a check of its own.
    if (components_.contains(head.Component) || (first > 0 && head.Component == formName_))
      Fail(head, "described twice");
    if (first == 0) {
      if (!head.Parent.empty()) Fail(head, "the form has a parent");
      for (const TFormRow& row : rows.subspan(0, end)) ReadFormProperty(row);
    } else {
      ReadComponent(rows.subspan(first, end - first));
    }
    first = end;
  }
  Loaded();
}

void TFormReader::ReadFormProperty(const TFormRow& row) {
  const std::string_view property = row.Property;
  QRect bounds = form_.storedBounds_;
  if (IsBoundsProperty(property)) {
    SetBound(bounds, property, ValueOf<int>(row));
    form_.storedBounds_ = bounds;
  } else if (property == "Caption") {
    form_.setWindowTitle(TextOf(row));
  } else if (property == "Color") {
    // IdentOf is called for its check alone: the one supported value matches what the form does
    // anyway, and any other value throws.
    IdentOf(row, {"clBtnFace"});  // the window's own background colour
  } else if (property == "Font.Name") {
    fontName_ = TextOf(row);
  } else if (property == "Font.Charset") {
    // Copied into a std::string, unlike the names that stay views.
    fontCharset_ = IdentOf(row, {"DEFAULT_CHARSET", "SHIFTJIS_CHARSET"});
  } else if (property == "Font.Height") {
    // Only a character height (negative) is supported: the size without internal leading.
    fontHeight_ = ValueOf<int>(row);
    if (fontHeight_ >= 0) Fail(row, "value out of range");
  } else if (property == "Font.Color") {
    IdentOf(row, {"clWindowText"});
  } else if (property == "Font.Style") {
    IdentOf(row, {"none"});
  } else if (property == "OldCreateOrder") {
    ValueOf<bool>(row);  // the form has no create handler, so the order makes no difference
  } else if (property == "PixelsPerInch") {
    pixelsPerInch_ = PositiveIntOf(row);
  } else if (property == "TextHeight") {
    form_.designTextHeight_ = PositiveIntOf(row);
  } else {
    Fail(row, "unknown property");
  }
}

void TFormReader::ReadComponent(std::span<const TFormRow> rows) {
  const TFormRow& head = rows.front();
  QWidget* parent = nullptr;
  // Parents are looked up among the components made so far, so a parent's rows must come before
  // its children's. A component without a control is stored as nullptr and is refused as a parent.
  if (head.Parent == formName_) {
    parent = &form_;
  } else if (const auto found = components_.find(head.Parent);
             found != components_.end() && found->second != nullptr) {
    parent = found->second;
  } else {
    Fail(head, "unknown parent");
  }
  // The whole run is passed along, so that the component can take its ControlData while it is
  // being created; ReadControlProperty then merely accepts that row.
  QWidget* control = form_.CreateComponent(head.Component, head.ClassName, parent, rows);
  // Components without a control are recorded too, so that a second description of the same name
  // is caught.
  components_.emplace(head.Component, control);
  if (control != nullptr) controls_.push_back(control);
  for (const TFormRow& row : rows) {
    if (control != nullptr) {
      ReadControlProperty(*control, row);
    } else if (row.Property != "Left" && row.Property != "Top") {
      // A component without a control has only its place on the design surface.
      Fail(row, "unknown property");
    }
  }
}

void TFormReader::ReadControlProperty(QWidget& control, const TFormRow& row) {
  const std::string_view property = row.Property;
  if (IsBoundsProperty(property)) {
    // The current geometry is read back for each row, so one bounds row changes one number and
    // keeps the others.
    QRect bounds = control.geometry();
    SetBound(bounds, property, ValueOf<int>(row));
    control.setGeometry(bounds);
  } else if (property == "Align") {
    // The order of these entries is the order in which AlignControls stacks controls on the same
    // edge.
    form_.aligned_.emplace_back(&control, AlignOf(row));
  } else if (property == "TabOrder") {
    SetTabOrder(control, ValueOf<int>(row));
  } else if (property == "Caption" && dynamic_cast<TLabel*>(&control) != nullptr) {
    // SetCaption also resizes the label to its text, so it replaces a Width or Height set by an
    // earlier row.
    static_cast<TLabel&>(control).SetCaption(TextOf(row));
  } else if (property == "Caption" && dynamic_cast<QAbstractButton*>(&control) != nullptr) {
    static_cast<QAbstractButton&>(control).setText(TextOf(row));
  } else if (property == "Text" && dynamic_cast<QLineEdit*>(&control) != nullptr) {
    static_cast<QLineEdit&>(control).setText(TextOf(row));
  } else if (property == "BevelOuter" && dynamic_cast<TPanel*>(&control) != nullptr) {
    IdentOf(row, {"bvNone"});
    static_cast<TPanel&>(control).setFrameShape(QFrame::NoFrame);
  } else if (property == "Panels" && dynamic_cast<TStatusBar*>(&control) != nullptr) {
    IdentOf(row, {"none"});  // one plain text area
  } else if (property == "SimplePanel" && dynamic_cast<TStatusBar*>(&control) != nullptr) {
    if (ValueOf<bool>(row)) Fail(row, "unsupported value");
  } else if (property == "OnClick" && dynamic_cast<TButton*>(&control) != nullptr) {
    // The name is resolved while reading, so a misspelt handler stops the form from loading
    // instead of leaving a button that does nothing.
    std::function<void()> handler = form_.MethodAddress(ValueOf<TIdent>(row).Name);
    if (!handler) Fail(row, "no such event handler");
    static_cast<TButton&>(control).OnClick = std::move(handler);
  } else if (property == "ControlData" && std::holds_alternative<TBinary>(row.Value)) {
    // The component's own stored state: it was handed over when the component was created.
  } else {
    Fail(row, "unknown property");
  }
}

void TFormReader::Loaded() {
  const TFormRow formRow{formName_, {}, {}, {}, {}};
  // ReadFormProperty refuses heights of zero and above, so zero here can only mean that no
  // Font.Height row came.
  if (fontName_.isEmpty() || fontHeight_ == 0) Fail(formRow, "no window font");
  if (pixelsPerInch_ == 0 || form_.designTextHeight_ == 0) Fail(formRow, "no design density");
  // The substitution is registered before the font is measured below, so that the text height
  // comes from the face that will be drawn.
  SubstituteCharsetFont(fontName_, fontCharset_);
  QFont font(fontName_);
  // The stored height is negative and made for the design density: -12 at 96 per inch becomes 12 *
  // 120 / 96 = 15 pixels on a 120 dpi screen.
  font.setPixelSize(MulDiv(-fontHeight_, form_.logicalDpiY(), pixelsPerInch_));
  // Controls were laid out for text of the design height; grow or shrink them to the real one.
  const int textHeight = QFontMetrics(font).boundingRect(QStringLiteral("0")).height();
  // With a design height of 12 and a real one of 15, a control at left 10 and 100 wide moves to 13
  // and becomes 125 wide. Status bars and the form's own stored size are not scaled.
  if (textHeight != form_.designTextHeight_) {
    for (QWidget* control : controls_)
      if (dynamic_cast<TStatusBar*>(control) == nullptr)
        control->setGeometry(ScaleBounds(control->geometry(), textHeight, form_.designTextHeight_));
  }
  // Set after the scaling: the font change reaches child controls, and TLabel and TEdit then size
  // themselves from the new font, overriding their scaled size.
  form_.setFont(font);
  form_.resize(form_.storedBounds_.size());
  form_.move(form_.storedBounds_.topLeft());
  // Called directly because Qt holds back the resize event of a hidden window until it is shown.
  form_.AlignControls();
}
