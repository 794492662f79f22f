#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FormDescription.h"

class QScrollBar;

enum class TAlign { alNone, alTop, alBottom, alClient };

// A top-level window built from a form description. It places its aligned controls on every
// change of its client area, scrolls vertically when they do not fit, never horizontally, runs
// its own tab order, and keeps its stored outer size once the system's frame is known.
class TForm : public QWidget {
 public:
  TForm();

  // The stored screen position and outer size, frame and caption included.
  const QRect& StoredBounds() const { return storedBounds_; }
  // The height of the text "0" in the window font that the stored bounds were made for.
  int DesignTextHeight() const { return designTextHeight_; }

 protected:
  // Creates the form's components from `rows` and sets them and the form; throws EReadError
  // for a description that cannot be read. Components are children of the form.
  void ReadForm(std::span<const TFormRow> rows);

  // Makes the component of a description (and stores it in the form's field of that name);
  // returns its control, or nullptr for a component without one.
  virtual QWidget* CreateComponent(std::string_view name, std::string_view className,
                                   QWidget* parent, std::span<const TFormRow> rows) = 0;
  // The form's event handler of that name, or an empty function when there is none.
  virtual std::function<void()> MethodAddress(std::string_view name) = 0;

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  friend class TFormReader;

  void AlignControls();
  void KeepOuterSize();

  QScrollBar* verticalScrollBar_;
  std::vector<std::pair<QWidget*, TAlign>> aligned_;
  QRect storedBounds_;
  int designTextHeight_ = 0;
  bool frameKnown_ = false;
  bool activatedOnce_ = false;
};
