#include "AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "TForm.h"
#include "TPanel.h"

namespace {

// Asked with the class names of an object's meta-object, its own first: a form's and a panel's
// are their toolkit bases'. Every other object goes to the toolkit's own factories untouched.
QAccessibleInterface* FormControlAccessible(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("QWidget")) {
    if (auto* form = dynamic_cast<TForm*>(widget))
      return new QAccessibleWidget(form, QAccessible::Window);
  } else if (className == QLatin1String("QFrame")) {
    if (auto* panel = dynamic_cast<TPanel*>(widget))
      return new QAccessibleWidget(panel, QAccessible::ToolBar);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = (QAccessible::installFactory(FormControlAccessible), true);
  (void)installed;
}
