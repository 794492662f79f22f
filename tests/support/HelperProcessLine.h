#pragma once

// What a helper process (a board server, the X server) says on standard output once it is
// ready: its first line. A pipe may deliver the line in pieces, so the line's end is waited
// for, not only its first bytes.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>

// The first line without its surrounding blanks, or an empty text when no whole line came
// within `milliseconds`.
inline QByteArray FirstLineOf(QProcess& process, int milliseconds) {
  const QDeadlineTimer deadline(milliseconds);
  while (!process.canReadLine())
    if (deadline.hasExpired() ||
        !process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
      return {};
  return process.readLine().trimmed();
}
