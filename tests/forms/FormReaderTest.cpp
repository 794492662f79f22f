/*
 * Checks how rows of component, class, parent, property and value are turned into a form, and that
 * a faulty description is refused with a message naming the place. Each refusal takes the valid
 * rows of MainWindowShape, lets a small edit break one thing and builds a TTestForm from the
 * result. The constructor does the reading, so a refusal arrives as an EReadError thrown from it.
 * The edits travel through Qt's data table as function objects.
 */
#include <QtTest>
#include <functional>

#include "TestForm.h"

namespace {

using TEdit_ = std::function<void(std::vector<TFormRow>&)>;

// Each call starts from fresh rows, so one edit cannot affect the next.
std::vector<TFormRow> Edited(const TEdit_& edit) {
  std::vector<TFormRow> rows = MainWindowShape(12);
  edit(rows);
  return rows;
}

// Returns a reference into the vector, for changing a row in place; it is void once rows are
// inserted or erased. A pair that is not found throws, so a change to the shape cannot turn an
// edit into a silent no-op.
TFormRow& RowOf(std::vector<TFormRow>& rows, std::string_view component,
                std::string_view property) {
  for (TFormRow& row : rows)
    if (row.Component == component && row.Property == property) return row;
  throw std::logic_error("no such row in the test description");
}

}  // namespace

// Needed to store the function type in a test data column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(TEdit_)

class FormReaderTest : public QObject {
  Q_OBJECT
 private slots:
  void ReadsEveryComponentInOrder() {
    TTestForm form(MainWindowShape(12));
    // The order in which the components first appear in the rows. Http is listed although it has
    // no control.
    const std::vector<std::string_view> order{"View", "Bar",    "Label", "Button",
                                              "Box",  "Status", "Http"};
    QVERIFY(form.CreationOrder() == order);
    QCOMPARE(form.Control("Label")->parentWidget(), form.Control("Bar"));
    QCOMPARE(form.Control("Bar")->parentWidget(), &form);
    QCOMPARE(form.Control<TButton>("Button")->text(), QString::fromUtf8("見る"));
    QCOMPARE(form.Control<TEdit>("Box")->text(), QStringLiteral("1154557058"));
    QCOMPARE(form.Control<TLabel>("Label")->text(), QString::fromUtf8("スレの番号"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Shape"));
    QCOMPARE(form.StoredBounds(), QRect(192, 114, 696, 480));
    // Goes the whole way from the OnClick row through MethodAddress to the counter.
    form.Control<TButton>("Button")->click();
    QCOMPARE(form.Clicks, 1);
  }

  void RefusesWhatItCannotRead_data() {
    QTest::addColumn<TEdit_>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown form property")
        << TEdit_([](auto& rows) { RowOf(rows, "Form", "Caption").Property = "Title"; })
        << "Error reading form: Form.Title: unknown property";
    QTest::newRow("unknown control property")
        << TEdit_([](auto& rows) { RowOf(rows, "Box", "Text").Property = "Lines"; })
        << "Error reading form: Box.Lines: unknown property";
    QTest::newRow("text where a number belongs")
        << TEdit_([](auto& rows) { RowOf(rows, "Button", "Left").Value = u"280"; })
        << "Error reading form: Button.Left: wrong kind of value";
    QTest::newRow("unsupported alignment")
        << TEdit_([](auto& rows) { RowOf(rows, "Bar", "Align").Value = TIdent{"alLeft"}; })
        << "Error reading form: Bar.Align: unsupported value";
    // Left is the box's first row, the one that carries its class and parent.
    QTest::newRow("unknown parent")
        << TEdit_([](auto& rows) { RowOf(rows, "Box", "Left").Parent = "Toolbar"; })
        << "Error reading form: Box.Left: unknown parent";
    // Http exists, but CreateComponent returned null for it, so nothing can be placed inside it.
    QTest::newRow("a component without a control as parent") << TEdit_([](auto& rows) {
      rows.push_back({"Late", "TButton", "Http", "Left", 0});
    }) << "Error reading form: Late.Left: unknown parent";
    // The class is expected on a component's first row; without it there is nothing to create.
    QTest::newRow("first row without class")
        << TEdit_([](auto& rows) { RowOf(rows, "Label", "Left").ClassName = ""; })
        << "Error reading form: Label.Left: no class given (rows out of order?)";
    // The box's rows ended before those of the status bar, so this late row starts a second group
    // under a name already used.
    QTest::newRow("rows of a component apart") << TEdit_([](auto& rows) {
      rows.push_back({"Box", "TEdit", "Bar", "Top", 8});
    }) << "Error reading form: Box.Top: described twice";
    // This message comes from TTestForm::CreateComponent itself, so it has no "Error reading form"
    // prefix.
    QTest::newRow("unknown class")
        << TEdit_([](auto& rows) { RowOf(rows, "Status", "Height").ClassName = "TGauge"; })
        << "no such class";
    QTest::newRow("unknown event handler")
        << TEdit_([](auto& rows) { RowOf(rows, "Button", "OnClick").Value = TIdent{"Gone"}; })
        << "Error reading form: Button.OnClick: no such event handler";
    // The shape stores -12; a positive height is refused.
    QTest::newRow("cell height instead of character height")
        << TEdit_([](auto& rows) { RowOf(rows, "Form", "Font.Height").Value = 12; })
        << "Error reading form: Form.Font.Height: value out of range";
    QTest::newRow("no design text height")
        << TEdit_([](auto& rows) { RowOf(rows, "Form", "TextHeight").Value = 0; })
        << "Error reading form: Form.TextHeight: value out of range";
    QTest::newRow("no window font") << TEdit_([](auto& rows) {
      std::erase_if(rows, [](const TFormRow& row) { return row.Property == "Font.Name"; });
    }) << "Error reading form: Form: no window font";
    QTest::newRow("size of a component without a control")
        << TEdit_([](auto& rows) { RowOf(rows, "Http", "Top").Property = "Width"; })
        << "Error reading form: Http.Width: unknown property";
    // Inserted straight after the view's last row, with class and parent blank, so that it still
    // belongs to the view's group and the property name is the only thing wrong.
    QTest::newRow("stored state under another name") << TEdit_([](auto& rows) {
      const auto at = std::find_if(rows.begin(), rows.end(), [](const TFormRow& row) {
        return row.Component == "View" && row.Property == "TabOrder";
      });
      rows.insert(at + 1, {"View", "", "", "Picture", TBinary{"\x4c"}});
    }) << "Error reading form: View.Picture: unknown property";
  }
  void RefusesWhatItCannotRead() {
    QFETCH(TEdit_, edit);
    QFETCH(QString, message);
    const std::vector<TFormRow> rows = Edited(edit);
    try {
      TTestForm form(rows);
      // Reached only when the constructor did not throw.
      QFAIL("the description was read");
    } catch (const EReadError& e) {
      QCOMPARE(QString::fromStdString(e.Message()), message);
    }
  }

  void RefusesAnEmptyDescription() { QVERIFY_THROWS_EXCEPTION(EReadError, TTestForm({})); }
};

QTEST_MAIN(FormReaderTest)
#include "FormReaderTest.moc"
