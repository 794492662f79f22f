// The document reaches the engine in two steps: a first piece, and the rest once released.
// (Without posts marked, what it reads is the written input after the comment that names the
// markers' token.)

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

constexpr qsizetype TokenCommentSize = sizeof("<!--y-0123456789abcdef-->") - 1;

TServedDocument Served(const QByteArray& input) { return {input, nullptr}; }

TEST(DocumentReply, ShortDocumentIsThereWholeAtOnce) {
  const QByteArray document = Document(64 * 1024);
  TDocumentReply reply(Served(document), true, nullptr);
  EXPECT_EQ(reply.bytesAvailable(), TokenCommentSize + document.size());
  EXPECT_EQ(reply.readAll().mid(TokenCommentSize), document);
  EXPECT_TRUE(reply.atEnd());
}

TEST(DocumentReply, DocumentNotHeldBackIsThereWholeAtOnce) {
  const QByteArray document = Document(300'000);
  TDocumentReply reply(Served(document), false, nullptr);
  EXPECT_EQ(reply.readAll().mid(TokenCommentSize), document);
  EXPECT_TRUE(reply.atEnd());
}

TEST(DocumentReply, RestArrivesWhenReleased) {
  const QByteArray document = Document(300'000);
  TDocumentReply reply(Served(document), true, nullptr);
  QSignalSpy more(&reply, &QIODevice::readyRead);
  const QByteArray first = reply.readAll().mid(TokenCommentSize);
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
  const QByteArray first = reply.readAll().mid(TokenCommentSize);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !more.empty(); }, 10000));
  EXPECT_EQ(first + reply.readAll(), document);
  EXPECT_TRUE(reply.atEnd());
}

}  // namespace
