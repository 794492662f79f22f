// The main window as users get it: the real form description, the real HTML view, offscreen.

#include <QAccessible>
#include <QLineEdit>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>
#include <optional>

#include "CodePage.h"
#include "ControlScaling.h"
#include "OpenForm1.h"
#include "Unit1.h"
#include "WindowTestMain.h"

// Each test function, and each row of its data, gets a newly opened form: init builds it, cleanup
// destroys it. Form1 may therefore be used only between the two, and no test sees the text, focus
// or size another one left behind.
class Form1Test : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    form_.emplace();
    Form1->activateWindow();
    // Keyboard focus needs an active window, so the focus and key tests depend on this wait. When
    // it fails, Qt does not run the test function.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
  }
  void cleanup() { form_.reset(); }

  void OpensAsTheDescriptionSays() {
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Yomikaze"));
    // Outer bounds, frame included, whatever the frame's size.
    QCOMPARE(Form1->frameGeometry(), QRect(192, 114, 696, 480));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("1154557058"));
    QCOMPARE(Form1->Button1->text(), QString::fromUtf8("見る"));
    QCOMPARE(Form1->Label1->text(), QString::fromUtf8("スレの番号"));
    QVERIFY(Form1->IdHTTP1 != nullptr);
    // The proportional Japanese Gothic that stands in for the window font.
    const QFontInfo face(Form1->font());
    // QFontInfo tells the face really in use; the font's own family would repeat the name asked
    // for even if that face were not installed.
    QCOMPARE(face.family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(face.pixelSize(), 12);
  }

  void ViewDrawsPagesInTheJapaneseGothics() {
    QWebEngineSettings* settings = Form1->WebBrowser1->findChild<QWebEngineView*>()->settings();
    QCOMPARE(settings->fontFamily(QWebEngineSettings::StandardFont), QStringLiteral("IPAPGothic"));
    QCOMPARE(settings->fontFamily(QWebEngineSettings::SansSerifFont), QStringLiteral("IPAPGothic"));
    // The fixed-pitch face, IPAGothic, differs by one letter from the proportional IPAPGothic
    // above.
    QCOMPARE(settings->fontFamily(QWebEngineSettings::FixedFont), QStringLiteral("IPAGothic"));
  }

  void AScreenReaderKnowsTheBarAndTheBoxByName() {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Form1->Panel1);
    QCOMPARE(bar->role(), QAccessible::ToolBar);
    QCOMPARE(bar->text(QAccessible::Name), QString::fromUtf8("スレを開く"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Form1->Edit1);
    // The box has no caption of its own; the name expected here is the same text as Label1 shows.
    QCOMPARE(box->text(QAccessible::Name), QString::fromUtf8("スレの番号"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form1->Button1)->text(QAccessible::Name),
             QString::fromUtf8("見る"));
  }

  void ComponentsComeInTheFormsOrder() {
    const auto isControl = [](QObject* child) { return child != nullptr; };
    QList<QObject*> top;
    // The form may have other children, so only the three placed parts are picked, in the order
    // the form holds them. Raising or lowering a widget changes that order.
    for (QObject* child : Form1->children())
      if (child == Form1->WebBrowser1 || child == Form1->Panel1 || child == Form1->StatusBar1)
        top.append(child);
    QCOMPARE(top, (QList<QObject*>{Form1->WebBrowser1, Form1->Panel1, Form1->StatusBar1}));
    QList<QObject*> bar;
    // The cast gives null for a child that is no widget, such as a layout, and isControl then
    // drops it.
    for (QObject* child : Form1->Panel1->children())
      if (isControl(qobject_cast<QWidget*>(child))) bar.append(child);
    QCOMPARE(bar, (QList<QObject*>{Form1->Label1, Form1->Button1, Form1->Edit1}));
  }

  void LaysOutScaledByTheWindowFont() {
    // The stored places are for text 12 pixels high; the window font's text height scales them.
    const int h = QFontMetrics(Form1->font()).boundingRect(QStringLiteral("0")).height();
    // With h = 13 this is 41 * 13 / 12 = 44.4, so 44.
    const int bar = MulDiv(41, h, 12);
    // IPAPGothic's ascent and descent round to 11 and 2 at 12 pixels.
    QCOMPARE(h, 13);
    QCOMPARE(bar, 44);
    // The size inside the frame, read from the window, because the 696 by 480 of the description
    // includes the frame.
    const int w = Form1->width();
    const int client = Form1->height();
    QCOMPARE(Form1->Panel1->geometry(), QRect(0, 0, w, bar));
    QCOMPARE(Form1->Button1->geometry(), ScaleBounds(QRect(280, 8, 75, 25), h, 12));
    QCOMPARE(Form1->Label1->pos(), QPoint(MulDiv(88, h, 12), MulDiv(8, h, 12)));
    // Place and width are scaled, but the height is the text height plus 8, here 21.
    QCOMPARE(Form1->Edit1->geometry(),
             QRect(MulDiv(152, h, 12), MulDiv(8, h, 12), MulDiv(121, h, 12), h + 8));
    // The status bar keeps its 19 pixels unscaled at the bottom edge.
    QCOMPARE(Form1->StatusBar1->geometry(), QRect(0, client - 19, w, 19));
    QVERIFY(Form1->StatusBar1->isSizeGripEnabled());
    QVERIFY(Form1->StatusBar1->currentMessage().isEmpty());
    QCOMPARE(Form1->WebBrowser1->geometry(), QRect(0, bar, w, client - 19 - bar));
    Form1->resize(300, 200);
    // The view takes what the two bars leave, 200 - 19 - 44 = 137 pixels high. The comparison is
    // retried because the layout may follow the resize only in a later event.
    QTRY_COMPARE(Form1->WebBrowser1->geometry(), QRect(0, bar, 300, 200 - 19 - bar));
  }

  void FirstActivationFocusesTheFirstTabStop() {
    // The focus may sit in a widget inside the browser control, so an inner one counts as well.
    QVERIFY(Form1->WebBrowser1->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget() == Form1->WebBrowser1);
    QVERIFY(!Form1->Edit1->hasFocus());
  }

  void TabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    // The ring is view, button, box and round again; the "back" rows walk the same ring the other
    // way.
    QTest::newRow("view to button") << "WebBrowser1" << false << "Button1";
    QTest::newRow("button to box") << "Button1" << false << "Edit1";
    QTest::newRow("box wraps to view") << "Edit1" << false << "WebBrowser1";
    QTest::newRow("back: box to button") << "Edit1" << true << "Button1";
    QTest::newRow("back: button to view") << "Button1" << true << "WebBrowser1";
    QTest::newRow("back: view wraps to box") << "WebBrowser1" << true << "Edit1";
  }
  void TabOrder() {
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    Focus(from);
    // The key goes to the widget that really has the focus, which for the view may be an inner
    // one. Qt takes Tab with Shift as a step backwards.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_VERIFY2(Focused(to), qPrintable(FocusName()));
  }

  void EnteringTheBoxByKeyboardSelectsAll() {
    Focus("Button1");
    // A real Tab key is needed here: a line edit selects its text when focus comes by Tab, not for
    // the reason that Focus() gives.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(Form1->Edit1->hasFocus());
    QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("1154557058"));
    // Typing replaces the selection, so the old number must be gone rather than extended.
    QTest::keyClicks(Form1->Edit1, QStringLiteral("42"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("42"));
  }

  void ClickingIntoTheBoxSelectsNothing() {
    Focus("Button1");
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(Form1->Edit1->hasFocus());
    QVERIFY(!Form1->Edit1->hasSelectedText());
  }

  void Keys_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("presses");
    QTest::addColumn<QString>("focusAfter");
    // Return, Enter and Space press the button, but Return with Shift or Ctrl does not.
    QTest::newRow("Return on the button")
        << "Button1" << int(Qt::Key_Return) << 0 << true << "Button1";
    QTest::newRow("Enter on the button")
        << "Button1" << int(Qt::Key_Enter) << 0 << true << "Button1";
    QTest::newRow("Space on the button")
        << "Button1" << int(Qt::Key_Space) << 0 << true << "Button1";
    QTest::newRow("Shift+Return on the button")
        << "Button1" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << "Button1";
    QTest::newRow("Ctrl+Return on the button")
        << "Button1" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << "Button1";
    // Return in the box must not press the button, though the button stands next to it.
    QTest::newRow("Return in the box") << "Edit1" << int(Qt::Key_Return) << 0 << false << "Edit1";
    QTest::newRow("Enter in the box") << "Edit1" << int(Qt::Key_Enter) << 0 << false << "Edit1";
    QTest::newRow("Escape on the button")
        << "Button1" << int(Qt::Key_Escape) << 0 << false << "Button1";
    QTest::newRow("Escape in the box") << "Edit1" << int(Qt::Key_Escape) << 0 << false << "Edit1";
    // The button and the box are the only stops in the bar, so each of the four arrows leads from
    // the button to the box. In the box, Left stays with the text cursor.
    QTest::newRow("Right on the button")
        << "Button1" << int(Qt::Key_Right) << 0 << false << "Edit1";
    QTest::newRow("Down on the button") << "Button1" << int(Qt::Key_Down) << 0 << false << "Edit1";
    QTest::newRow("Left on the button") << "Button1" << int(Qt::Key_Left) << 0 << false << "Edit1";
    QTest::newRow("Up on the button") << "Button1" << int(Qt::Key_Up) << 0 << false << "Edit1";
    QTest::newRow("Left in the box") << "Edit1" << int(Qt::Key_Left) << 0 << false << "Edit1";
  }
  void Keys() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, presses);
    QFETCH(QString, focusAfter);
    int presses_ = 0;
    QObject::connect(Form1->Button1, &QPushButton::clicked, [&] { ++presses_; });
    // No board is reached: the press is counted before the command runs, and fails fast.
    Form1->Button1->OnClick = [] {};
    Focus(from);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A row that expects a press passes only with exactly one click, so a key that fired twice
    // would fail it.
    QCOMPARE(presses_ == 1, presses);
    QTRY_VERIFY2(Focused(focusAfter), qPrintable(FocusName()));
    // Escape must not close or hide the window.
    QVERIFY(Form1->isVisible());
    // Arriving by an arrow key selects the whole text, as arriving by Tab does.
    if (focusAfter == "Edit1" && from == "Button1")
      QCOMPARE(Form1->Edit1->selectedText(), Form1->Edit1->text());
  }

  void ButtonLooksDefaultOnlyWithTheFocus() {
    Focus("Edit1");
    // With the focus in the box the button is not the default one, while autoDefault, the lasting
    // property, stays on.
    QVERIFY(!Form1->Button1->isDefault());
    QVERIFY(Form1->Button1->autoDefault());
  }

 private:
  QWidget* Control(const QString& name) const {
    if (name == "WebBrowser1") return Form1->WebBrowser1;
    if (name == "Button1") return Form1->Button1;
    // Every other name means the box, even a misspelt one, so a further control needs its own line
    // above.
    return Form1->Edit1;
  }
  bool Focused(const QString& name) const {
    QWidget* focus = QApplication::focusWidget();
    QWidget* control = Control(name);
    // For the view, the focus usually belongs to a widget within it, so comparing the control
    // alone is not enough.
    return focus != nullptr && (focus == control || control->isAncestorOf(focus));
  }
  QString FocusName() const {
    // Gives the class of the focused widget, not its name in the form, for the message of a failed
    // check.
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("nothing") : focus->metaObject()->className();
  }
  void Focus(const QString& name) {
    Control(name)->setFocus(Qt::OtherFocusReason);
    // On failure this macro leaves only Focus(); the test is marked as failed, but its caller runs
    // on.
    QTRY_VERIFY(Focused(name));
  }

  // Optional, so that init and cleanup can decide when the form is built and destroyed, rather
  // than the life of the test object.
  std::optional<TOpenForm1> form_;
};

YOMIKAZE_WINDOW_TEST_MAIN(Form1Test)
#include "Form1Test.moc"
