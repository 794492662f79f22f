// A test-only program: the window's start-up, with an HTML view whose stored state is cut short
// so the real control refuses it. Whatever box comes up is read, printed to standard output
// (caption, then text with CR and LF shown as \r and \n) and closed with its OK button.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "WindowApplication.h"

namespace {

void ReportAndCloseTheNextBox() {
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, [poll] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    QString text = box->text();
    text.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    std::printf("caption: %s\ntext: %s\nstop icon: %d\ntask-modal: %d\n",
                qPrintable(box->windowTitle()), qPrintable(text),
                box->icon() == QMessageBox::Critical,
                box->windowModality() == Qt::ApplicationModal);
    std::fflush(stdout);
    poll->stop();
    box->button(QMessageBox::Ok)->click();
  });
  poll->start(10);
}

}  // namespace

int main(int argc, char** argv) {
  return RunWindowApplication(argc, argv, [](QWidget* parent, std::string_view controlData) {
    ReportAndCloseTheNextBox();
    return new TWebBrowser(parent, controlData.substr(0, controlData.size() / 2));
  });
}
