/*
 * Drives the application object's error display and reads the message box it puts up. Each test
 * makes its own TApplication and hands it an exception; ShowAndRead runs that call, copies what
 * the box shows and presses OK so that the call can return. The remaining tests cover form
 * creation: the created form becomes the owner of later boxes, and a constructor that throws must
 * leave no reference behind. Window and FailingWindow are globals because CreateForm fills in a
 * reference that the form's constructor can look at.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "CodePage.h"
#include "TApplication.h"

namespace {

// What the display showed: the first message box that came up, read and then closed.
struct TShownBox {
  bool Shown = false;
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  qsizetype ButtonCount = 0;
  bool OkHasIcon = true;
  Qt::WindowModality Modality = Qt::NonModal;
  QWidget* Owner = nullptr;
};

// Runs a display that blocks in the box's own event loop. The timer fires inside that loop, which
// is the one place where the box can be read and closed; if no box comes up, the result keeps its
// defaults and Shown stays false.
TShownBox ShowAndRead(const std::function<void()>& display) {
  TShownBox seen;
  QTimer poll;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box can already be the active modal widget before it is on the screen, so an early tick
    // leaves it for a later one.
    if (box == nullptr || !box->isVisible()) {
      if (waited.elapsed() > 10000) poll.stop();  // the display never blocks a test for long
      return;
    }
    // Everything is copied before the click, because the click ends the box and the pointer must
    // not be used after that.
    seen = {true,
            box->windowTitle(),
            box->text(),
            box->icon(),
            box->buttons().size(),
            !box->button(QMessageBox::Ok)->icon().isNull(),
            box->windowModality(),
            box->parentWidget()};
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(10);
  display();
  poll.stop();
  return seen;
}

// Exception carries its text in the ANSI code page, so the UTF-16 text of a QString is converted
// first.
Exception Failure(const QString& message) {
  return Exception(WideCharToMultiByte(CP_ACP, message.toStdU16String()));
}

// Shows that the silent treatment follows the class hierarchy and not just the exact type EAbort.
class EAbortChild : public EAbort {
 public:
  using EAbort::EAbort;
};

// A window with two buttons, made the way the application makes its forms.
class TTwoButtonWindow : public QWidget {
 public:
  TTwoButtonWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(First = new QPushButton(QStringLiteral("first"), this));
    layout->addWidget(Second = new QPushButton(QStringLiteral("second"), this));
  }
  QPushButton* First;
  QPushButton* Second;
};

TTwoButtonWindow* Window = nullptr;

class TFailingWindow;
TFailingWindow* FailingWindow = nullptr;

// Fails in its constructor, after noting whether its reference was already set.
class TFailingWindow : public QWidget {
 public:
  TFailingWindow() {
    // True only if the caller assigned the reference before running the constructor, as code in a
    // form's constructor may already use the global.
    ReferenceSetDuringConstruction = FailingWindow == this;
    throw Exception("no window");
  }
  // Static, since the object itself is gone once its constructor has thrown.
  static inline bool ReferenceSetDuringConstruction = false;
};

}  // namespace

class ExceptionDisplayTest : public QObject {
  Q_OBJECT
 private slots:
  // A full stop is added when the text ends in a letter, a digit or a double-byte character. After
  // a full stop, a bracket, an exclamation mark, a blank or a line break the text stays as it is,
  // and an empty text stays empty.
  void MessageGetsTheDotRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "Read Timeout"
                            << "Read Timeout.";
    QTest::newRow("full stop") << "Connection Closed Gracefully."
                               << "Connection Closed Gracefully.";
    QTest::newRow("bracket") << "HTTP/1.1 404 Not Found (x)"
                             << "HTTP/1.1 404 Not Found (x)";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("blank") << "Socket Error # 10061 "
                           << "Socket Error # 10061 ";
    QTest::newRow("line break") << "Socket Error # 10061\r\n"
                                << "Socket Error # 10061\r\n";
    QTest::newRow("digit") << "HTTP/1.1 404"
                           << "HTTP/1.1 404.";
    QTest::newRow("double-byte") << QString::fromUtf8("接続できません")
                                 << QString::fromUtf8("接続できません.");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("mark-up stays text") << "<b>bold</b>"
                                        << "<b>bold</b>.";
  }
  void MessageGetsTheDotRule() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    const TApplication application("Viewer");
    const TShownBox box = ShowAndRead([&] { application.ShowException(Failure(message)); });
    QVERIFY(box.Shown);
    QCOMPARE(box.Text, text);
    QCOMPARE(box.Caption, QStringLiteral("Viewer"));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.ButtonCount, 1);
    QVERIFY(!box.OkHasIcon);
  }

  void CaptionIsTheTitleInCodePage932() {
    const TApplication application(WideCharToMultiByte(CP_ACP, u"読む"));
    const TShownBox box =
        ShowAndRead([&] { application.HandleException(std::make_exception_ptr(Exception("x"))); });
    QCOMPARE(box.Caption, QString::fromUtf8("読む"));
  }

  void SilentAbortShowsNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("EAbort") << 0;
    QTest::newRow("derived from EAbort") << 1;
  }
  void SilentAbortShowsNothing() {
    QFETCH(int, kind);
    const TApplication application("Viewer");
    // make_exception_ptr stores the static type of its argument, so the derived case needs an
    // expression of its own and cannot share a variable of type EAbort.
    const std::exception_ptr error = kind == 0 ? std::make_exception_ptr(EAbort("quiet"))
                                               : std::make_exception_ptr(EAbortChild("quiet"));
    QVERIFY(!ShowAndRead([&] { application.HandleException(error); }).Shown);
  }

  void OtherObjectsGetTheLastChanceBox() {
    const TApplication application("Viewer");
    const TShownBox box = ShowAndRead([&] {
      application.HandleException(std::make_exception_ptr(std::runtime_error("disk on fire")));
    });
    QVERIFY(box.Shown);
    QCOMPARE(box.Caption, QStringLiteral("Application Error"));
    // Only the start and the end are compared, because the module name between them depends on the
    // test program. The dot rule applies here too: "disk on fire" gains its full stop before the
    // line break.
    QVERIFY2(box.Text.startsWith(QStringLiteral("Exception std::runtime_error in module ")),
             qPrintable(box.Text));
    QVERIFY2(box.Text.endsWith(QStringLiteral(".\r\ndisk on fire.\r\n")), qPrintable(box.Text));
    // No form has been created, so there is no owner and the box blocks the whole application;
    // with a main form it is modal to that window only.
    QCOMPARE(box.Modality, Qt::ApplicationModal);
    QCOMPARE(box.Owner, nullptr);
  }

  void BoxIsOwnedByTheMainWindowAndGivesTheFocusBack() {
    TApplication application("Viewer");
    // Sets Window to the new form, which also becomes the main form as the first one created.
    application.CreateForm(Window);
    QCOMPARE(application.MainForm(), Window);
    Window->show();
    Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window));
    Window->Second->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), Window->Second);
    const TShownBox box = ShowAndRead([&] { application.ShowException(Exception("x")); });
    QCOMPARE(box.Owner, Window);
    QCOMPARE(box.Modality, Qt::WindowModal);
    // The focus comes back through window activation events, which may arrive after the display
    // has returned, hence the retrying comparison.
    QTRY_COMPARE(QApplication::focusWidget(), Window->Second);
    delete Window;
    Window = nullptr;
  }

  void FailedConstructionResetsTheReference() {
    TApplication application("Viewer");
    // During construction the reference pointed to the form; after the exception it must be null
    // again, and the failed form must not have become the main form.
    QVERIFY_THROWS_EXCEPTION(Exception, application.CreateForm(FailingWindow));
    QVERIFY(TFailingWindow::ReferenceSetDuringConstruction);
    QCOMPARE(FailingWindow, nullptr);
    QCOMPARE(application.MainForm(), nullptr);
  }
};

QTEST_MAIN(ExceptionDisplayTest)
#include "ExceptionDisplayTest.moc"
