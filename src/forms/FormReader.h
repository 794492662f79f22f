#pragma once

#include <QString>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FormDescription.h"

class QWidget;
class TForm;

// Builds a form from its description: the form's own settings, then each component in the
// order of the rows, then the window font and the scaling at start. Throws EReadError for a
// row it cannot read.
class TFormReader {
 public:
  explicit TFormReader(TForm& form) : form_(form) {}
  void Read(std::span<const TFormRow> rows);

 private:
  void ReadFormProperty(const TFormRow& row);
  void ReadComponent(std::span<const TFormRow> rows);
  void ReadControlProperty(QWidget& control, const TFormRow& row);
  void Loaded();

  TForm& form_;
  std::string_view formName_;
  std::map<std::string_view, QWidget*> components_;  // nullptr: a component without a control
  std::vector<QWidget*> controls_;
  QString fontName_;
  std::string fontCharset_;
  int fontHeight_ = 0;
  int pixelsPerInch_ = 0;
};
