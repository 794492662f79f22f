/*
 * Builds a form from rows held in memory and lets tests look up what was made. The constructor
 * hands the rows to TForm's ReadForm, which calls back into CreateComponent for the controls and
 * MethodAddress for the event handlers. Every component made is noted by name in creation order,
 * and Control and CreationOrder answer from that list. MainWindowShape supplies the usual rows,
 * which a test may change before it builds the form.
 */
#pragma once

// A form built from rows given to it, with the toolkit's controls and a plain focusable widget
// in the place of the HTML view, so the toolkit can be tested without the web engine.

#include <QWidget>
#include <vector>

#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TStatusBar.h"

class TTestForm : public TForm {
 public:
  // Reading starts in this constructor's body, when both members exist and virtual calls reach the
  // overrides below; from a base constructor they would not.
  explicit TTestForm(std::vector<TFormRow> rows) : rows_(std::move(rows)) { ReadForm(rows_); }

  // Null both for an unknown name and for a component without a control, such as Http. The tests
  // use the result unchecked, so they must name a control that exists.
  QWidget* Control(std::string_view name) const {
    for (const auto& [each, control] : made_)
      if (each == name) return control;
    return nullptr;
  }
  template <class T>
  T* Control(std::string_view name) const {
    // Null also when the control is of another class.
    return dynamic_cast<T*>(Control(name));
  }
  std::vector<std::string_view> CreationOrder() const {
    std::vector<std::string_view> names;
    for (const auto& entry : made_) names.push_back(entry.first);
    return names;
  }
  int Clicks = 0;

 protected:
  QWidget* CreateComponent(std::string_view name, std::string_view className, QWidget* parent,
                           std::span<const TFormRow>) override {
    QWidget* control = nullptr;
    if (className == "TView") {
      control = new QWidget(parent);
      control->setFocusPolicy(Qt::StrongFocus);
    } else if (className == "TPanel") {
      control = new TPanel(parent);
    } else if (className == "TLabel") {
      control = new TLabel(parent);
    } else if (className == "TButton") {
      control = new TButton(parent);
    } else if (className == "TEdit") {
      control = new TEdit(parent);
    } else if (className == "TStatusBar") {
      control = new TStatusBar(parent);
    } else if (className != "TNonVisual") {
      throw EReadError("no such class");
    }
    // Noted even when the control is null, so that CreationOrder lists it too. The name is a view,
    // not a copy, and its text must live as long as the form.
    made_.emplace_back(name, control);
    return control;
  }
  std::function<void()> MethodAddress(std::string_view name) override {
    // The handler refers to this form and must not outlive it. An unknown name gives an empty
    // function, which the reader reports as "no such event handler".
    if (name == "Clicked") return [this] { ++Clicks; };
    return {};
  }

 private:
  // Keeps the description alive as long as the form that was read from it.
  std::vector<TFormRow> rows_;
  std::vector<std::pair<std::string_view, QWidget*>> made_;
};

// The main window's shape: a view, a top bar with a label, a button and a box, a status bar.
inline std::vector<TFormRow> MainWindowShape(int textHeight) {
  // A component's rows stand together; the first gives its class and parent, the others leave them
  // blank. The stored sizes of aligned controls do not last: the view's 688 by 386 becomes 696 by
  // 420 in a client area of 696 by 480.
  return {
      {"Form", "TTestForm", "", "Left", 192},
      {"Form", "", "", "Top", 114},
      {"Form", "", "", "Width", 696},
      {"Form", "", "", "Height", 480},
      {"Form", "", "", "Caption", u"Shape"},
      {"Form", "", "", "Font.Charset", TIdent{"SHIFTJIS_CHARSET"}},
      {"Form", "", "", "Font.Height", -12},
      {"Form", "", "", "Font.Name", u"ＭＳ Ｐゴシック"},
      {"Form", "", "", "PixelsPerInch", 96},
      {"Form", "", "", "TextHeight", textHeight},
      {"View", "TView", "Form", "Left", 0},
      {"View", "", "", "Top", 41},
      {"View", "", "", "Width", 688},
      {"View", "", "", "Height", 386},
      {"View", "", "", "Align", TIdent{"alClient"}},
      {"View", "", "", "TabOrder", 0},
      {"Bar", "TPanel", "Form", "Left", 0},
      {"Bar", "", "", "Top", 0},
      {"Bar", "", "", "Width", 688},
      {"Bar", "", "", "Height", 41},
      {"Bar", "", "", "Align", TIdent{"alTop"}},
      {"Bar", "", "", "BevelOuter", TIdent{"bvNone"}},
      {"Bar", "", "", "TabOrder", 1},
      {"Label", "TLabel", "Bar", "Left", 88},
      {"Label", "", "", "Top", 8},
      {"Label", "", "", "Caption", u"スレの番号"},
      {"Button", "TButton", "Bar", "Left", 280},
      {"Button", "", "", "Top", 8},
      {"Button", "", "", "Width", 75},
      {"Button", "", "", "Height", 25},
      {"Button", "", "", "Caption", u"見る"},
      {"Button", "", "", "TabOrder", 0},
      {"Button", "", "", "OnClick", TIdent{"Clicked"}},
      {"Box", "TEdit", "Bar", "Left", 152},
      {"Box", "", "", "Top", 8},
      {"Box", "", "", "Width", 121},
      {"Box", "", "", "Height", 20},
      {"Box", "", "", "TabOrder", 1},
      {"Box", "", "", "Text", u"1154557058"},
      {"Status", "TStatusBar", "Form", "Height", 19},
      {"Status", "", "", "Align", TIdent{"alBottom"}},
      {"Http", "TNonVisual", "Form", "Left", 16},
      {"Http", "", "", "Top", 8},
  };
}

// The height of the text "0" in the window font that MainWindowShape asks for.
inline int WindowTextHeight() {
  // Reads the font from a real form, so any substitution is included. The 12 is only a design
  // height: it scales the probe's controls, not its font.
  TTestForm probe(MainWindowShape(12));
  return QFontMetrics(probe.font()).boundingRect(QStringLiteral("0")).height();
}
