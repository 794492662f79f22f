#pragma once

// A board of one thread, 1154557058, served by the sample board's server on a free loopback
// port for as long as the object lives.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "HelperProcessLine.h"

class TSampleBoard {
 public:
  TSampleBoard() = default;
  ~TSampleBoard() {
    server_.kill();
    server_.waitForFinished();
  }
  TSampleBoard(const TSampleBoard&) = delete;
  TSampleBoard& operator=(const TSampleBoard&) = delete;

  // Serves `threadFile` as the thread's data file; returns the server's port, or an empty text
  // when the board could not be made or the server did not start within 20 s.
  QByteArray Serve(const std::string& threadFile) {
    if (!folder_.isValid() || !QDir(folder_.path()).mkpath(QStringLiteral("news4vip/dat")))
      return {};
    QFile thread(folder_.filePath(QStringLiteral("news4vip/dat/1154557058.dat")));
    if (!thread.open(QIODevice::WriteOnly) ||
        thread.write(threadFile.data(), static_cast<qint64>(threadFile.size())) !=
            static_cast<qint64>(threadFile.size()))
      return {};
    thread.close();
    server_.start(QStringLiteral("python3"),
                  {QStringLiteral(SAMPLE_BOARD_SERVER), QStringLiteral("--root"), folder_.path(),
                   QStringLiteral("0")});
    return FirstLineOf(server_, 20000);
  }

 private:
  QTemporaryDir folder_;
  QProcess server_;
};
