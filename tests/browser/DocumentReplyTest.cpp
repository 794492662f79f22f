// The document reaches the engine in two steps: a first piece, and the rest once released.
// (Without posts marked, what it reads is the written input after what the view puts before the
// page: the comment that names the posts' token, and their style.)

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "TDocumentReply.h"

namespace {

QByteArray Document(qsizetype size) {
  QByteArray document(size, 'a');
  for (qsizetype i = 0; i < size; i += 997) document[i] = static_cast<char>('0' + i % 10);
  return document;
}

QByteArray WithoutHead(const QByteArray& served) {
  const qsizetype end = served.indexOf("</style>");
  EXPECT_GT(end, 0) << served.left(200).toStdString();
  return served.mid(end + 8);
}

TServedDocument Served(const QByteArray& input) { return {input, nullptr}; }

TEST(DocumentReply, ShortDocumentIsThereWholeAtOnce) {
  const QByteArray document = Document(64 * 1024);
  TDocumentReply reply(Served(document), true, nullptr);
  const qint64 available = reply.bytesAvailable();
  const QByteArray served = reply.readAll();
  EXPECT_EQ(available, served.size());
  EXPECT_EQ(WithoutHead(served), document);
  EXPECT_TRUE(reply.atEnd());
}

TEST(DocumentReply, DocumentNotHeldBackIsThereWholeAtOnce) {
  const QByteArray document = Document(300'000);
  TDocumentReply reply(Served(document), false, nullptr);
  EXPECT_EQ(WithoutHead(reply.readAll()), document);
  EXPECT_TRUE(reply.atEnd());
}

TEST(DocumentReply, RestArrivesWhenReleased) {
  const QByteArray document = Document(300'000);
  TDocumentReply reply(Served(document), true, nullptr);
  QSignalSpy more(&reply, &QIODevice::readyRead);
  const QByteArray first = WithoutHead(reply.readAll());
  EXPECT_EQ(first, document.left(64 * 1024));
  // Held back, not ended: the engine waits for more.
  EXPECT_EQ(reply.bytesAvailable(), 0);
  EXPECT_FALSE(reply.atEnd());
  EXPECT_EQ(reply.read(10), QByteArray());

  reply.Release();
  EXPECT_EQ(more.size(), 1);
  EXPECT_EQ(first + reply.readAll(), document);
  EXPECT_TRUE(reply.atEnd());
  reply.Release();
  EXPECT_EQ(more.size(), 1);
}

TEST(DocumentReply, RestArrivesOnItsOwnWhenNeverReleased) {
  const QByteArray document = Document(300'000);
  TDocumentReply reply(Served(document), true, nullptr);
  QSignalSpy more(&reply, &QIODevice::readyRead);
  const QByteArray first = WithoutHead(reply.readAll());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !more.empty(); }, 10000));
  EXPECT_EQ(first + reply.readAll(), document);
  EXPECT_TRUE(reply.atEnd());
}

}  // namespace
